#pragma once
#include "world/difficulty.h"
#include "world/types.h"

#include <array>
#include <string>

namespace zelk {

// Capacity of each of the six level tables (entries 1..20; entries past the last level are
// empty) and of the epilogue text.
constexpr int kLevelTableSize = 20;
constexpr int kEpilogueLineCount = 30;

// Campaign arcs.
constexpr Integer kOpeningArc = 1;
constexpr Integer kGoodArc = 2;
constexpr Integer kEvilArc = 3;

// One table of file names inside "\leveldata.PCK", indexed by the level within an arc.
using LevelTable = std::array<std::string, kLevelTableSize + 1>;

// The campaign position: arc 1 opening, 2 good, 3 evil; the level within the arc.
struct CampaignState {
    Integer CampaignArc = 0;
    Integer CampaignLevel = 0;
    Integer OpeningArcEnd = 0; // the CampaignLevel that ends the opening arc
    Integer FinalArcEnd = 0;   // the CampaignLevel that ends a final arc
    // The difficulty applied to each level as it is loaded: the preference's, never saved.
    DifficultyLevel Difficulty = DifficultyLevel::Normal;

    // Level file and unit file names per arc (index 1..3; 0 unused).
    std::array<LevelTable, 4> LevelFiles{};
    std::array<LevelTable, 4> UnitFiles{};

    // The level's objectives, from its level file.
    Integer ObjCitadel = 0;
    Integer ObjStones = 0;
    Integer StonesToDestroy = 0;
    Integer ObjTimeLimit = 0;
    Integer TimeLimit = 0;
    // Whole seconds the battle of this level has been live (tmTimeLimit ticks).
    Long TimeElapsed = 0;

    // The ending text of the arc just finished, entries 1..30 (0 unused).
    std::array<std::string, kEpilogueLineCount + 1> EpilogueLines{};

    bool operator==(const CampaignState&) const = default;
};

} // namespace zelk
