#pragma once
#include "world/types.h"

namespace zelk {

// The pictures the world's drawing passes show.
enum class WorldPicture : uint8_t {
    ElementAttack,         // frame Frame (1..16) of the type's attack strip
    ElementMove,           // frame Frame of the type's move strip (rise and sink)
    ElementStanding,       // the type's standing picture
    Manastone,             // "manastone.bmp" / "manastoneenemy.bmp" by owner
    ManastoneConstruction, // frame Frame of the owner's construction strip
    PlayerCitadel,
    EnemyCitadel,
    CitadelGlow, // the glow under the player's citadel
    Projectile,
    Explosion, // kind Kind, frame ExplFrame in Frame, alpha ExplTimer in Alpha
};

// One picture to show, at a map position (the painter turns it into a screen position).
struct WorldSprite {
    WorldPicture Picture = WorldPicture::ElementStanding;
    Integer Side = 0;  // elements: 1 the player's, 2 the computer's; manastones: the owner
    Integer Kind = 0;  // elements: the type 1..11; explosions: the kind 1..3
    Long Frame = 0;    // strips: the frame number
    Long Alpha = 0;    // explosions: the alpha of a blended explosion
    Long X = 0, Y = 0; // map position of the picture's top-left corner

    bool operator==(const WorldSprite&) const = default;
};

// Where the world's drawing passes send what they show. The passes only read the world (the
// world step advances it in steps of its own), so a run without a display gives the same
// world with a painter that shows nothing.
class WorldPainter {
  public:
    virtual ~WorldPainter() = default;
    virtual void Draw(const WorldSprite& sprite) = 0;
};

// A painter that shows nothing, for runs of the rules alone.
class NoPainter : public WorldPainter {
  public:
    void Draw(const WorldSprite&) override {}
};

} // namespace zelk
