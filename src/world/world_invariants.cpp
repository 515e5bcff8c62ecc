#include "world/world_invariants.h"

#include "world/map_size.h"
#include "world/sprite_sizes.h"

#include <string>

namespace zelk {

namespace {

std::string Name(int side, int slot) {
    return std::string(side == kPlayerSide ? "player's" : "computer's") + " element " +
           std::to_string(slot);
}

bool Within(long v, long low, long high) {
    return v >= low && v <= high;
}

std::optional<std::string> CheckElements(const Form1& f, int side) {
    const ElementTable& table = side == kPlayerSide ? f.oElements : f.eElements;
    const int count = side == kPlayerSide ? f.oElementCount : f.eElementCount;
    if (!Within(count, 0, kMaxElements))
        return std::string(side == kPlayerSide ? "oElementCount" : "eElementCount") + " is " +
               std::to_string(count);
    for (int i = 1; i <= kMaxElements; ++i) {
        const ElementRecord& e = table[i];
        if (!Within(e.ElType, 0, 11))
            return Name(side, i) + " has type " + std::to_string(e.ElType);
        if (i > count && e.ElType != 0)
            return Name(side, i) + " is filled beyond the count " + std::to_string(count);
        if (e.Dead && e.ElType != 0) return Name(side, i) + " is dead but keeps its type";
        for (Integer t : {e.MeleeTarget, e.RangedTarget})
            if (!Within(t, 0, kMaxElements))
                return Name(side, i) + " targets element slot " + std::to_string(t);
        for (Integer t : {e.MeleeStone, e.RangedStone})
            if (!Within(t, 0, kMaxManastones))
                return Name(side, i) + " targets stone slot " + std::to_string(t);
        if (!Within(e.ExplKind, 0, 3))
            return Name(side, i) + " has explosion kind " + std::to_string(e.ExplKind);
        if (!Within(e.AttackKind, 0, 2))
            return Name(side, i) + " has attack kind " + std::to_string(e.AttackKind);
        if (!Standing(e)) continue;
        // On the map: some of its footprint lies on the map (a walk beside a
        // building at the edge may leave its corner just off it).
        const Rect size = GetElementRect(f, e.ElType);
        if (e.X + size.Right < 0 || e.Y + size.Bottom < 0 || e.X > kMapSize || e.Y > kMapSize)
            return Name(side, i) + " stands off the map at " + std::to_string(e.X) + ", " +
                   std::to_string(e.Y);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> BrokenInvariant(const Form1& f) {
    for (int side : {kPlayerSide, kComputerSide})
        if (auto broken = CheckElements(f, side)) return broken;
    if (!Within(f.ManastoneCount, 0, kMaxManastones))
        return "ManastoneCount is " + std::to_string(f.ManastoneCount);
    for (int i = 1; i <= kMaxManastones; ++i) {
        const ManastoneRecord& s = f.Manastones[i];
        if (!Within(s.Owner, 0, 2))
            return "stone " + std::to_string(i) + " has owner " + std::to_string(s.Owner);
        if (i > f.ManastoneCount && s.Standing != 0)
            return "stone " + std::to_string(i) + " stands beyond the count " +
                   std::to_string(f.ManastoneCount);
        if (s.Standing == 1 && !(Within(s.X, -200, kMapSize) && Within(s.Y, -200, kMapSize)))
            return "stone " + std::to_string(i) + " stands off the map at " + std::to_string(s.X) +
                   ", " + std::to_string(s.Y);
    }
    for (int k = 1; k <= kGroupSize; ++k)
        if (!Within(f.oGroup[k], 0, kMaxElements))
            return "group entry " + std::to_string(k) + " is " + std::to_string(f.oGroup[k]);
    if (!Within(f.oSelected, 0, kMaxElements)) return "oSelected is " + std::to_string(f.oSelected);
    if (!Within(f.InvFirst, 0, 5) || f.InvLast != f.InvFirst + 4)
        return "the inventory window is " + std::to_string(f.InvFirst) + ".." +
               std::to_string(f.InvLast);
    // The view is the battle's: it holds while the map is shown.
    if (f.MapViewOn &&
        (!Within(f.ViewRect.Left, 0, 700) || !Within(f.ViewRect.Top, 0, 900) ||
         f.ViewRect.Right != f.ViewRect.Left + 800 || f.ViewRect.Bottom != f.ViewRect.Top + 600))
        return "the view is " + std::to_string(f.ViewRect.Left) + "," +
               std::to_string(f.ViewRect.Top) + "-" + std::to_string(f.ViewRect.Right) + "," +
               std::to_string(f.ViewRect.Bottom);
    return std::nullopt;
}

} // namespace zelk
