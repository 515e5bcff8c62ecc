/*
 * Reads numbers leniently from text and turns numbers back into text. NumericValue takes the
 * longest usable start of a line and gives 0 when there is none; the IntegerPart functions then
 * round down and refuse what does not fit.
 */
#include "world/text_values.h"

#include <cmath>
#include <cstdlib>

namespace zelk {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Larger than either radix in use, so RadixValue stops at this character.
    return 99;
}

double RadixValue(std::string_view s, int radix) {
    double value = 0;
    for (char c : s) {
        int d = DigitValue(c);
        if (d >= radix) break;
        value = value * radix + d;
    }
    return value;
}

} // namespace

double NumericValue(std::string_view line) {
    std::string s;
    s.reserve(line.size());
    for (char c : line) {
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    }
    if (s.size() >= 2 && s[0] == '&') {
        // "&H1F" gives 1 * 16 + 15 = 31.
        if (s[1] == 'H' || s[1] == 'h') return RadixValue(std::string_view(s).substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o') return RadixValue(std::string_view(s).substr(2), 8);
        return 0;
    }
    // Find the longest prefix of the form [sign] digits [. digits] [exponent].
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0) return 0;
    std::string number = s.substr(0, i);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expStart = j;
        while (j < s.size() && IsDigit(s[j]))
            ++j;
        // strtod does not know the exponent letter D, so it becomes e: "1.5D2" gives 150. Without
        // exponent digits the letter is ignored, and "2E" gives 2.
        if (j > expStart) number += 'e' + s.substr(i + 1, j - i - 1);
    }
    return std::strtod(number.c_str(), nullptr);
}

std::optional<int16_t> IntegerPart16(double value) {
    double v = std::floor(value);
    // The negated test also refuses NaN, which fails both comparisons. 32767.9 passes as 32767,
    // and -0.5 gives -1.
    if (!(v >= INT16_MIN && v <= INT16_MAX)) return std::nullopt;
    return static_cast<int16_t>(v);
}

std::optional<int32_t> IntegerPart32(double value) {
    double v = std::floor(value);
    if (!(v >= INT32_MIN && v <= INT32_MAX)) return std::nullopt;
    return static_cast<int32_t>(v);
}

double Nearest(double value) {
    // In the default rounding mode ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return std::nearbyint(value);
}

std::string PlainNumber(int64_t value) {
    return std::to_string(value);
}

std::string SignedNumber(int64_t value) {
    std::string text = std::to_string(value);
    // The blank stands where a minus would: " 5" beside "-5".
    if (value >= 0) text.insert(text.begin(), ' ');
    return text;
}

} // namespace zelk
