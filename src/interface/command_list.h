#pragma once
#include <span>
#include <string>

namespace zelk {

// Every key and mouse command of the game, in one list: the help overlay (F1) draws it, the
// --help text lists it and README's control table is checked against it.
struct Command {
    const char* Control;
    const char* Action;
};

std::span<const Command> Commands();

// The list as README's Markdown table, header included, a line each.
std::string CommandTableMarkdown();

} // namespace zelk
