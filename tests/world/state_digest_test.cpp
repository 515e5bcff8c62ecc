/*
 * Checks that the text digest of a Form1 leaves out no field and shows a change where it was made.
 * Field counts worked out at compile time are compared with the counts the digest reports, so a
 * field added to a state without its digest line fails the first test. The other tests split
 * digests into lines: names must not repeat, and each sample change must give exactly the lines
 * listed for it.
 */
#include "world/state_digest.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <utility>

using namespace zelk;

namespace {

std::vector<std::string> Lines(const std::string& digest) {
    std::vector<std::string> lines;
    std::istringstream in(digest);
    // getline drops the line end, and a line end at the very end of the digest adds no empty line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines of `after` that `before` does not have, in order.
std::vector<std::string> Changed(const std::string& before, const std::string& after) {
    std::vector<std::string> a = Lines(before), changed;
    // Lines are looked up whole and wherever they stand, so a line that only moved is not
    // reported, and neither is one that vanished.
    std::set<std::string> old(a.begin(), a.end());
    for (const std::string& line : Lines(after))
        if (!old.count(line)) changed.push_back(line);
    return changed;
}

// Converts to any field type, so that T{AnyField{}...} compiles exactly when the braces hold
// no more initializers than T has fields.
struct AnyField {
    // It needs no body, because it is used only inside requires expressions, which are not
    // evaluated.
    template <class T> operator T() const;
};

// The number of fields of an aggregate whose fields all take an empty initializer.
template <class T, class... Fields> constexpr int FieldCount() {
    // Tries one initializer more than has fitted so far and stops at the first that does not fit.
    // With two fields, one and two fit and three does not, so the answer is 2.
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return FieldCount<T, Fields..., AnyField>();
    else
        return static_cast<int>(sizeof...(Fields));
}

// The same for one with a field that must be initialized explicitly (the random generator):
// the most initializers, up to N, that the braces take.
template <class T, size_t... I> constexpr bool Takes(std::index_sequence<I...>) {
    // The index is thrown away and serves only to repeat AnyField: indices 0, 1 and 2 give three
    // initializers.
    return requires {
        T{(void(I), AnyField{})...};
    };
}
template <class T, int N> constexpr int FieldCountUpTo() {
    // Counts down from N, because lists too short to reach the explicit field do not compile and
    // counting up would stop at them. N must not be below the true count, or the answer comes out
    // too low.
    if constexpr (N == 0 || Takes<T>(std::make_index_sequence<N>{}))
        return N;
    else
        return FieldCountUpTo<T, N - 1>();
}

TEST(StateDigest, WritesEveryFieldOfEveryState) {
    // A field added to a state is missing from the digest until it gets its line there.
    std::map<std::string, int> digested = StateDigestFieldCounts();
    // The last two entries are records held inside the states, so the check on Form1 below takes
    // them off and adds the generator: 16 - 2 + 1 = 15, well under its limit of 30.
    std::map<std::string, int> declared = {
        {"WorldState", FieldCount<WorldState>()},
        {"SettingsState", FieldCount<SettingsState>()},
        {"TimerState", FieldCount<TimerState>()},
        {"LoopState", FieldCount<LoopState>()},
        {"CampaignState", FieldCount<CampaignState>()},
        {"LevelState", FieldCount<LevelState>()},
        {"ScreensState", FieldCount<ScreensState>()},
        {"InterfaceState", FieldCount<InterfaceState>()},
        {"OpponentState", FieldCount<OpponentState>()},
        {"InputState", FieldCount<InputState>()},
        {"CommandState", FieldCount<CommandState>()},
        {"MusicRequests", FieldCount<MusicRequests>()},
        {"SpriteSizes", FieldCount<SpriteSizes>()},
        {"PlayerAidsState", FieldCount<PlayerAidsState>()},
        {"ElementRecord", FieldCount<ElementRecord>()},
        {"ManastoneRecord", FieldCount<ManastoneRecord>()},
    };
    EXPECT_EQ(digested, declared);
    // Form1 itself adds only the random generator to its states.
    EXPECT_EQ((FieldCountUpTo<Form1, 30>()), static_cast<int>(declared.size()) - 2 + 1);
}

TEST(StateDigest, EveryFieldHasALineOfItsOwn) {
    auto f = std::make_unique<Form1>();
    std::set<std::string> names;
    for (const std::string& line : Lines(StateDigest(*f))) {
        size_t eq = line.find(" = ");
        ASSERT_NE(eq, std::string::npos) << line;
        // The insert fails on a name already seen, which would leave a reader unable to tell which
        // field a line belongs to.
        EXPECT_TRUE(names.insert(line.substr(0, eq)).second) << "twice: " << line;
    }
}

TEST(StateDigest, AChangeShowsAsTheLinesOfTheFieldsChanged) {
    struct {
        const char* name;
        std::function<void(Form1&)> change;
        // These stand in the digest's order. A list that grows gives its new size as well as the
        // added item, as eAttackForce does.
        std::vector<std::string> lines;
    } cases[] = {
        {"element record", [](Form1& f) { f.oElements[3].Life = 40; }, {"oElements[3].Life = 40"}},
        {"last computer element",
         [](Form1& f) { f.eElements[kMaxElements].Dead = true; },
         {"eElements[30].Dead = true"}},
        {"manastone",
         [](Form1& f) { f.Manastones[100].Progress = 12.5f; },
         {"Manastones[100].Progress = 12.5"}},
        {"mana", [](Form1& f) { f.eMana = 0.1f; }, {"eMana = 0.1"}},
        {"count and flag",
         [](Form1& f) {
             f.oElementCount = 2;
             f.BattleJoined = true;
         },
         {"oElementCount = 2", "BattleJoined = true"}},
        {"text", [](Form1& f) { f.LevelTitle = "A \"B\""; }, {"LevelTitle = \"A \\\"B\\\"\""}},
        {"level table",
         [](Form1& f) { f.UnitFiles[3][20] = "x.txt"; },
         {"UnitFiles[3][20] = \"x.txt\""}},
        {"timer", [](Form1& f) { f.tmMusic.Enabled = true; }, {"tmMusic.Enabled = true"}},
        {"mouse",
         [](Form1& f) { f.MouseState.rgbButtons[1] = 128; },
         {"MouseState.rgbButtons[1] = 128"}},
        {"key", [](Form1& f) { f.KeyState[200] = 1; }, {"KeyState[200] = 1"}},
        {"rectangle",
         [](Form1& f) {
             f.ViewRect = Rect{1, 2, 801, 602};
         },
         {"ViewRect = 1 2 801 602"}},
        {"picture size",
         [](Form1& f) {
             f.ElementSize[2] = Rect{0, 0, 30, 40};
         },
         {"ElementSize[2] = 0 0 30 40"}},
        {"attack force",
         [](Form1& f) { f.eAttackForce = {7}; },
         {"eAttackForce.size = 1", "eAttackForce[0] = 7"}},
        {"epilogue",
         [](Form1& f) { f.EpilogueLines[30] = "End."; },
         {"EpilogueLines[30] = \"End.\""}},
        {"screens", [](Form1& f) { f.BriefingScroll = -300; }, {"BriefingScroll = -300"}},
    };
    auto base = std::make_unique<Form1>();
    const std::string before = StateDigest(*base);
    for (auto& c : cases) {
        // A fresh copy for each case keeps earlier changes out of the comparison.
        auto f = std::make_unique<Form1>(*base);
        c.change(*f);
        // Comparing two worlds with == has to notice the change as well, not just the digest.
        EXPECT_NE(*f, *base) << c.name;
        EXPECT_EQ(Changed(before, StateDigest(*f)), c.lines) << c.name;
    }
}

TEST(StateDigest, TheRandomGeneratorIsPartOfTheState) {
    auto a = std::make_unique<Form1>();
    a->Rng.Seed(5);
    auto b = std::make_unique<Form1>(*a);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(StateDigest(*a), StateDigest(*b));
    // Only the copy draws a number, so the generators part while the rest stays equal.
    b->Rng.Next();
    EXPECT_NE(*a, *b);
    std::vector<std::string> changed = Changed(StateDigest(*a), StateDigest(*b));
    ASSERT_EQ(changed.size(), 1u);
    // Only the line's name is fixed here, so the way the generator's state is written may change.
    EXPECT_TRUE(changed[0].starts_with("Rng = ")) << changed[0];
}

} // namespace
