/*
 * Measures a battle by comparing each frame of the world with a copy of the one before.
 * BattleWatch::Begin takes the first copy, Frame adds the differences to the statistics and renews
 * the copy, and Finish names the outcome and hands the result over. BattleStatsText turns that
 * into one line of key=value pairs which ParseBattleStats reads back, so the two must change
 * together; BattleStatsReport words the same numbers for a person.
 */
#include "world/battle_stats.h"

#include "world/element_catalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace zelk {

namespace {

// Compares the two tables slot by slot, from slot 1. A slot standing with the same type in both
// frames adds nothing.
void CountElements(const ElementTable& was, const ElementTable& now, SideStats& side) {
    for (int i = 1; i <= kMaxElements; ++i) {
        const ElementRecord &a = was[static_cast<size_t>(i)], &b = now[static_cast<size_t>(i)];
        bool stood = Standing(a), stands = Standing(b);
        // A slot taken over by another type in one frame counts as a loss and a summoning.
        if (stood && (!stands || a.ElType != b.ElType))
            ++side.Lost[static_cast<size_t>(std::clamp<Integer>(a.ElType, 0, 11))];
        // The clamp keeps the index inside the twelve counters: a type of 14 would be counted
        // under 11.
        if (stands && (!stood || a.ElType != b.ElType))
            ++side.Summoned[static_cast<size_t>(std::clamp<Integer>(b.ElType, 0, 11))];
    }
}

// Sees only the net change of a frame: from 50 to 47 is 3 spent, while 5 gathered and 2 spent
// between two frames show as 3 gathered.
void CountMana(Single was, Single now, SideStats& side) {
    if (now > was) side.ManaGathered += now - was;
    if (now < was) side.ManaSpent += was - now;
}

// Writes name:count pairs joined by commas and leaves out types with a count of zero; with nothing
// to list the word "none" stands in.
std::string Counts(const std::array<int, 12>& counts) {
    std::string text;
    for (int t = 1; t <= kElementTypeCount; ++t) {
        if (!counts[static_cast<size_t>(t)]) continue;
        if (!text.empty()) text += ",";
        text += std::string(kElementCatalogue[static_cast<size_t>(t)].Name) + ":" +
                std::to_string(counts[static_cast<size_t>(t)]);
    }
    return text.empty() ? "none" : text;
}

// The reverse of Counts. On false the counts may be partly filled, so the caller must drop them.
bool ReadCounts(std::string_view text, std::array<int, 12>& counts) {
    counts = {};
    if (text == "none") return true;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        // Without a comma this was the last item, and emptying the text ends the loop.
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        size_t colon = item.find(':');
        if (colon == std::string_view::npos) return false;
        int n = 0;
        std::string_view number = item.substr(colon + 1);
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        // The whole rest must be a number that is not negative: "3x", "-1" and an empty count are
        // refused.
        if (ec != std::errc() || end != number.data() + number.size() || n < 0) return false;
        // Types start at 1, so 0 still means that no name in the catalogue matched.
        int type = 0;
        for (int t = 1; t <= kElementTypeCount; ++t)
            if (kElementCatalogue[static_cast<size_t>(t)].Name == item.substr(0, colon)) type = t;
        if (!type) return false;
        counts[static_cast<size_t>(type)] = n;
    }
    return true;
}

int Total(const std::array<int, 12>& counts) {
    int n = 0;
    for (int c : counts)
        n += c;
    return n;
}

} // namespace

void BattleWatch::Begin(const Form1& f, uint32_t now) {
    active_ = true;
    start_ = now;
    stats_ = BattleStats();
    stats_.Arc = f.CampaignArc;
    stats_.Level = f.CampaignLevel;
    // The lowest life starts at the full starting value, so that Frame only ever has to lower it.
    stats_.Own.CitadelLowest = stats_.Own.CitadelStart = f.oCitadelLife;
    stats_.Enemy.CitadelLowest = stats_.Enemy.CitadelStart = f.eCitadelLife;
    own_ = f.oElements;
    enemy_ = f.eElements;
    stones_ = f.Manastones;
    ownMana_ = f.oMana;
    enemyMana_ = f.eMana;
}

void BattleWatch::Frame(const Form1& f, uint32_t now) {
    if (!active_) return;
    ++stats_.Frames;
    // Unsigned subtraction stays right when the clock wraps: a start of 4294967290 and a now of 10
    // give 16.
    stats_.Millis = now - start_;
    CountElements(own_, f.oElements, stats_.Own);
    CountElements(enemy_, f.eElements, stats_.Enemy);
    CountMana(ownMana_, f.oMana, stats_.Own);
    CountMana(enemyMana_, f.eMana, stats_.Enemy);
    for (int i = 1; i <= kMaxManastones; ++i) {
        const ManastoneRecord &was = stones_[static_cast<size_t>(i)],
                              &is = f.Manastones[static_cast<size_t>(i)];
        SideStats* owner = is.Owner == kPlayerSide     ? &stats_.Own
                           : is.Owner == kComputerSide ? &stats_.Enemy
                                                       : nullptr;
        // A stone counts as built in the frame where its building ends with it standing, for the
        // side that owns it then.
        if (owner && was.Building && !is.Building && is.Standing == StonePresence::Standing)
            ++owner->StonesBuilt;
        // A loss goes to the owner in the earlier frame, whatever the new record says about the
        // owner.
        if (was.Standing == StonePresence::Standing && is.Standing != StonePresence::Standing) {
            if (was.Owner == kPlayerSide) ++stats_.Own.StonesLost;
            if (was.Owner == kComputerSide) ++stats_.Enemy.StonesLost;
        }
    }
    // A fallen citadel's life may go below 0: it counts as 0.
    stats_.Own.CitadelLowest = std::max(0, std::min<int>(stats_.Own.CitadelLowest, f.oCitadelLife));
    stats_.Enemy.CitadelLowest =
        std::max(0, std::min<int>(stats_.Enemy.CitadelLowest, f.eCitadelLife));
    // The copies are renewed last, because all the comparisons above need the earlier frame.
    own_ = f.oElements;
    enemy_ = f.eElements;
    stones_ = f.Manastones;
    ownMana_ = f.oMana;
    enemyMana_ = f.eMana;
}

BattleStats BattleWatch::Finish(std::string outcome) {
    // Frame ignores calls from here until the next Begin; the statistics stay readable through
    // Stats.
    active_ = false;
    stats_.Outcome = std::move(outcome);
    return stats_;
}

// Writes 5 general pairs and 8 for each side, 21 in all, the number ParseBattleStats demands. The
// outcome must not contain a blank, since the parser splits there. Mana is rounded down, 12.7 to
// 12, so fractions do not survive the way through the text.
std::string BattleStatsText(const BattleStats& s) {
    std::ostringstream out;
    auto side = [&](const char* prefix, const SideStats& d) {
        out << " " << prefix << "summoned=" << Counts(d.Summoned) << " " << prefix
            << "lost=" << Counts(d.Lost) << " " << prefix
            << "mana-gathered=" << static_cast<long>(std::floor(d.ManaGathered)) << " " << prefix
            << "mana-spent=" << static_cast<long>(std::floor(d.ManaSpent)) << " " << prefix
            << "stones-built=" << d.StonesBuilt << " " << prefix << "stones-lost=" << d.StonesLost
            << " " << prefix << "citadel-lowest=" << d.CitadelLowest << " " << prefix
            << "citadel-start=" << d.CitadelStart;
    };
    out << "arc=" << s.Arc << " level=" << s.Level << " outcome=" << s.Outcome
        << " frames=" << s.Frames << " millis=" << s.Millis;
    side("", s.Own);
    side("enemy-", s.Enemy);
    return out.str();
}

// Accepts the pairs in any order. An item without "=", an unknown key or a malformed value makes
// the whole text invalid.
std::optional<BattleStats> ParseBattleStats(std::string_view text) {
    BattleStats s;
    int seen = 0;
    while (!text.empty()) {
        size_t blank = text.find(' ');
        std::string_view item = text.substr(0, blank);
        text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
        size_t eq = item.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
        SideStats* side = &s.Own;
        // The prefix picks the side and is cut off, so both sides share the key names below. The
        // general keys also check the side, which is why "enemy-arc" is refused.
        if (key.substr(0, 6) == "enemy-") {
            side = &s.Enemy;
            key.remove_prefix(6);
        }
        // Works for each of the integer types used below and demands that the whole value is
        // consumed: "12a" fails, as does a number too large for its type.
        auto number = [&](auto& out) {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
            return ec == std::errc() && end == value.data() + value.size();
        };
        // Mana is read as a whole number, the way it is written, and then stored as a double.
        long mana = 0;
        bool ok = true;
        if (key == "arc" && side == &s.Own)
            ok = number(s.Arc);
        else if (key == "level" && side == &s.Own)
            ok = number(s.Level);
        else if (key == "outcome" && side == &s.Own)
            s.Outcome = std::string(value);
        else if (key == "frames" && side == &s.Own)
            ok = number(s.Frames);
        else if (key == "millis" && side == &s.Own)
            ok = number(s.Millis);
        else if (key == "summoned")
            ok = ReadCounts(value, side->Summoned);
        else if (key == "lost")
            ok = ReadCounts(value, side->Lost);
        else if (key == "mana-gathered")
            ok = number(mana), side->ManaGathered = mana;
        else if (key == "mana-spent")
            ok = number(mana), side->ManaSpent = mana;
        else if (key == "stones-built")
            ok = number(side->StonesBuilt);
        else if (key == "stones-lost")
            ok = number(side->StonesLost);
        else if (key == "citadel-lowest")
            ok = number(side->CitadelLowest);
        else if (key == "citadel-start")
            ok = number(side->CitadelStart);
        else
            ok = false;
        if (!ok) return std::nullopt;
        ++seen;
    }
    // 5 general pairs plus 2 * 8 for the sides; a text cut short fails here.
    if (seen != 21) return std::nullopt;
    return s;
}

std::string BattleStatsReport(const BattleStats& s) {
    std::ostringstream out;
    const uint32_t seconds = s.Millis / 1000;
    // 125000 milliseconds are 125 seconds, shown as 2:05; the extra "0" pads seconds below ten.
    out << "Arc " << s.Arc << ", level " << s.Level << ": " << s.Outcome << " after "
        << seconds / 60 << ":" << (seconds % 60 < 10 ? "0" : "") << seconds % 60 << " (" << s.Frames
        << " frames)\n";
    // The stones a side destroyed are not counted separately: the figure is the other side's
    // number of lost stones.
    auto side = [&](const char* who, const SideStats& d, const SideStats& other) {
        out << "  " << who << ": summoned " << Total(d.Summoned) << " (" << Counts(d.Summoned)
            << "), lost " << Total(d.Lost) << " (" << Counts(d.Lost) << ")\n"
            << "    mana gathered " << static_cast<long>(std::floor(d.ManaGathered)) << ", spent "
            << static_cast<long>(std::floor(d.ManaSpent)) << "; stones built " << d.StonesBuilt
            << ", lost " << d.StonesLost << ", destroyed of the other side " << other.StonesLost
            << "; citadel's lowest life " << d.CitadelLowest << " of " << d.CitadelStart << "\n";
    };
    side("You", s.Own, s.Enemy);
    side("The opponent", s.Enemy, s.Own);
    return out.str();
}

} // namespace zelk
