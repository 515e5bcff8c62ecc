/*
 * Records the sprites a drawing pass hands over, in call order, so that a test can compare the
 * whole sequence with an expected list. The helpers build expected element sprites and leave Alpha
 * at its default. The list is never cleared here, so a painter reused for a second step holds
 * both.
 */
#pragma once
// A painter for tests: remembers every sprite the drawing passes show.
#include "world/world_painter.h"

#include <ostream>
#include <vector>

namespace zelk::test_support {

class RecordingPainter : public WorldPainter {
  public:
    void Draw(const WorldSprite& sprite) override { sprites.push_back(sprite); }
    std::vector<WorldSprite> sprites;
};

inline WorldSprite ElementSprite(WorldPicture picture, int side, int type, long frame, long x,
                                 long y) {
    WorldSprite s;
    s.Picture = picture;
    s.Side = static_cast<Integer>(side);
    s.Kind = static_cast<Integer>(type);
    s.Frame = frame;
    s.X = x;
    s.Y = y;
    return s;
}
inline WorldSprite Attack(int side, int type, long frame, long x, long y) {
    return ElementSprite(WorldPicture::ElementAttack, side, type, frame, x, y);
}
inline WorldSprite Move(int side, int type, long frame, long x, long y) {
    return ElementSprite(WorldPicture::ElementMove, side, type, frame, x, y);
}
inline WorldSprite Standing(int side, int type, long x, long y) {
    return ElementSprite(WorldPicture::ElementStanding, side, type, 0, x, y);
}

} // namespace zelk::test_support

namespace zelk {
// Kept in zelk, beside WorldSprite, so that argument-dependent lookup finds it when GoogleTest
// prints a mismatch.
inline std::ostream& operator<<(std::ostream& os, const WorldSprite& s) {
    return os << "{picture " << static_cast<int>(s.Picture) << " side " << s.Side << " kind "
              << s.Kind << " frame " << s.Frame << " alpha " << s.Alpha << " at " << s.X << ","
              << s.Y << "}";
}
} // namespace zelk
