#pragma once
// The whole campaign as a player plays it, in one game: New Game in the main menu, each
// level's briefing (read for a few seconds, then skipped with Esc), element-selection screen
// and battle with the bot at the controls, the films between the levels, and after the last
// level of the final arc its ending's film, the epilogue, the credits and the menu they
// return to. A lost level is played again from the
// briefing the game shows after the defeat; a level still undecided after its time (the bot's
// frame limit) is played again from the quick-save made when its battle began (F6, then F7).
#include "tools/bot/bot_game.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zelk::bot {

// One level as the campaign met it.
struct CampaignLevel {
    int Arc = 0, Level = 0;
    std::string Title;              // the briefing's title
    int BriefingLines = 0;          // lines of the briefing text
    uint64_t BriefingHeader = 0;    // the briefing's header band with the title, hashed
    bool BriefingTextShown = false; // its text scrolled into the window before Esc skipped it
    int Briefings = 0;              // times its briefing opened (again after each defeat)
    int ElementScreens = 0;         // times its element-selection screen followed the briefing
    int StocksOffered = 0;          // Fire, Water and Earth stocks the first element screen offered
    std::vector<LevelResult> Tries;
    // The last picture of the film shown after the win, and after the last defeat (hashes of
    // them), 0 when none played.
    uint64_t FilmAfterWin = 0, FilmAfterDefeat = 0;

    bool Won() const { return !Tries.empty() && Tries.back().Won; }
};

// What the ending showed.
struct CampaignEnding {
    int Arc = 0;       // the arc whose ending followed the last level
    uint64_t Film = 0; // the last picture of the film before the epilogue, hashed
    std::array<std::string, kEpilogueLineCount + 1> EpilogueLines{}; // as the epilogue had them
    uint32_t EpilogueFrames = 0;       // frames the epilogue showed before the credits
    uint32_t EpilogueTextFrames = 0;   // ... of them with text in its window
    uint32_t CreditsFrames = 0;        // frames the credits showed before the menu
    uint32_t CreditsPictureFrames = 0; // ... of them with the credits picture on the screen
    bool MenuAfterCredits = false;     // the main page of the menu followed the credits
    bool ResumeOffered = false;        // ... offering a game to resume
    // New Game clicked in that menu: the briefing that opened, and the alignment then.
    int NewGameArc = 0, NewGameLevel = 0;
    Integer NewGameAlignment = 0;
};

struct CampaignRun {
    Leaning Lean = Leaning::Life;
    uint64_t Seed = 0;
    bool MenuBeforeNewGame = false;    // the game opened on its main menu (after the intro film)
    std::vector<CampaignLevel> Levels; // in the order they were first met
    Integer AlignmentAfterOpening = 0; // when the opening arc's last level was won
    CampaignEnding Ending;
    std::string Failure; // why the run stopped short of the menu after the credits
    uint32_t Frames = 0; // frames of the whole game
    double WallSeconds = 0;

    // The levels played more than once, with their tries ("1:5 lost, won").
    std::vector<std::string> Retries() const;
};

struct CampaignOptions {
    Leaning Lean = Leaning::Life;
    uint64_t Seed = 1;
    int TriesPerLevel = 3;
    // When set, pictures of the ending's screens are written there (epilogue, credits, menu).
    std::filesystem::path Screenshots;
    // Told a line as each level is decided.
    std::function<void(const std::string&)> Progress;
};

// Plays the campaign of the installation `gameDir`, which is only read: the game runs from a
// private directory that links to it, so that the quick-saves go there and vanish with it.
CampaignRun PlayCampaign(const std::filesystem::path& gameDir, const CampaignOptions& options);

// The run as text: each level's tries and the ending.
std::string CampaignReport(const CampaignRun& run);

} // namespace zelk::bot
