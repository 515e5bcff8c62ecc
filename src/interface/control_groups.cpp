/*
 * Turns selections into numbered lists of element slots and back. CurrentSelection reads the
 * selection as a list and Select writes one back, so storing, recalling and toggling share one
 * form: slots from index 1 without gaps, 0 after the last, index 0 unused. Slots are checked
 * against the standing elements whenever a list is read, since an element may have fallen after it
 * was stored.
 */
#include "interface/control_groups.h"

#include "render/map_view.h"
#include "world/map_size.h"

#include <algorithm>

namespace zelk {

namespace {

using Members = std::array<Integer, kGroupSize + 1>;

bool Valid(int n) {
    return n >= 1 && n <= 9;
}

bool StandingSlot(const Form1& f, Integer slot) {
    return slot >= 1 && slot <= kMaxElements && slot <= f.oElementCount &&
           Standing(f.oElements[static_cast<size_t>(slot)]);
}

// The current selection as a list of slots, 0 after the last.
Members CurrentSelection(const Form1& f) {
    Members m{};
    if (!f.SelectionActive) return m;
    if (f.oGroupSelected) {
        int k = 0;
        // Fallen members are skipped and the rest move up: 4, 7, 9 without 7 gives 4, 9.
        for (int i = 1; i <= kGroupSize; ++i)
            if (StandingSlot(f, f.oGroup[static_cast<size_t>(i)]))
                m[static_cast<size_t>(++k)] = f.oGroup[static_cast<size_t>(i)];
    } else if (StandingSlot(f, f.oSelected)) {
        m[1] = f.oSelected;
    }
    return m;
}

// Makes `m` the selection; an empty list ends it.
void Select(Form1& f, const Members& m) {
    for (int i = 1; i <= kMaxElements; ++i)
        f.oElements[static_cast<size_t>(i)].Selected = false;
    f.oGroup = m;
    f.oSelected = m[1];
    // Even a single element becomes a group of one, so CurrentSelection next reads it from oGroup.
    f.oGroupSelected = m[1] != 0;
    f.SelectionActive = m[1] != 0;
    for (int i = 1; i <= kGroupSize && m[static_cast<size_t>(i)] != 0; ++i) {
        ElementRecord& e = f.oElements[static_cast<size_t>(m[static_cast<size_t>(i)])];
        if (e.Selected) continue;
        e.Selected = true;
        e.SelectAnim = kSelectAnimStart;
        e.SelectFrame = SelectionPulse::Brightening;
    }
}

} // namespace

void StoreControlGroup(Form1& f, int n) {
    // With nothing selected this empties the group.
    if (Valid(n)) f.ControlGroups[static_cast<size_t>(n)] = CurrentSelection(f);
}

bool SelectControlGroup(Form1& f, int n) {
    if (!Valid(n)) return false;
    Members& stored = f.ControlGroups[static_cast<size_t>(n)];
    Members standing{};
    int k = 0;
    for (int i = 1; i <= kGroupSize; ++i)
        if (StandingSlot(f, stored[static_cast<size_t>(i)]))
            standing[static_cast<size_t>(++k)] = stored[static_cast<size_t>(i)];
    // The pruned list is kept even when no member stands and the call returns false.
    stored = standing;
    if (k == 0) return false;
    Select(f, standing);
    return true;
}

void CentreOnControlGroup(Form1& f, int n) {
    if (!Valid(n)) return;
    int64_t x = 0, y = 0, count = 0;
    for (Integer slot : f.ControlGroups[static_cast<size_t>(n)]) {
        if (!StandingSlot(f, slot)) continue;
        const ElementRecord& e = f.oElements[static_cast<size_t>(slot)];
        const Rect size = GetElementRect(f, e.ElType);
        // Half the size is added so that the average is of the elements' centres, not their top
        // left corners.
        x += e.X + size.Right / 2;
        y += e.Y + size.Bottom / 2;
        ++count;
    }
    if (count == 0) return;
    Rect& v = f.ViewRect;
    v.Left = static_cast<Long>(
        std::clamp<int64_t>(x / count - kScreenWidth / 2, 0, kMapSize - kScreenWidth));
    v.Top = static_cast<Long>(
        std::clamp<int64_t>(y / count - kScreenHeight / 2, 0, kMapSize - kScreenHeight));
    v.Right = v.Left + kScreenWidth;
    v.Bottom = v.Top + kScreenHeight;
}

void ToggleInSelection(Form1& f, int slot) {
    if (!StandingSlot(f, static_cast<Integer>(slot))) return;
    Members m = CurrentSelection(f);
    // The first 0 marks the end of the list. Toggling 7 in 4, 7, 9 moves 9 down and clears the
    // last place, giving 4, 9; toggling 5 instead writes it over that 0.
    auto end = std::find(m.begin() + 1, m.end(), 0);
    auto at = std::find(m.begin() + 1, end, slot);
    if (at != end) {
        std::copy(at + 1, end, at);
        *(end - 1) = 0;
    } else if (end != m.end()) {
        *end = static_cast<Integer>(slot);
    } else {
        return; // the group holds 15, as the SHIFT box's does
    }
    Select(f, m);
}

void ClearControlGroups(Form1& f) {
    f.ControlGroups = {};
}

} // namespace zelk
