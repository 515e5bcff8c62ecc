#include "interface/pointing.h"

#include <algorithm>
#include <cstdint>

namespace zelk {

namespace {

// A footprint with its right and bottom edges included, as the pointer test counts them.
bool Holds(Long left, Long top, const Rect& size, int64_t x, int64_t y) {
    return x >= left && x <= int64_t{left} + size.Right && y >= top &&
           y <= int64_t{top} + size.Bottom;
}

// The last slot 1..count of a side whose element lies under the point, 0 for none.
Integer ElementUnder(const Form1& f, int side, int64_t x, int64_t y) {
    const ElementTable& table = side == kPlayerSide ? f.oElements : f.eElements;
    const int count = side == kPlayerSide ? f.oElementCount : f.eElementCount;
    Integer found = 0;
    for (int slot = 1; slot <= std::min(count, kMaxElements); ++slot) {
        const ElementRecord& e = table[static_cast<size_t>(slot)];
        if (e.ElType > 0 && Holds(e.X, e.Y, GetElementRect(f, e.ElType), x, y))
            found = static_cast<Integer>(slot);
    }
    return found;
}

// The last of all 100 manastone slots of an owner under the point, 0 for none.
Integer StoneUnder(const Form1& f, Integer owner, int64_t x, int64_t y) {
    Integer found = 0;
    for (int slot = 1; slot <= kMaxManastones; ++slot) {
        const ManastoneRecord& s = f.Manastones[static_cast<size_t>(slot)];
        if (s.Owner == owner && Holds(s.X, s.Y, f.ManastoneSize, x, y))
            found = static_cast<Integer>(slot);
    }
    return found;
}

} // namespace

void PointerMapPoint(const Form1& f, Long& x, Long& y) {
    x = Long{f.MouseX} + f.ViewRect.Left;
    y = Long{f.MouseY} + f.ViewRect.Top;
}

void CheckMouseOver(Form1& f) {
    if (f.MiniMapDrag) return;
    // The map point under the pointer, in 64 bits: a view read from a file may lie anywhere.
    const int64_t x = int64_t{f.MouseX} + f.ViewRect.Left;
    const int64_t y = int64_t{f.MouseY} + f.ViewRect.Top;

    f.oElementUnderCursor = f.eElementUnderCursor = f.StoneUnderCursor = 0;
    f.OverOwnCitadel = f.OverEnemyCitadel = false;
    f.OverOwnElement = f.OverEnemyElement = false;
    f.OverOwnBuilding = f.OverEnemyBuilding = false;

    if (Integer slot = ElementUnder(f, kPlayerSide, x, y)) {
        f.OverOwnElement = true;
        f.oElementUnderCursor = slot;
    }
    if (Integer slot = ElementUnder(f, kComputerSide, x, y)) {
        f.OverEnemyElement = true;
        f.eElementUnderCursor = slot;
    }
    if (Holds(f.oCitadelX, f.oCitadelY, f.PlayerCitadelSize, x, y))
        f.OverOwnBuilding = f.OverOwnCitadel = true;
    if (Integer slot = StoneUnder(f, kPlayerSide, x, y)) {
        f.OverOwnBuilding = true;
        f.StoneUnderCursor = slot;
    }
    if (Integer slot = StoneUnder(f, kComputerSide, x, y)) {
        f.OverEnemyBuilding = true;
        f.StoneUnderCursor = slot;
    }
    if (Holds(f.eCitadelX, f.eCitadelY, f.EnemyCitadelSize, x, y))
        f.OverEnemyBuilding = f.OverEnemyCitadel = true;
}

} // namespace zelk
