#include "world/difficulty.h"

#include "world/form1.h"

#include <algorithm>

namespace zelk {

namespace {

// The opponent sends a gathered force only above this much mana (opponent/ai_turn.cpp), and
// every level's own cap lies above it.
constexpr long kForceSendingMana = 6000;

} // namespace

const DifficultyNumbers& NumbersOf(DifficultyLevel d) {
    for (const DifficultyNumbers& n : kDifficultyTable)
        if (n.Level == d) return n;
    return kDifficultyTable[1];
}

std::optional<DifficultyLevel> DifficultyByName(std::string_view name) {
    for (const DifficultyNumbers& n : kDifficultyTable)
        if (name == n.Name) return n.Level;
    return std::nullopt;
}

void ApplyDifficulty(Form1& f) {
    if (f.Difficulty == DifficultyLevel::Normal) return;
    const DifficultyNumbers& n = NumbersOf(f.Difficulty);
    f.eManaRate = f.eManaRate * static_cast<Single>(n.ManaRate) / 100.0f;
    // The starting mana in whole points, as the level file gives it.
    const long levelCap = static_cast<long>(f.eManaCap);
    const long mana = static_cast<long>(f.eMana) * n.StartingMana / 100;
    f.eMana = static_cast<Single>(mana);
    // The cap is the scaled starting mana, but stays above the mana a force is sent with where
    // the level's own does: a poorer opponent still attacks, only less often.
    f.eManaCap = static_cast<Single>(std::max(mana, std::min(levelCap, kForceSendingMana + 1)));
    for (Integer& count : f.eInvCount) {
        // A count kept above zero stays above zero: a type the level gives stays on hand.
        const long scaled = static_cast<long>(count) * n.ForceSize / 100;
        count = static_cast<Integer>(
            std::clamp<long>(count > 0 ? std::max(1L, scaled) : scaled, 0, 32767));
    }
}

} // namespace zelk
