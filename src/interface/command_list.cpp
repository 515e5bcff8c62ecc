/*
 * Holds one constant table of control and action texts and hands it out in two forms. Commands
 * gives a view of the rows themselves, while CommandTableMarkdown copies them into a Markdown
 * table in the same order. Both read the same array, so a row added or reworded there shows in
 * both.
 */
#include "interface/command_list.h"

namespace zelk {

namespace {

// These are descriptions only: the mana price and the game speeds are typed in as text, so a
// change to either rule has to be repeated here by hand.
constexpr Command kCommands[] = {
    {"left-click an own element", "select it alone"},
    {"Ctrl + left-click an own element", "add it to the selection or take it out"},
    {"SHIFT + drag with the left button", "select every own element in the box"},
    {"right-click open ground",
     "move the selection there (it sinks and rises); costs mana by distance"},
    {"right-click an enemy element, stone or citadel", "attack it with the selection"},
    {"hold the right button", "repeat the order, paying for it again every moment"},
    {"left-click an inventory icon, then the map",
     "summon that element there; right-click cancels"},
    {"arrows beside the inventory", "scroll the inventory strip"},
    {"manastone button or M, then left-click the map", "raise a manastone (8000 mana)"},
    {"left-click the small map (top left)", "look at that part of the field"},
    {"mouse at a screen edge", "scroll the view"},
    {"checkmark under a message", "show the next message"},
    {"Ctrl + 1 to 9", "keep the selection as that control group"},
    {"1 to 9", "select that control group; twice quickly: look at it"},
    {"+ and - (also on the keypad)", "game speed: 50, 75, 100, 150 or 200 percent"},
    {"P", "pause the battle or go on"},
    {"F1", "show or hide this list of commands (the battle waits)"},
    {"Space", "hide or show the panel"},
    {"L", "show or hide the placement marks"},
    {"Esc", "open the menu and pause, again to resume; skip a briefing, the epilogue, the credits"},
    {"F6, F7", "save the game, load the saved game"},
    {"F12", "save a screenshot"},
    {"Alt + Enter", "switch between full screen and a window"},
};

} // namespace

std::span<const Command> Commands() {
    return kCommands;
}

std::string CommandTableMarkdown() {
    std::string table = "| control | what it does |\n|---|---|\n";
    // Cells are joined unescaped, so a "|" inside a text would split its row.
    for (const Command& c : kCommands)
        table += std::string("| ") + c.Control + " | " + c.Action + " |\n";
    return table;
}

} // namespace zelk
