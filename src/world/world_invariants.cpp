/*
 * Checks a world against its rules and describes the first breach it meets, changing nothing.
 * BrokenInvariant goes through both sides' elements, then the stones, the group, the selection,
 * the inventory window and the view. The two record checks judge one record without knowing its
 * slot; they return a phrase such as "has owner 3 (owners are 0 to 2)", and the caller puts the
 * side and slot in front of it.
 */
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

// Both ends belong to the range.
bool Within(long v, long low, long high) {
    return v >= low && v <= high;
}

// The count is checked first, as the loop relies on it. All 30 slots are then checked, used or
// not. An empty slot below the count is accepted, but with a count of 5 a type in slot 7 is a
// fault.
std::optional<std::string> CheckElements(const Form1& f, int side) {
    const ElementTable& table = side == kPlayerSide ? f.oElements : f.eElements;
    const int count = side == kPlayerSide ? f.oElementCount : f.eElementCount;
    if (!Within(count, 0, kMaxElements))
        return std::string(side == kPlayerSide ? "oElementCount" : "eElementCount") + " is " +
               std::to_string(count);
    for (int i = 1; i <= kMaxElements; ++i) {
        const ElementRecord& e = table[i];
        if (i > count && e.ElType != 0)
            return Name(side, i) + " is filled beyond the count " + std::to_string(count);
        if (auto fault = ElementRecordFault(e, f)) return Name(side, i) + " " + fault->Problem;
    }
    return std::nullopt;
}

} // namespace

// The order matters: the type is known to lie in 0 to 11 before GetElementRect is asked for its
// size. Field points to string literals, so the result may outlive the record.
std::optional<RecordFault> ElementRecordFault(const ElementRecord& e, const SpriteSizes& sizes) {
    if (!Within(e.ElType, 0, 11))
        return RecordFault{"ElType",
                           "has type " + std::to_string(e.ElType) + " (types are 0 to 11)"};
    if (e.Dead && e.ElType != 0)
        return RecordFault{"Dead", "is dead but keeps its type " + std::to_string(e.ElType)};
    // Slot 0 means no target, so it passes.
    for (auto [field, t] :
         {std::pair{"MeleeTarget", e.MeleeTarget}, {"RangedTarget", e.RangedTarget}})
        if (!Within(t, 0, kMaxElements))
            return RecordFault{field, "targets element slot " + std::to_string(t)};
    for (auto [field, t] : {std::pair{"MeleeStone", e.MeleeStone}, {"RangedStone", e.RangedStone}})
        if (!Within(t, 0, kMaxManastones))
            return RecordFault{field, "targets stone slot " + std::to_string(t)};
    // The enum can hold any number its stored type can, such as one read from a file, so its range
    // needs a check like a plain integer's.
    if (!Within(Stored(e.ExplKind), 0, 3))
        return RecordFault{"ExplKind", "has explosion kind " + std::to_string(Stored(e.ExplKind)) +
                                           " (kinds are 0 to 3)"};
    if (!Within(Stored(e.AttackKind), 0, 2))
        return RecordFault{"AttackKind", "has attack kind " + std::to_string(Stored(e.AttackKind)) +
                                             " (kinds are 0 to 2)"};
    // Empty slots end here; their position doesn't matter, and cleared ones lie far off the map.
    if (!Standing(e)) return std::nullopt;
    // On the map: some of its footprint lies on the map (a walk beside a building at the edge
    // may leave its corner just off it).
    const Rect size = GetElementRect(sizes, e.ElType);
    // Touching the edge still passes: with size.Right at 40, an X of -40 is accepted and -41 is
    // not. When both axes are off, X is the field named.
    if (e.X + size.Right < 0 || e.Y + size.Bottom < 0 || e.X > kMapSize || e.Y > kMapSize)
        return RecordFault{e.X + size.Right < 0 || e.X > kMapSize ? "X" : "Y",
                           "stands off the map at " + std::to_string(e.X) + ", " +
                               std::to_string(e.Y)};
    return std::nullopt;
}

std::optional<RecordFault> StoneRecordFault(const ManastoneRecord& s) {
    if (!Within(s.Owner, 0, 2))
        return RecordFault{"Owner",
                           "has owner " + std::to_string(s.Owner) + " (owners are 0 to 2)"};
    // The position counts only for a standing stone. One moved to kDestroyedStonePosition, -1500,
    // is far below -200 and passes only if it no longer stands.
    if (s.Standing == StonePresence::Standing &&
        !(Within(s.X, -200, kMapSize) && Within(s.Y, -200, kMapSize)))
        return RecordFault{Within(s.X, -200, kMapSize) ? "Y" : "X", "stands off the map at " +
                                                                        std::to_string(s.X) + ", " +
                                                                        std::to_string(s.Y)};
    return std::nullopt;
}

std::optional<std::string> BrokenInvariant(const Form1& f) {
    for (int side : {kPlayerSide, kComputerSide})
        if (auto broken = CheckElements(f, side)) return broken;
    if (!Within(f.ManastoneCount, 0, kMaxManastones))
        return "ManastoneCount is " + std::to_string(f.ManastoneCount);
    for (int i = 1; i <= kMaxManastones; ++i) {
        const ManastoneRecord& s = f.Manastones[i];
        if (auto fault = StoneRecordFault(s))
            return "stone " + std::to_string(i) + " " + fault->Problem;
        // Any number but Absent is a fault here, even one that isn't Standing and so skipped the
        // position check.
        if (i > f.ManastoneCount && s.Standing != StonePresence::Absent)
            return "stone " + std::to_string(i) + " stands beyond the count " +
                   std::to_string(f.ManastoneCount);
    }
    for (int k = 1; k <= kGroupSize; ++k)
        if (!Within(f.oGroup[k], 0, kMaxElements))
            return "group entry " + std::to_string(k) + " is " + std::to_string(f.oGroup[k]);
    if (!Within(f.oSelected, 0, kMaxElements)) return "oSelected is " + std::to_string(f.oSelected);
    // The window spans five slots, so its last index runs from 4 to 9 and stays inside the 11
    // inventory slots.
    if (!Within(f.InvFirst, 0, 5) || f.InvLast != f.InvFirst + 4)
        return "the inventory window is " + std::to_string(f.InvFirst) + ".." +
               std::to_string(f.InvLast);
    // The view is the battle's: it holds while the map is shown.
    if (f.MapViewOn &&
        (!Within(f.ViewRect.Left, 0, kViewLeftMax) || !Within(f.ViewRect.Top, 0, kViewTopMax) ||
         f.ViewRect.Right != f.ViewRect.Left + 800 || f.ViewRect.Bottom != f.ViewRect.Top + 600))
        return "the view is " + std::to_string(f.ViewRect.Left) + "," +
               std::to_string(f.ViewRect.Top) + "-" + std::to_string(f.ViewRect.Right) + "," +
               std::to_string(f.ViewRect.Bottom);
    return std::nullopt;
}

} // namespace zelk
