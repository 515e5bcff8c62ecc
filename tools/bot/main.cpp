// zelkbot: the player bot from the command line. One level:
//   zelkbot --level ARC:LEVEL [--seed N] [--skill expert|average|novice] [--script FILE]
// plays it from its element-selection screen with the bot of that skill (expert when not
// given) and prints the measured row (the script FILE
// replays the game with "zelk --elements ARC:LEVEL --seed N --input FILE"). The whole table:
//   zelkbot --balance FILE [--seeds 1,2,3] [--skill ...]
// plays every campaign level with each seed and writes the Markdown table into FILE. The
// whole campaign from New Game to the credits, in one game:
//   zelkbot --campaign life|death [--seed N] [--shots DIR]
// leans to Life or Death on the element screens, plays each level up to three times and
// prints every try and the ending; DIR receives pictures of the ending's screens.
//   zelkbot --skills
// prints the table of the skill levels.
#include "tools/bot/bot_campaign.h"
#include "tools/bot/bot_table.h"
#include "world/campaign_levels.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using namespace zelk;
using namespace zelk::bot;

int main(int argc, char** argv) {
    std::string level, script, balance, seeds = "1,2,3", campaign, shots;
    uint64_t seed = 1;
    SkillLevel skill = SkillLevel::Expert;
    std::filesystem::path gameDir = ZELK_GAME_DIR;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--level")
            level = v;
        else if (a == "--seed")
            seed = std::stoull(v);
        else if (a == "--skill") {
            if (!SkillByName(v, skill)) {
                std::fprintf(stderr, "zelkbot: --skill takes expert, average or novice\n");
                return 2;
            }
        } else if (a == "--script")
            script = v;
        else if (a == "--balance")
            balance = v;
        else if (a == "--seeds")
            seeds = v;
        else if (a == "--campaign")
            campaign = v;
        else if (a == "--shots")
            shots = v;
        else if (a == "--game")
            gameDir = v;
        else {
            std::fprintf(stderr, "zelkbot: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (argc == 2 && std::string(argv[1]) == "--skills") {
        std::fputs(SkillTable().c_str(), stdout);
        return 0;
    }
    try {
        if (!campaign.empty()) {
            if (campaign != "life" && campaign != "death") {
                std::fprintf(stderr, "zelkbot: --campaign takes life or death\n");
                return 2;
            }
            CampaignOptions options;
            options.Lean = campaign == "life" ? Leaning::Life : Leaning::Death;
            options.Seed = seed;
            options.Screenshots = shots;
            options.Progress = [](const std::string& line) {
                std::fprintf(stderr, "%s\n", line.c_str());
            };
            CampaignRun run = PlayCampaign(gameDir, options);
            std::fputs(CampaignReport(run).c_str(), stdout);
            return run.Failure.empty() ? 0 : 1;
        }
        if (!level.empty()) {
            int arc = std::stoi(level), number = std::stoi(level.substr(level.find(':') + 1));
            std::string text;
            LevelResult r = PlayCampaignLevel(gameDir, arc, number, seed, skill, &text);
            if (!script.empty()) std::ofstream(script) << text;
            std::fputs(BalanceTable({r}).c_str(), stdout);
            return r.Won ? 0 : 1;
        }
        if (balance.empty()) {
            std::fprintf(stderr,
                         "usage: zelkbot --level ARC:LEVEL [--seed N] [--skill S] [--script FILE]\n"
                         "       zelkbot --balance FILE [--seeds 1,2,3] [--skill S]\n"
                         "  S: expert (the default), average or novice\n"
                         "       zelkbot --campaign life|death [--seed N] [--shots DIR]\n");
            return 2;
        }
        std::vector<LevelResult> results;
        for (const CampaignLevelFiles& l : CampaignLevels()) {
            std::stringstream list(seeds);
            for (std::string s; std::getline(list, s, ',');) {
                results.push_back(
                    PlayCampaignLevel(gameDir, l.Arc, l.Level, std::stoull(s), skill));
                std::fputs(BalanceTable({results.back()}).substr(0).c_str(), stderr);
            }
        }
        std::ofstream(balance) << BalanceTable(results);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zelkbot: %s\n", e.what());
        return 1;
    }
    return 0;
}
