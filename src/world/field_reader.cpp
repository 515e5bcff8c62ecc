/*
 * Turns the lines of a data file into typed values and remembers the first fault. Each read takes
 * its line from NextLine, which hands out nothing once error_ is set, so later reads return false,
 * leave their outputs alone and cannot replace the first message. A caller may therefore check
 * once at the end, but must check earlier where a value decides how many lines follow.
 */
#include "world/field_reader.h"

#include "world/text_values.h"

#include <cfloat>
#include <cmath>

namespace zelk {

std::string ReadError::Message() const {
    if (Line == 0) return File + ": " + Problem;
    return File + ", line " + std::to_string(Line) + ": " + Problem;
}

// The pointer returned is to current_, so the text it shows lasts only until the next read.
const std::string* FieldReader::NextLine(std::string_view what) {
    if (error_) return nullptr;
    auto line = lines_.Next();
    if (!line) {
        error_ = ReadError{file_, lines_.LineCount() + 1,
                           "the file ends here, but " + std::string(what) +
                               " should follow (the file is shorter than its counts call for)"};
        return nullptr;
    }
    current_ = std::move(*line);
    return &current_;
}

// Returns false in every case, so a read can end with "return Fail(...)"; a fault already kept is
// not overwritten.
bool FieldReader::Fail(std::string problem) {
    if (!error_) error_ = ReadError{file_, lines_.LineNumber(), std::move(problem)};
    return false;
}

bool FieldReader::FailAt(size_t line, std::string problem) {
    if (!error_) error_ = ReadError{file_, line, std::move(problem)};
    return false;
}

// Quotes at most 40 characters of the line, so a damaged file cannot flood the message.
bool FieldReader::Malformed(std::string_view what, std::string_view line,
                            std::string_view expected) {
    return Fail(std::string(what) + " reads \"" + std::string(line.substr(0, 40)) +
                (line.size() > 40 ? "..." : "") + "\", which is not " + std::string(expected));
}

bool FieldReader::Skip(std::string_view what) {
    return NextLine(what) != nullptr;
}

bool FieldReader::Text(std::string& out, std::string_view what) {
    const std::string* line = NextLine(what);
    if (!line) return false;
    out = *line;
    return true;
}

bool FieldReader::Int(Integer& out, std::string_view what) {
    const std::string* line = NextLine(what);
    if (!line) return false;
    auto value = IntegerPart16(NumericValue(*line));
    if (!value) return Malformed(what, *line, "a whole number from -32768 to 32767");
    out = *value;
    return true;
}

bool FieldReader::Int(Long& out, std::string_view what) {
    const std::string* line = NextLine(what);
    if (!line) return false;
    auto value = IntegerPart32(NumericValue(*line));
    if (!value) return Malformed(what, *line, "a whole number that fits 32 bits");
    out = *value;
    return true;
}

namespace {

bool FitsSingle(double v) {
    // Refuses NaN and infinity as well as numbers too large for a Single, and has to run before
    // the narrowing cast.
    return std::isfinite(v) && std::fabs(v) <= FLT_MAX;
}

} // namespace

bool FieldReader::IntAsSingle(Single& out, std::string_view what) {
    const std::string* line = NextLine(what);
    if (!line) return false;
    // Rounds toward minus infinity, so -2.5 becomes -3. A Single holds whole numbers exactly only
    // up to 16777216; 16777217 would be stored as 16777216.
    double value = std::floor(NumericValue(*line));
    if (!FitsSingle(value)) return Malformed(what, *line, "a number in the range of a Single");
    out = static_cast<Single>(value);
    return true;
}

bool FieldReader::Real(Single& out, std::string_view what) {
    const std::string* line = NextLine(what);
    if (!line) return false;
    double value = NumericValue(*line);
    if (!FitsSingle(value)) return Malformed(what, *line, "a number in the range of a Single");
    out = static_cast<Single>(value);
    return true;
}

bool FieldReader::Flag(bool& out, std::string_view what) {
    const std::string* line = NextLine(what);
    if (!line) return false;
    // The comparison is exact, so "#true#" reads as false and is not reported as a fault.
    out = *line == "#TRUE#";
    return true;
}

bool FieldReader::Count(Integer& out, int capacity, std::string_view what) {
    Integer value = 0;
    if (!Int(value, what)) return false;
    // The value is checked in a local, so `out` never receives a count beyond the table: with a
    // capacity of 20, a 21 fails and `out` keeps its old value.
    if (value < 0 || value > capacity)
        return Fail(std::string(what) + " is " + std::to_string(value) +
                    ", but it must be from 0 to " + std::to_string(capacity));
    out = value;
    return true;
}

} // namespace zelk
