/*
 * Names a level's message script and checks it block by block before storing it. The check runs on
 * a local list of lines, and the entries are written only once the whole script has passed, so a
 * refused script leaves them as they were.
 */
#include "world/message_script.h"

#include "world/text_lines.h"
#include "world/text_values.h"

#include <cmath>

namespace zelk {

std::string MessageScriptFile(Integer arc, Integer level) {
    return "messages_" + std::to_string(arc) + "_" + std::to_string(level) + ".txt";
}

std::optional<ReadError> ReadMessageScript(std::string_view text, std::string_view fileName,
                                           MessageEntries& out) {
    std::vector<std::string> lines = SplitLines(text);
    auto fail = [&](size_t line, std::string problem) {
        return ReadError{std::string(fileName), line, std::move(problem)};
    };
    if (lines.size() > kMessageScriptEntries)
        return fail(kMessageScriptEntries + 1,
                    "the script goes on past entry " + std::to_string(kMessageScriptEntries) +
                        ", the most a script holds (it has " + std::to_string(lines.size()) + ")");
    // Walk the blocks as the message box will show them.
    size_t step = 1;
    while (step <= lines.size() && !lines[step - 1].empty()) {
        size_t countLine = step + 1;
        // A step on the last line has no count line and is taken as 0 lines. The count stays a
        // double until its range is checked, so a huge number is refused before any conversion.
        double count =
            countLine <= lines.size() ? std::floor(NumericValue(lines[countLine - 1])) : 0;
        if (count < 0) return fail(countLine, "the block's line count is negative");
        if (count > kShownMessageLines)
            return fail(countLine, "the block's line count reads \"" +
                                       lines[countLine - 1].substr(0, 20) +
                                       "\"; the message box shows at most " +
                                       std::to_string(kShownMessageLines) + " lines");
        // With step 1 and a count of 3, the count is entry 2, the text entries 3 to 5 and the next
        // step entry 6.
        step = countLine + 1 + static_cast<size_t>(count);
    }
    out.fill(std::string());
    for (size_t i = 0; i < lines.size(); ++i)
        out[i + 1] = std::move(lines[i]);
    return std::nullopt;
}

} // namespace zelk
