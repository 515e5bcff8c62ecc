// zelkman TEMPLATE OUT VERSION: writes the manual page OUT from the roff TEMPLATE, its
// "@OPTIONS@" line replaced by the option table that --help reads too, its "@CONTROLS@" line
// by the game's list of commands that F1 shows over the battle, and "@VERSION@" by VERSION.
#include "interface/command_list.h"
#include "shell/option_table.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Text for roff: backslashes and hyphens escaped, and a line never starts with a control
// character.
std::string Roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string OptionsSection() {
    std::string roff;
    for (const zelk::OptionSection& section : zelk::OptionSections()) {
        if (!section.Heading.empty()) {
            std::string heading(section.Heading);
            if (heading.back() == ':') heading.pop_back();
            roff += ".SS " + Roff(heading) + "\n";
        }
        for (const zelk::OptionHelp& option : section.Options) {
            roff += ".TP\n";
            if (option.Argument.empty())
                roff += ".B " + Roff(option.Name) + "\n";
            else
                roff += ".BI \"" + Roff(option.Name) + " \" " + Roff(option.Argument) + "\n";
            roff += Roff(option.Text) + "\n";
            if (!option.Lines.empty()) {
                roff += ".RS\n.nf\n";
                for (const std::string& line : option.Lines)
                    roff += Roff(line) + "\n";
                roff += ".fi\n.RE\n";
            }
            // .IP without a tag goes on at the option's indentation.
            if (!option.After.empty()) roff += ".IP\n" + Roff(option.After) + "\n";
        }
    }
    return roff;
}

// A tagged paragraph for each command: the control in bold, then what it does.
std::string ControlsSection() {
    std::string roff;
    for (const zelk::Command& command : zelk::Commands())
        roff += ".TP\n.B " + Roff(command.Control) + "\n" + Roff(command.Action) + "\n";
    return roff;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zelkman TEMPLATE OUT VERSION\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "zelkman: %s cannot be read\n", argv[1]);
        return 1;
    }
    std::ostringstream page;
    for (std::string line; std::getline(in, line);) {
        if (line == "@OPTIONS@") {
            page << OptionsSection();
            continue;
        }
        if (line == "@CONTROLS@") {
            page << ControlsSection();
            continue;
        }
        for (size_t at; (at = line.find("@VERSION@")) != std::string::npos;)
            line.replace(at, 9, argv[3]);
        page << line << '\n';
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page.str();
    if (!out.flush()) {
        std::fprintf(stderr, "zelkman: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
