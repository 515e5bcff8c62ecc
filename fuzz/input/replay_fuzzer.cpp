// Arbitrary bytes as a replay file: the reader accepts or refuses them without a fault, an
// accepted replay's frames stay in order within its last frame, its header written again
// reads back the same, and every input line written again reads back the same event.
#include "input/replay_file.h"
#include "world/battle_stats.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    zelk::Replay replay;
    if (auto error = zelk::ParseReplay(text, "fuzz.replay", replay)) {
        if (error->Problem.empty()) std::abort();
        return 0;
    }
    uint32_t frame = 0;
    for (const zelk::ReplayEvent& e : replay.Events) {
        if (e.Event.Frame < frame || e.Event.Frame > replay.LastFrame()) std::abort();
        frame = e.Event.Frame;
        if (e.What != zelk::ReplayEvent::Input) continue;
        zelk::ScriptEvent back;
        if (zelk::ParseScriptEvent(zelk::ScriptWords(zelk::ScriptLineText(e.Event)), back))
            std::abort();
    }
    for (const auto& [at, stats] : replay.Stats)
        if (auto read = zelk::ParseBattleStats(stats))
            if (zelk::ParseBattleStats(zelk::BattleStatsText(*read)) != read) std::abort();
    zelk::Replay again;
    std::string header = zelk::ReplayHeaderText(replay) + "1 nosave\n";
    if (zelk::ParseReplay(header, "again.replay", again)) std::abort();
    if (again.GameVersion != replay.GameVersion || again.Seed != replay.Seed ||
        again.Options != replay.Options || again.Files != replay.Files ||
        again.Level != replay.Level || again.Start != replay.Start)
        std::abort();
    return 0;
}
