#pragma once
// What a battle came to, measured from the world frame by frame: the elements each side
// summoned and lost by type, mana gathered and spent, the stones built and lost, the citadels'
// lowest life.
#include "world/form1.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

struct SideStats {
    std::array<int, 12> Summoned{}, Lost{}; // by element type, 1 to 11
    double ManaGathered = 0, ManaSpent = 0;
    int StonesBuilt = 0, StonesLost = 0;
    int CitadelLowest = 0, CitadelStart = 0;

    bool operator==(const SideStats&) const = default;
};

struct BattleStats {
    int Arc = 0, Level = 0;
    std::string Outcome; // won, lost, left (another battle began), unfinished
    uint32_t Frames = 0;
    uint32_t Millis = 0; // game time
    SideStats Own, Enemy;

    bool operator==(const BattleStats&) const = default;
};

// "arc=1 level=3 outcome=won ..." as a replay's stats line holds it.
std::string BattleStatsText(const BattleStats& s);
// Back again; nullopt when the text is not one BattleStatsText writes.
std::optional<BattleStats> ParseBattleStats(std::string_view text);
// For a person: a few lines.
std::string BattleStatsReport(const BattleStats& s);

// Follows one battle: Begin at its first frame, Frame after each.
class BattleWatch {
  public:
    void Begin(const Form1& f, uint32_t now);
    void Frame(const Form1& f, uint32_t now);
    BattleStats Finish(std::string outcome);
    bool Active() const { return active_; }
    const BattleStats& Stats() const { return stats_; }

  private:
    bool active_ = false;
    uint32_t start_ = 0;
    BattleStats stats_;
    ElementTable own_{}, enemy_{};
    ManastoneTable stones_{};
    Single ownMana_ = 0, enemyMana_ = 0;
};

} // namespace zelk
