#include "tools/bot/bot_table.h"

#include "world/campaign_levels.h"

#include <cstdio>

namespace zelk::bot {

uint32_t FrameLimit(const Form1& f) {
    double seconds = f.ObjTimeLimit == 1 ? f.TimeLimit + 60.0 : 900.0;
    return static_cast<uint32_t>(seconds * 1000.0 / (f.FrameDelay + 4));
}

LevelResult PlayCampaignLevel(const std::filesystem::path& gameDir, int arc, int level,
                              uint64_t seed, std::string* script) {
    LaunchOptions options;
    options.Seed = seed;
    options.ElementScreen = std::pair{arc, level};
    BotGame game(gameDir, options, arc == kEvilArc ? Leaning::Death : Leaning::Life);
    // The limit is the level's own, known once the level is loaded.
    LevelResult r = game.PlayLevel(FrameLimit(game.GameState().Form));
    if (script) *script = game.ScriptText();
    return r;
}

std::string BalanceTable(const std::vector<LevelResult>& results) {
    std::string t = "| level | title | seed | result | game time | elements lost (player / "
                    "opponent) | first loss | mana spent | stones built / lost | enemy stones "
                    "destroyed | lowest citadel life |\n"
                    "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelResult& r : results) {
        std::string title;
        for (const CampaignLevelFiles& l : CampaignLevels())
            if (l.Arc == r.Arc && l.Level == r.Level) title = l.LevelFile;
        if (title.size() > 4) title.resize(title.size() - 4); // ".txt"
        char row[512];
        const double s = r.Seconds(), first = r.FirstLossSeconds();
        std::snprintf(row, sizeof row,
                      "| %d:%d | %s | %llu | %s | %d:%02d | %d / %d | %s | %ld | %d / %d | %d | "
                      "%d of %d (%d%%) |\n",
                      r.Arc, r.Level, title.c_str(), static_cast<unsigned long long>(r.Seed),
                      r.Outcome(), int(s) / 60, int(s) % 60, r.OwnLost, r.EnemyLost,
                      r.FirstLossFrame ? (std::to_string(int(first)) + " s").c_str() : "-",
                      r.ManaSpent, r.StonesBuilt, r.StonesLost, r.EnemyStonesDestroyed,
                      r.LowestCitadel, r.CitadelMax,
                      r.CitadelMax ? 100 * r.LowestCitadel / r.CitadelMax : 0);
        t += row;
    }
    return t;
}

} // namespace zelk::bot
