#pragma once
#include "world/text_lines.h"
#include "world/types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// Why a data file could not be read: the file, the line (1-based; 0 for the file as a whole)
// and what is wrong there.
struct ReadError {
    std::string File;
    size_t Line = 0;
    std::string Problem;

    // "<file>, line <n>: <problem>", for the player and the log.
    std::string Message() const;
};

// Reads the typed lines of a data file in sequence. The first fault is kept and every later
// read fails at once, so a reader can go through its layout and look at Failed() at the end
// or at any point where a value decides what comes next.
class FieldReader {
  public:
    FieldReader(std::string_view text, std::string file) : lines_(text), file_(std::move(file)) {}

    // Each call reads one line; `what` names the value for the error message.
    bool Skip(std::string_view what);
    bool Text(std::string& out, std::string_view what);
    // The numeric value rounded down; fails when it does not fit the type.
    bool Int(Integer& out, std::string_view what);
    bool Int(Long& out, std::string_view what);
    // The numeric value rounded down, kept as a Single.
    bool IntAsSingle(Single& out, std::string_view what);
    // The numeric value with its fraction.
    bool Real(Single& out, std::string_view what);
    // True exactly when the line is "#TRUE#".
    bool Flag(bool& out, std::string_view what);
    // A record count: a whole number from 0 to `capacity`.
    bool Count(Integer& out, int capacity, std::string_view what);

    // Fails at the line just read (for checks a layout makes on a value it has read).
    bool Fail(std::string problem);
    // Fails at an earlier line of the file (for checks a layout makes on a whole record).
    bool FailAt(size_t line, std::string problem);

    bool Failed() const { return error_.has_value(); }
    const std::optional<ReadError>& Error() const { return error_; }
    size_t LineNumber() const { return lines_.LineNumber(); }

  private:
    const std::string* NextLine(std::string_view what);
    bool Malformed(std::string_view what, std::string_view line, std::string_view expected);

    TextLines lines_;
    std::string file_;
    std::string current_;
    std::optional<ReadError> error_;
};

} // namespace zelk
