/*
 * Checks the generator's contract through its public calls: a seed fixes the sequence, draws stay
 * in [0, 1), Between includes both its ends, and the state can be reseeded, copied and compared.
 */
#include "core/random.h"

#include <gtest/gtest.h>
#include <set>

using namespace zelk;

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        double x = a.Next();
        EXPECT_EQ(x, b.Next());
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, ValuesLieInTheHalfOpenUnitInterval) {
    Random r(7);
    for (int i = 0; i < 100000; ++i) {
        double x = r.Next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
}

TEST(Random, BetweenCoversBothEndsAndNothingElse) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i)
        seen.insert(r.Between(1, 99));
    // The set is ordered, so begin and rbegin are the extremes; with 99 distinct values between 1
    // and 99, no integer of the range can be missing.
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 99);
    EXPECT_EQ(seen.size(), 99u);
    EXPECT_EQ(r.Between(5, 5), 5);
}

TEST(Random, ReseedingRestartsTheSequence) {
    Random r(9);
    double first = r.Next();
    r.Next();
    r.Seed(9);
    EXPECT_EQ(r.Next(), first);
}

TEST(Random, ACopyComparesEqualUntilOneOfThemDraws) {
    Random a(3);
    a.Next();
    Random b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Fingerprint(), b.Fingerprint());
    EXPECT_EQ(a.Next(), b.Next());
    a.Next();
    EXPECT_NE(a, b);
    EXPECT_NE(a.Fingerprint(), b.Fingerprint());
}
