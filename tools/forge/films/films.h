#pragma once
// The five cinematics: what each shows at each moment, and its sound.
#include "core/canvas.h"
#include "soundtrack.h"
#include "stage.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forge::films {

// The forge's pictures the films are made of, read once.
struct Cast {
    explicit Cast(const std::filesystem::path& pictures);

    Canvas lifeMask, deathMask; // the faces of the two gods
    Canvas fire, water, earth, spirit, mist, quake, lava, ice, metal;
    Canvas playerCitadel, enemyCitadel;
    Canvas explosion; // a strip of 16 frames
    int explosionWidth = 220;
    Backdrop openingMap, goodMap, evilMap;
};

struct Film {
    std::string file;
    float seconds = 0;
    // Draws the frame at `t` seconds into a kWidth x kHeight canvas.
    std::function<void(Canvas& frame, float t)> draw;
    std::vector<int16_t> sound;
};

// The films by number, 0 .. kFilmCount - 1; each is made on its own.
inline constexpr int kFilmCount = 5;
Film MakeFilm(int number, const std::shared_ptr<const Cast>& cast);

} // namespace forge::films
