/*
 * Holds the command-line options as one table and lays it out as the plain text of --help.
 * LaunchHelp walks the sections that OptionSections builds, wraps their paragraphs with
 * WrapHelpLines, sets them in a column beside the option names, and then appends the controls that
 * Commands lists. The table is built anew on each call, with the level list under --battle taken
 * from ArcLevels at that moment.
 */
#include "shell/option_table.h"

#include "interface/command_list.h"
#include "shell/launch_options.h"

#include <algorithm>

namespace zelk {

std::vector<OptionSection> OptionSections() {
    std::vector<std::string> arcs;
    // Arcs count from 1 and must be numbered without a gap: the first one that has no levels ends
    // the list.
    for (int arc = 1; LevelsInArc(arc) > 0; ++arc)
        arcs.push_back(ArcLevels(arc));
    // Name, Argument, Text and After are string_views, so they need literals or other text that
    // outlives the table; text made at run time, like arcs, goes into Lines, which owns its
    // strings.
    return {
        {"",
         {
             {"--windowed", "", "play in a window instead of full screen (Alt+Enter switches)"},
             {"--scale", "N",
              "play in a window N times 800 x 600 (less where the screen is too small)"},
             {"--battle", "ARC:LEVEL", "start that level's battle straight after loading:", arcs},
             {"--elements", "ARC:LEVEL",
              "start at that level's element-selection screen instead; its OK starts the "
              "battle"},
             {"--seed", "N", "seed the random generator with N, for a reproducible run"},
         }},
        {"Replays (every battle is recorded in the Replays folder beside Saves):",
         {
             {"--replay", "FILE",
              "play a replay in the window at its recorded speed: + and - change the speed "
              "(0.5x to 16x), P pauses, Esc ends it; with --headless as fast as possible"},
             {"--verify", "",
              "with --replay and --headless: check every recorded checksum; exit 0 when all "
              "match, else name the frame and what differs and exit 1"},
             {"--stats", "", "with --replay: print each battle's statistics"},
             {"--record", "FILE",
              "record this run into FILE (scripted and headless runs are not recorded "
              "otherwise)"},
         }},
        {"Running without a person (tests and tools):",
         {
             {"--headless", "", "open no window and no audio device"},
             {"--virtual-clock", "", "let every frame last exactly 60 ms of game time, at once"},
             {"--frames", "N", "end the program after frame N"},
             {"--input",
              "FILE",
              "play the input events of FILE, one a line:",
              {"N key NAME down|up   (NAME as SDL names keys: F6,",
               "                      Escape, Space, Left Shift, A)",
               "N keycode VK SCAN down|up   (a key by its codes)",
               "N hold SCAN down|up  (a key's state, no event)", "N char C",
               "N code C             (a character by its code)",
               "N mouse X Y          (game pixels, 800 x 600)",
               "N button left|right|middle|extra down|up"},
              "each applied at the start of frame N; # starts a comment"},
             {"--screenshot", "N:FILE",
              "save frame N as a PNG picture, just before it is shown (may be repeated)"},
             {"--check-invariants", "",
              "after every frame check the world's invariants (counts, slots, positions on the "
              "map) and end with a message when one is broken"},
             {"--trace-opponent", "FILE",
              "write a line to FILE for every turn of the computer opponent: the frame, its "
              "phase, mana, force and target, and what it deployed or sent where"},
             {"--help", "", "show this help"},
             {"--version", "", "show the version"},
         }},
    };
}

// Fills each line with as many words as fit, counting bytes. Runs of spaces count as one, and a
// text without words gives no lines, so an option without After adds nothing to the help.
std::vector<std::string> WrapHelpLines(std::string_view text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(start, end - start);
        // Steps over the space; after the last word start is size + 1, which ends the loop.
        start = end + 1;
        if (word.empty()) continue;
        // The 1 is the space before the word: with width 56, a line of 50 takes a word of 5 (50 +
        // 1 + 5 = 56) but not one of 6. An empty line takes a word of any length, so a long word
        // is not cut.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string LaunchHelp() {
    constexpr size_t kTextColumn = 24, kWidth = 80;
    std::string help = "Usage: zelk [OPTION]...\n" + std::string(kProgramSummary) + "\n";
    for (const OptionSection& section : OptionSections()) {
        help += "\n";
        if (!section.Heading.empty()) help += std::string(section.Heading) + "\n";
        for (const OptionHelp& option : section.Options) {
            std::string head = "  " + std::string(option.Name);
            if (!option.Argument.empty()) head += " " + std::string(option.Argument);
            // This space parts name and text even when the head fills the column: "
            // --trace-opponent FILE " is exactly 24 long and stays as it is, while shorter heads
            // are padded.
            head += ' ';
            if (head.size() < kTextColumn) head.resize(kTextColumn, ' ');
            std::string indent(kTextColumn, ' ');
            bool first = true;
            // The option's name goes on its first line, whichever of Text, Lines or After supplies
            // it; an option with none of them would not be listed.
            auto add = [&](const std::string& line) {
                help += (first ? head : indent) + line + "\n";
                first = false;
            };
            for (const std::string& line : WrapHelpLines(option.Text, kWidth - kTextColumn))
                add(line);
            for (const std::string& line : option.Lines)
                add("  " + line);
            for (const std::string& line : WrapHelpLines(option.After, kWidth - kTextColumn))
                add(line);
        }
    }
    help += "\nWhile playing (F12 saves a screenshot in the Screenshots folder; game speed,\n"
            "volumes and the mana readout are kept in preferences.ini beside zelk.ini):\n";
    // The game's commands, a line each: the control in a column, then what it does.
    for (const Command& c : Commands()) {
        std::string control = std::string("  ") + c.Control;
        // Pads to column 50, but keeps at least two spaces after a longer control: a length of 49
        // becomes 51.
        control.resize(std::max<size_t>(control.size() + 2, 50), ' ');
        help += control + c.Action + "\n";
    }
    return help;
}

} // namespace zelk
