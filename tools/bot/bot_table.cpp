/*
 * Plays single campaign levels with a bot and formats the outcomes as Markdown tables. A run
 * builds its own game, caps it by a frame count taken from the loaded level, and hands back a
 * result that the balance table later turns into one row. The skill table needs no game, since it
 * reads only the skill settings.
 */
#include "tools/bot/bot_table.h"

#include "world/campaign_levels.h"

#include <cstdio>

namespace zelk::bot {

uint32_t FrameLimit(const Form1& f) {
    // A level with a time limit gets 60 seconds beyond it, so the cap falls after the level's own
    // limit; others get 900 seconds. A frame counts as FrameDelay + 4 ms: with a delay of 16, 900
    // s gives 45000 frames.
    double seconds = f.ObjTimeLimit == 1 ? f.TimeLimit + 60.0 : 900.0;
    return static_cast<uint32_t>(seconds * 1000.0 / (f.FrameDelay + 4));
}

LevelResult PlayCampaignLevel(const std::filesystem::path& gameDir, int arc, int level,
                              uint64_t seed, SkillLevel skill, std::string* script) {
    LaunchOptions options;
    options.Seed = seed;
    options.ElementScreen = std::pair{arc, level};
    BotGame game(gameDir, options, arc == kEvilArc ? Leaning::Death : Leaning::Life, skill);
    // The limit is the level's own, known once the level is loaded.
    LevelResult r = game.PlayLevel(FrameLimit(game.GameState().Form));
    // Taken after the level has been played; a null `script` skips it.
    if (script) *script = game.ScriptText();
    return r;
}

std::string SkillTable() {
    std::string t = "| bot | reaction time | actions per minute | aim scatter | attention | "
                    "manastones | attack |\n|---|---|---|---|---|---|---|\n";
    for (const Skill& s : Skills()) {
        char row[512];
        std::string attack = s.Group > 0 ? "groups of " + std::to_string(s.Group) +
                                               " at the nearest enemy, as soon as they stand"
                                         : "waves of all it can pay, at the objective, once " +
                                               std::to_string(s.WaveStones) +
                                               " stones stand and the mana is full";
        if (s.HomeGuard > 0) attack += "; " + std::to_string(s.HomeGuard) + " stay home";
        // The strings made inside the arguments live until the call ends, so their c_str()
        // pointers stay valid for it. The order must match the header's columns.
        std::snprintf(
            row, sizeof row, "| %s | %.1f s | %s | %s | %s | %d | %s |\n", s.Name,
            s.ReactionSeconds,
            s.ActionsPerMinute ? std::to_string(s.ActionsPerMinute).c_str() : "no limit",
            s.AimScatter ? ("up to " + std::to_string(s.AimScatter) + " px").c_str() : "none",
            s.MinimapAttention ? "the screen; off it the minimap (15 px)" : "the whole map",
            s.StoneGoal, attack.c_str());
        t += row;
    }
    return t;
}

std::string BalanceTable(const std::vector<LevelResult>& results) {
    std::string t = "| level | title | bot | seed | result | game time | elements lost (player / "
                    "opponent) | first loss | mana spent | stones built / lost | enemy stones "
                    "destroyed | lowest citadel life |\n"
                    "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelResult& r : results) {
        std::string title;
        for (const CampaignLevelFiles& l : CampaignLevels())
            if (l.Arc == r.Arc && l.Level == r.Level) title = l.LevelFile;
        // The length check keeps the unsigned subtraction from wrapping when no level matched and
        // the title is empty.
        if (title.size() > 4) title.resize(title.size() - 4); // ".txt"
        char row[512];
        const double s = r.Seconds(), first = r.FirstLossSeconds();
        // 125.7 s prints as 2:05. A FirstLossFrame of 0 prints "-", and a zero CitadelMax gives 0%
        // instead of dividing by it.
        std::snprintf(
            row, sizeof row,
            "| %d:%d | %s | %s | %llu | %s | %d:%02d | %d / %d | %s | %ld | %d / %d | %d | "
            "%d of %d (%d%%) |\n",
            r.Arc, r.Level, title.c_str(), SkillOf(r.Skill).Name,
            static_cast<unsigned long long>(r.Seed), r.Outcome(), int(s) / 60, int(s) % 60,
            r.OwnLost, r.EnemyLost,
            r.FirstLossFrame ? (std::to_string(int(first)) + " s").c_str() : "-", r.ManaSpent,
            r.StonesBuilt, r.StonesLost, r.EnemyStonesDestroyed, r.LowestCitadel, r.CitadelMax,
            r.CitadelMax ? 100 * r.LowestCitadel / r.CitadelMax : 0);
        t += row;
    }
    return t;
}

} // namespace zelk::bot
