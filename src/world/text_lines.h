#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// Splits text into lines as the game's data files are read: a carriage return ends a line
// and a line feed right after it is skipped. Text after the last carriage return is a last
// line when it is not empty.
std::vector<std::string> SplitLines(std::string_view text);

// A data file read line by line, counting lines from 1 for error messages.
class TextLines {
  public:
    explicit TextLines(std::string_view text) : lines_(SplitLines(text)) {}
    // The next line, or nullopt at the end of the file.
    std::optional<std::string> Next();
    // Number of the line Next() returned last (0 before the first).
    size_t LineNumber() const { return next_; }
    size_t LineCount() const { return lines_.size(); }
    bool AtEnd() const { return next_ >= lines_.size(); }

  private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

} // namespace zelk
