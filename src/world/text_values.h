#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// The numeric value of a text line: blanks, tabs and line feeds are skipped wherever they
// stand; the longest leading number is taken (optional sign, digits, optional decimal point
// and digits, optional exponent; "&H" reads hexadecimal and "&O" octal); no number gives 0.
double NumericValue(std::string_view line);

// The integer part of a value, rounded down; nullopt when it does not fit the type.
std::optional<int16_t> IntegerPart16(double value);
std::optional<int32_t> IntegerPart32(double value);

// nearest(v): rounds to the nearest whole number, halves to the even neighbour.
double Nearest(double value);

// Numbers shown on screen: plain ("42", "-5") and the sign-position form (" 42", "-5").
std::string PlainNumber(int64_t value);
std::string SignedNumber(int64_t value);

} // namespace zelk
