#pragma once
// The balance table: the bot's results of every campaign level, as Markdown.
#include "tools/bot/bot_game.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zelk::bot {

// The frames a level may take: its time limit (or survival time) and a minute more, or
// fifteen minutes of game time without one.
uint32_t FrameLimit(const Form1& f);

// Plays one level with the bot from its element-selection screen (the final arcs with the
// leaning of their side) with the bot of this skill and measures it; `script` receives the
// bot's input when given.
LevelResult PlayCampaignLevel(const std::filesystem::path& gameDir, int arc, int level,
                              uint64_t seed, SkillLevel skill = SkillLevel::Expert,
                              std::string* script = nullptr);

// The skill levels' table (tools/bot/bot_player.cpp's), as Markdown.
std::string SkillTable();

// The table's header and one row a result.
std::string BalanceTable(const std::vector<LevelResult>& results);

} // namespace zelk::bot
