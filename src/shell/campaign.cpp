/*
 * Decides when a campaign level is won or lost and moves the campaign on. SetUpCampaign comes
 * first, as ProcessVictory compares the position with the arc ends set there. In a battle frame
 * the check sets LevelWon, and victory processing then reads it to advance the level, choose the
 * final arc or start the ending.
 */
#include "shell/campaign.h"

#include "core/fatal_error.h"
#include "screens/story_screens.h"
#include "world/campaign_levels.h"
#include "world/level_loading.h"
#include "world/text_lines.h"

#include <string>

namespace zelk {

void SetUpCampaign(Form1& f) {
    // Clearing first keeps no name from an earlier set-up in a slot that CampaignLevels does not
    // list.
    f.LevelFiles = {};
    f.UnitFiles = {};
    for (const CampaignLevelFiles& level : CampaignLevels()) {
        f.LevelFiles[level.Arc][level.Level] = level.LevelFile;
        f.UnitFiles[level.Arc][level.Level] = level.UnitFile;
    }
    f.CampaignArc = kOpeningArc;
    // Each end is one past the arc's last level: 9 follows level 8, 7 follows level 6.
    f.OpeningArcEnd = 9;
    f.FinalArcEnd = 7;
}

void CheckObjectives(Form1& f) {
    if (f.ObjCitadel == 1 && f.CitadelDestroyed == FallenCitadel::Computer) f.LevelWon = true;
    if (f.ObjStones == 1 && f.ManastonesDestroyed >= f.StonesToDestroy) f.LevelWon = true;
    // A time limit alone is a survival objective: outlast it.
    if (f.ObjTimeLimit == 1 && f.ObjCitadel == 0 && f.ObjStones == 0 && f.TimeElapsed > f.TimeLimit)
        f.LevelWon = true;
    if (f.CitadelDestroyed == FallenCitadel::Player) f.LevelLost = true;
    // Beside a destruction objective a time limit is a deadline.
    if (f.ObjTimeLimit == 1) {
        // Strictly greater: with a limit of 300 the level is still open at 300 and lost at 301.
        if (f.ObjCitadel == 1 && f.TimeElapsed > f.TimeLimit) f.LevelLost = true;
        if (f.ObjStones == 1 && f.TimeElapsed > f.TimeLimit) f.LevelLost = true;
    }
}

void ProcessVictory(Form1& f, DataSource& data) {
    if (!f.LevelWon) return;
    // Each call with LevelWon set advances one level, so a won level must pass through here only
    // once.
    f.CampaignLevel += 1;
    if (f.CampaignArc == kOpeningArc && f.CampaignLevel == f.OpeningArcEnd) {
        f.CampaignLevel = 1;
        f.CampaignArc = f.Alignment >= 0 ? kGoodArc : kEvilArc;
    }
    if ((f.CampaignArc == kGoodArc || f.CampaignArc == kEvilArc) &&
        f.CampaignLevel == f.FinalArcEnd) {
        // The campaign is over.
        f.StopTuneRequest = true;
        f.tmMusic.Enabled = false;
        // Elsewhere LevelWon stays set for the victory follow-up; here no next level is left to
        // load.
        f.LevelWon = false;
        if (f.CinematicsOn) {
            (f.CampaignArc == kGoodArc ? f.PlayGoodEndCinematic : f.PlayEvilEndCinematic) = true;
        } else {
            BeginEpilogue(f);
        }
        // Filled on both paths, so the text is ready even when a film comes first.
        SetUpEpilogue(f, data, f.CampaignArc);
    }
}

void CheckObjectivesAndVictory(Form1& f, DataSource& data) {
    CheckObjectives(f);
    ProcessVictory(f, data);
}

std::optional<ReadError> FillEpilogue(CampaignState& c, Integer arc, std::string_view text,
                                      std::string_view fileName) {
    int entries = arc == kGoodArc ? kGoodEpilogueLines : kEvilEpilogueLines;
    TextLines lines(text);
    // Entry 0 is not touched. Lines the text lacks are written as empty, replacing what an earlier
    // epilogue left there.
    for (int i = 1; i <= entries; ++i)
        c.EpilogueLines[i] = lines.Next().value_or("");
    // Blank lines after the last entry are accepted; the first one with text is an error, reported
    // after the entries were filled.
    while (auto extra = lines.Next()) {
        if (!extra->empty())
            return ReadError{std::string(fileName), lines.LineNumber(),
                             "the epilogue has room for " + std::to_string(entries) +
                                 " lines, but the text goes on"};
    }
    return std::nullopt;
}

void SetUpEpilogue(Form1& f, DataSource& data, Integer arc) {
    std::string_view file = arc == kGoodArc ? kGoodEpilogueFile : kEvilEpilogueFile;
    if (auto error = FillEpilogue(f, arc, ReadFromLevelPack(data, file), file)) {
        throw FatalError("The level data is damaged: " + error->Message());
    }
}

} // namespace zelk
