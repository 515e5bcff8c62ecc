#pragma once
#include "world/types.h"

#include <array>
#include <optional>
#include <string_view>

namespace zelk {

struct Form1;

// How hard the computer side plays. Normal is the game as it is; Easy and Hard scale a few
// of the computer's numbers as a level's files are loaded, and no rule.
enum class DifficultyLevel : uint8_t { Easy, Normal, Hard };

// The computer's numbers each difficulty scales, in percent of the level file's value.
struct DifficultyNumbers {
    DifficultyLevel Level;
    const char* Name;
    int ManaRate;     // the opponent's mana rate
    int StartingMana; // the opponent's starting mana (and its cap)
    int ForceSize;    // the opponent's inventory counts: the elements its forces draw from
};

constexpr std::array<DifficultyNumbers, 3> kDifficultyTable{{
    {DifficultyLevel::Easy, "easy", 50, 50, 50},
    {DifficultyLevel::Normal, "normal", 100, 100, 100},
    {DifficultyLevel::Hard, "hard", 130, 130, 130},
}};

const DifficultyNumbers& NumbersOf(DifficultyLevel d);
// "easy", "normal" or "hard" to the difficulty; nullopt for any other text.
std::optional<DifficultyLevel> DifficultyByName(std::string_view name);

// Scales the computer's mana rate, starting mana and inventory counts of the level just read
// by f.Difficulty; at Normal nothing changes. A scaled count stays within 0..32767.
void ApplyDifficulty(Form1& f);

} // namespace zelk
