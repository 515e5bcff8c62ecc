#pragma once
// The element creatures: one parametrised drawing per type, called once per frame.
#include "kit.h"

#include <string>

namespace forge::sprites {

// What to draw: the standing pose (frame 0) or frame 1..16 of the attack loop.
struct Pose {
    int frame = 0;
    float swing = 0;  // -1 wound up .. 0 rest .. 1 strike (frames 7 and 8)
    float impact = 0; // flash of the blow, peaks at frame 8
    float time = 0;   // 0..1 through the loop, for flicker and sway
};
Pose AttackPose(int frame); // frame 1..16
Pose StandingPose();

// Where the side marks go on a figure, reported by its drawing.
struct Marks {
    std::vector<Point> eyes;
    float eyeR = 2;
    Point gem{-100, -100};
    float gemR = 0;
    Point ring{0, 0}; // centre of the ground ring at the feet
    float ringRx = 0, ringRy = 0;
};

using FigureFn = void (*)(Canvas& body, const Pose& pose, Marks& marks);

// One element type's pictures and how to draw them.
struct ElementArt {
    int type;
    std::string standing[2], move[2], attack[2]; // [player, computer]
    std::string placement;                       // empty for Creation and Oblivion
    int width, height;                           // standing picture, also the footprint
    int moveWidth, attackWidth;
    int moveFrames; // F - 1
    FigureFn figure;
    Rgba outline;           // the figure's outline colour
    Rgba burst, burstLight; // colours of the ground burst when rising
    Rgba icon, iconLight;   // inventory tile colours
};

const std::vector<ElementArt>& Elements(); // types 1..11 in order

} // namespace forge::sprites
