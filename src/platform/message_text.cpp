/*
 * Fills lines greedily in a single pass: each turn of the loop takes either a line break or one
 * word with the spaces before it, and lineStart tells how much of the current output line is used.
 */
#include "platform/message_text.h"

namespace zelk {

std::string WrapText(std::string_view text, size_t width) {
    std::string out;
    size_t lineStart = 0; // where the current output line begins in `out`
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            out += '\n';
            lineStart = out.size();
            ++i;
            continue;
        }
        // The next word and the spaces before it.
        size_t spaces = i;
        while (spaces < text.size() && text[spaces] == ' ')
            ++spaces;
        size_t end = spaces;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n')
            ++end;
        std::string_view word = text.substr(spaces, end - spaces);
        size_t lineLength = out.size() - lineStart;
        // The spaces count towards the width but are dropped at a break. With width 10, "hello
        // world" needs 5 + 1 + 5 = 11, so "world" opens the next line.
        if (lineLength > 0 && lineLength + (spaces - i) + word.size() > width) {
            out += '\n';
            lineStart = out.size();
        } else {
            out.append(text.substr(i, spaces - i));
        }
        while (word.size() > width) {
            out.append(word.substr(0, width));
            out += '\n';
            lineStart = out.size();
            word.remove_prefix(width);
        }
        out.append(word);
        i = end;
    }
    return out;
}

} // namespace zelk
