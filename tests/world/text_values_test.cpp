/*
 * Checks how numbers are read from loosely written text, brought down to 16 or 32 bits, rounded
 * and written back as text. The reading cases form a table run through one parameterised test; the
 * other tests call their functions directly.
 */
#include "world/text_values.h"

#include <gtest/gtest.h>

using namespace zelk;

struct ValueCase {
    const char* line;
    double value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in ValueCase's own
// namespace; without it a case is printed as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class NumericValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumericValueTest, ReadsTheLongestLeadingNumber) {
    EXPECT_DOUBLE_EQ(NumericValue(GetParam().line), GetParam().value)
        << '"' << GetParam().line << '"';
}

// Blanks, tabs and line feeds are skipped even between digits, and an exponent without digits is
// dropped: "1e+" gives 1. Octal stops at the first digit it cannot hold, so "&O19" gives 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, NumericValueTest,
    ::testing::Values(ValueCase{"42", 42}, ValueCase{" 1", 1}, ValueCase{"1.0", 1},
                      ValueCase{"1x", 1}, ValueCase{"1 0", 10}, ValueCase{"1\t2\n3", 123},
                      ValueCase{"-1", -1}, ValueCase{"+7", 7}, ValueCase{"- 5", -5},
                      ValueCase{"true", 0}, ValueCase{"", 0}, ValueCase{"-", 0}, ValueCase{".", 0},
                      ValueCase{".25", 0.25}, ValueCase{"2500.9", 2500.9}, ValueCase{"5.", 5},
                      ValueCase{"1.5.3", 1.5}, ValueCase{"1e3", 1000}, ValueCase{"2.5E-1", 0.25},
                      ValueCase{"1d2", 100}, ValueCase{"1e", 1}, ValueCase{"1e+", 1},
                      ValueCase{"3e x", 3}, ValueCase{"&H1F", 31}, ValueCase{"&hff", 255},
                      ValueCase{"&O17", 15}, ValueCase{"&O19", 1}, ValueCase{"&X1", 0},
                      ValueCase{"12abc34", 12}, ValueCase{"--1", 0}));

// The range applies to the rounded value, so 32767.9 becomes 32767 and fits.
TEST(IntegerPart, RoundsDownAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(IntegerPart16(2500.9), 2500);
    EXPECT_EQ(IntegerPart16(-0.5), -1);
    EXPECT_EQ(IntegerPart16(32767.9), 32767);
    EXPECT_EQ(IntegerPart16(-32768), -32768);
    EXPECT_EQ(IntegerPart16(32768), std::nullopt);
    EXPECT_EQ(IntegerPart16(-32769), std::nullopt);
    EXPECT_EQ(IntegerPart16(1e300 * 10), std::nullopt);
    EXPECT_EQ(IntegerPart32(70000.2), 70000);
    EXPECT_EQ(IntegerPart32(3e9), std::nullopt);
}

TEST(Nearest, HalvesGoToTheEvenNeighbour) {
    struct {
        double in, out;
    } cases[] = {{55.5, 56}, {56.5, 56},  {-2.5, -2},  {-3.5, -4}, {0.5, 0},
                 {1.5, 2},   {55.56, 56}, {2.4999, 2}, {-0.6, -1}};
    for (auto c : cases)
        EXPECT_EQ(Nearest(c.in), c.out) << c.in;
}

TEST(NumberForms, PlainAndSignPosition) {
    EXPECT_EQ(PlainNumber(42), "42");
    EXPECT_EQ(PlainNumber(-5), "-5");
    EXPECT_EQ(PlainNumber(0), "0");
    // A number that is not negative gets a space where -5 has its minus.
    EXPECT_EQ(SignedNumber(42), " 42");
    EXPECT_EQ(SignedNumber(0), " 0");
    EXPECT_EQ(SignedNumber(-5), "-5");
}
