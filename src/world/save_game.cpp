/*
 * Turns the running battle into text of one value per line, and such text back into a battle.
 * SaveGameText and ParseSavedGame walk the same layout tables in the same order, so a change to
 * one side's sequence must be matched on the other. Parsing fills a separate SavedGame and checks
 * it, leaving the world untouched. StartSavedGame then clears the map, loads the level's own files
 * and lets ApplySavedGame lay the saved records over them; that order matters, because loading
 * fills the same tables.
 */
#include "world/save_game.h"

#include "world/clear_map.h"
#include "world/level_loading.h"
#include "world/map_size.h"
#include "world/world_invariants.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <variant>

namespace zelk {

namespace {

// The record layouts, shared by the writer and the reader so that the two cannot drift apart.
// `Slots` is the table a field points into (0: not a slot reference).
using ElementField =
    std::variant<bool ElementRecord::*, Integer ElementRecord::*, Long ElementRecord::*,
                 ElementPhase ElementRecord::*, ExplosionKind ElementRecord::*,
                 AttackStyle ElementRecord::*, SelectionPulse ElementRecord::*>;
// One line of an element record: the name used in messages, the member to read or write, and the
// slot limit if it refers to a table. The limit is tested for Integer members alone.
struct ElementLine {
    const char* Name;
    ElementField Field;
    int Slots = 0;
};
using ER = ElementRecord;
// The order of the entries is the file format: each element takes 42 lines in this sequence, so
// moving, adding or removing an entry makes existing saves unreadable or misread. The names also
// have to match those ElementRecordFault reports, since FieldLine looks a field up by name.
const std::array<ElementLine, 42> kElementLayout = {{
    {"Fighting", &ER::Fighting},
    {"AttackFrame", &ER::AttackFrame},
    {"MeleeTarget", &ER::MeleeTarget, kMaxElements},
    {"AttackKind", &ER::AttackKind},
    {"MeleeStone", &ER::MeleeStone, kMaxManastones},
    {"RangedStone", &ER::RangedStone, kMaxManastones},
    {"MeleeCitadel", &ER::MeleeCitadel},
    {"X", &ER::X},
    {"Y", &ER::Y},
    {"RangedCitadel", &ER::RangedCitadel},
    {"AnimFrame", &ER::AnimFrame},
    {"Defence", &ER::Defence},
    {"Dead", &ER::Dead},
    {"Vanished", &ER::Vanished},
    {"ElType", &ER::ElType},
    {"Evasion", &ER::Evasion},
    {"ExplX", &ER::ExplX},
    {"ExplY", &ER::ExplY},
    {"ExplFrame", &ER::ExplFrame},
    {"ExplKind", &ER::ExplKind},
    {"ExplTimer", &ER::ExplTimer},
    {"SelectFrame", &ER::SelectFrame},
    {"RangedHit", &ER::RangedHit},
    {"Life", &ER::Life},
    {"MaxDefence", &ER::MaxDefence},
    {"MaxLife", &ER::MaxLife},
    {"Range", &ER::Range},
    {"MeleeBlow", &ER::MeleeBlow},
    {"AnimPhase", &ER::AnimPhase},
    {"OldX", &ER::OldX},
    {"OldY", &ER::OldY},
    {"KeepTarget", &ER::KeepTarget},
    {"ProjectileSpent", &ER::ProjectileSpent},
    {"SndRising", &ER::SndRising},
    {"SndMelee", &ER::SndMelee},
    {"SndRanged", &ER::SndRanged},
    {"SndDestroyed", &ER::SndDestroyed},
    {"ProjX", &ER::ProjX},
    {"ProjY", &ER::ProjY},
    {"RangedTarget", &ER::RangedTarget, kMaxElements},
    {"Selected", &ER::Selected},
    {"SelectAnim", &ER::SelectAnim},
}};

using StoneField = std::variant<bool ManastoneRecord::*, Integer ManastoneRecord::*,
                                Single ManastoneRecord::*, StonePresence ManastoneRecord::*>;
// Like ElementLine but without a slot limit; the ranges of a stone's values are left to
// StoneRecordFault.
struct StoneLine {
    const char* Name;
    StoneField Field;
};
using MR = ManastoneRecord;
// Each manastone takes 14 lines in exactly this order, under the same constraints as the element
// layout.
const std::array<StoneLine, 14> kStoneLayout = {{
    {"Building", &MR::Building},
    {"Progress", &MR::Progress},
    {"X", &MR::X},
    {"Y", &MR::Y},
    {"BuildFrame", &MR::BuildFrame},
    {"AttackNoticed", &MR::AttackNoticed},
    {"Life", &MR::Life},
    {"DefenceFactor", &MR::DefenceFactor},
    {"MaxLife", &MR::MaxLife},
    {"Owner", &MR::Owner},
    {"SndPlaced", &MR::SndPlaced},
    {"SndBuilt", &MR::SndBuilt},
    {"SndDestroyed", &MR::SndDestroyed},
    {"Standing", &MR::Standing},
}};

// Must equal the number of planning lines SaveGameText writes between the inventory and the mana:
// 3 flags, the set-up passes, 2 fixed flags, the frame counter, 1 fixed flag, 6 flags, the attack
// stone, 4 rectangle edges, the staging flag and the force count make 21.
constexpr int kPlanningLines = 21;

// Collects the file in memory. The overloads of Value choose the text form from the field's type,
// which lets one generic lambda write members of every type in a layout.
class SaveWriter {
  public:
    void Line(std::string_view s) {
        text_ += s;
        text_ += "\r\n";
    }
    void Value(bool v) { Line(v ? "#TRUE#" : "#FALSE#"); }
    void Value(Integer v) { Line(std::to_string(v)); }
    void Value(Long v) { Line(std::to_string(v)); }
    void Value(Single v) { Line(SingleText(v)); }
    // A coded field as the number it stores.
    template <class E>
    requires std::is_enum_v<E>
    void Value(E v) { Value(Stored(v)); }
    // Moves the text out, so this is the last call on a writer.
    std::string Take() { return std::move(text_); }

  private:
    std::string text_;
};

// Reads the typed line of a field.
bool ReadValue(FieldReader& in, bool& v, const std::string& what) {
    return in.Flag(v, what);
}
// These overloads mirror SaveWriter::Value: the member's type decides how its line is parsed, and
// a false result means the reader has recorded the failure.
bool ReadValue(FieldReader& in, Integer& v, const std::string& what) {
    return in.Int(v, what);
}
bool ReadValue(FieldReader& in, Long& v, const std::string& what) {
    return in.Int(v, what);
}
bool ReadValue(FieldReader& in, Single& v, const std::string& what) {
    return in.Real(v, what);
}
// A coded field takes any number of its stored type, as the plain field did.
template <class E>
requires std::is_enum_v<E>
bool ReadValue(FieldReader& in, E& v, const std::string& what) {
    // The number goes into a temporary first, so a failed read leaves v as it was. Whether the
    // value is a known enumerator is not decided here but by the record check that follows.
    std::underlying_type_t<E> stored{};
    if (!ReadValue(in, stored, what)) return false;
    v = static_cast<E>(stored);
    return true;
}

// The line of a record's field, the record's first field being on line `first`.
template <class Layout> size_t FieldLine(const Layout& layout, size_t first, const char* field) {
    for (size_t k = 0; k < layout.size(); ++k)
        if (std::string_view(layout[k].Name) == field) return first + k;
    // A name the layout does not hold is reported at the record's first line.
    return first;
}

bool ReadElement(FieldReader& in, ElementRecord& e, const SpriteSizes& sizes,
                 const std::string& whose, int slot) {
    // Taken before any field is read, while the reader still stands on the line before the record.
    const size_t first = in.LineNumber() + 1;
    for (const ElementLine& line : kElementLayout) {
        std::string what =
            std::string(line.Name) + " of " + whose + " element " + std::to_string(slot);
        // The lambda is compiled once for each member type in the variant, and line.Field selects
        // the one to run. Its result stops the loop at the first bad line.
        bool ok = std::visit(
            [&](auto member) {
                if (!ReadValue(in, e.*member, what)) return false;
                // The slot test has to be compiled for Integer members only, as the other types
                // include enums that cannot be compared with a number or assigned to v.
                if constexpr (std::is_same_v<decltype(member), Integer ElementRecord::*>) {
                    Integer v = e.*member;
                    // Zero passes and so does the last slot of the table; a layout entry with
                    // Slots 0 skips the test.
                    if (line.Slots && (v < 0 || v > line.Slots))
                        return in.Fail(what + " is " + std::to_string(v) +
                                       ", but it must be a slot from 0 to " +
                                       std::to_string(line.Slots));
                }
                return true;
            },
            line.Field);
        if (!ok) return false;
    }
    // The record is judged once it is complete, because a check such as the position on the map
    // needs the element's type and picture size as well. The reader is past the record by then, so
    // FailAt points back to the line of the faulty field.
    if (auto fault = ElementRecordFault(e, sizes))
        return in.FailAt(FieldLine(kElementLayout, first, fault->Field),
                         std::string(fault->Field) + ": " + whose + " element " +
                             std::to_string(slot) + " " + fault->Problem);
    return true;
}

// Works as ReadElement does: all 14 fields first, then the check of the whole record, reported at
// the line of the field at fault.
bool ReadStone(FieldReader& in, ManastoneRecord& s, int slot) {
    const size_t first = in.LineNumber() + 1;
    for (const StoneLine& line : kStoneLayout) {
        std::string what = std::string(line.Name) + " of manastone " + std::to_string(slot);
        if (!std::visit([&](auto member) { return ReadValue(in, s.*member, what); }, line.Field))
            return false;
    }
    if (auto fault = StoneRecordFault(s))
        return in.FailAt(FieldLine(kStoneLayout, first, fault->Field),
                         std::string(fault->Field) + ": manastone " + std::to_string(slot) + " " +
                             fault->Problem);
    return true;
}

// The range tests come first because arc and level index the tables that follow. Both file names
// must be present, since loading the position needs the level file and the unit file.
bool ValidPosition(const CampaignState& c, Integer arc, Integer level) {
    return arc >= kOpeningArc && arc <= kEvilArc && level >= 1 && level <= kLevelTableSize &&
           !c.LevelFiles[arc][level].empty() && !c.UnitFiles[arc][level].empty();
}

} // namespace

// Given no format or precision, std::to_chars writes the shortest text that restores the value,
// and it ignores the locale, so the decimal sign is a point on every system.
std::string SingleText(Single value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // "0.25" becomes ".25" and "-0.5" becomes "-.5", while a plain "0" has no point and stays
    // whole.
    if (text.starts_with("0."))
        text.erase(0, 1);
    else if (text.starts_with("-0."))
        text.erase(1, 1);
    return text;
}

std::string SaveGameText(const Form1& f) {
    SaveWriter out;
    out.Value(f.CampaignLevel);
    out.Value(f.CampaignArc);
    out.Value(f.Alignment);
    out.Value(f.oLifeCarry);
    out.Value(f.oDeathCarry);
    out.Value(f.ManastonesDestroyed);
    out.Value(f.TimeElapsed);
    out.Value(f.SelectionActive);
    out.Value(f.oGroupSelected);
    // The player's table comes first, then the computer's. Each starts with its count, which tells
    // the reader how many records follow: 3 elements take 1 + 3 * 42 = 127 lines.
    for (int side : {kPlayerSide, kComputerSide}) {
        const ElementTable& table = side == kPlayerSide ? f.oElements : f.eElements;
        Integer count = side == kPlayerSide ? f.oElementCount : f.eElementCount;
        out.Value(count);
        // Slots are numbered from 1, and those above the count are not written.
        for (int i = 1; i <= count; ++i)
            for (const ElementLine& line : kElementLayout)
                std::visit([&](auto member) { out.Value(table[i].*member); }, line.Field);
    }
    out.Value(f.ManastoneCount);
    for (int i = 1; i <= f.ManastoneCount; ++i)
        for (const StoneLine& line : kStoneLayout)
            std::visit([&](auto member) { out.Value(f.Manastones[i].*member); }, line.Field);
    // Each column is written whole, empty slots included, so no count is needed: all types of a
    // side come before all its counts.
    for (const auto* column : {&f.oInvType, &f.oInvCount, &f.eInvType, &f.eInvCount})
        for (Integer v : *column)
            out.Value(v);
    out.Value(f.InvFirst);
    out.Value(f.InvLast);

    // The opponent's plans: written for the layout's sake, never read back.
    for (bool v : {f.eDefenceReady, f.eStonesGuarded, f.eCitadelGuarded})
        out.Value(v);
    out.Value(f.eSetUpPasses);
    // This flag, the next one and the one after AiFrameCounter are constant, but their lines count
    // towards kPlanningLines.
    out.Value(false);
    out.Value(false);
    out.Value(f.AiFrameCounter);
    out.Value(false);
    for (bool v : {f.eManaLow, f.eCitadelAttackNoticed, f.eDefending, f.eAttacking,
                   f.eBuildingForce, f.eTargetChosen})
        out.Value(v);
    out.Value(f.eAttackStone);
    // The edges go out as top, bottom, left, right, which is not the order of Rect's own members.
    for (Long v :
         {f.eStagingRect.Top, f.eStagingRect.Bottom, f.eStagingRect.Left, f.eStagingRect.Right})
        out.Value(v);
    out.Value(f.eStagingFound);
    out.Value(f.eAttackForceCount);

    // Written with their fractions, although ParseSavedGame rounds them down on reading.
    for (Single v : {f.oMana, f.oManaRate, f.eMana, f.eManaRate})
        out.Value(v);
    // The corner is enough, because the view's size is fixed and ApplySavedGame works out the
    // other two edges.
    out.Value(f.ViewRect.Left);
    out.Value(f.ViewRect.Top);
    return out.Take();
}

std::optional<ReadError> ParseSavedGame(std::string_view text, std::string_view fileName,
                                        const Form1& world, SavedGame& g) {
    const CampaignState& campaign = world;
    FieldReader in(text, std::string(fileName));
    in.Int(g.CampaignLevel, "the campaign level");
    in.Int(g.CampaignArc, "the campaign arc");
    // The position is tested only if both numbers were read. It is needed early, as StartSavedGame
    // later loads the level by it.
    if (!in.Failed() && !ValidPosition(campaign, g.CampaignArc, g.CampaignLevel))
        in.Fail("arc " + std::to_string(g.CampaignArc) + ", level " +
                std::to_string(g.CampaignLevel) + " is no level of the campaign");
    in.Int(g.Alignment, "the alignment");
    in.Int(g.oLifeCarry, "the Life carried over");
    in.Int(g.oDeathCarry, "the Death carried over");
    in.Int(g.ManastonesDestroyed, "the number of manastones destroyed");
    in.Int(g.TimeElapsed, "the time elapsed");
    // The two selection flags are not restored, but their lines must be passed over to keep the
    // following fields in step.
    in.Skip("the selection flag");
    in.Skip("the group selection flag");
    for (int side : {kPlayerSide, kComputerSide}) {
        const char* whose = side == kPlayerSide ? "own" : "opponent";
        Integer& count = side == kPlayerSide ? g.oElementCount : g.eElementCount;
        ElementTable& table = side == kPlayerSide ? g.oElements : g.eElements;
        // The count is checked against the table before it bounds the loop, and a failure returns
        // at once so that no slot beyond the table is touched.
        if (!in.Count(count, kMaxElements, std::string("the number of ") + whose + " elements"))
            return in.Error();
        for (int i = 1; i <= count; ++i)
            if (!ReadElement(in, table[i], world, whose, i)) return in.Error();
    }
    if (!in.Count(g.ManastoneCount, kMaxManastones, "the number of manastones")) return in.Error();
    for (int i = 1; i <= g.ManastoneCount; ++i)
        if (!ReadStone(in, g.Manastones[i], i)) return in.Error();
    // The order of this list has to follow the columns in SaveGameText; the references let each
    // number land directly in g.
    struct {
        std::array<Integer, kInventorySlots>& column;
        const char* name;
    } columns[] = {{g.oInvType, "own inventory type"},
                   {g.oInvCount, "own inventory count"},
                   {g.eInvType, "opponent inventory type"},
                   {g.eInvCount, "opponent inventory count"}};
    for (auto& c : columns)
        for (int i = 0; i < kInventorySlots; ++i)
            in.Int(c.column[i], std::string(c.name) + " " + std::to_string(i));
    // The strip shows slots InvFirst..InvFirst + 3 and InvLast is InvFirst + 4, at most 9.
    constexpr int kLastFirst = 9 - 4;
    // Each test runs only if the one before succeeded. A first slot of 3 demands a last slot of 7,
    // and the highest first slot, 5, gives 9.
    if (in.Count(g.InvFirst, kLastFirst, "the first inventory slot shown") &&
        in.Int(g.InvLast, "the last inventory slot shown") && g.InvLast != g.InvFirst + 4)
        in.Fail("the last inventory slot shown is " + std::to_string(g.InvLast) +
                ", but it must be the first plus 4");
    // Skipping one line too many or too few would make the mana be read from the wrong lines.
    for (int i = 1; i <= kPlanningLines; ++i)
        in.Skip("line " + std::to_string(i) + " of the opponent's plans");
    struct {
        Single& value;
        const char* name;
    } mana[] = {{g.oMana, "own mana"},
                {g.oManaRate, "own mana rate"},
                {g.eMana, "opponent mana"},
                {g.eManaRate, "opponent mana rate"}};
    // A saved mana of 99.75 comes back as 99 and a rate of 1.5 as 1, so saving and loading drops
    // the fraction.
    for (auto& m : mana)
        if (in.Real(m.value, m.name)) m.value = std::floor(m.value);
    // The view lies on the map, as the battle keeps it.
    auto viewEdge = [&](Long& edge, Long most, const char* name) {
        // Both limits are allowed, so the view may touch the map's edge but not pass it.
        if (in.Int(edge, name) && (edge < 0 || edge > most))
            in.Fail(std::string(name) + " is " + std::to_string(edge) +
                    ", but the view lies on the map: it must be from 0 to " + std::to_string(most));
    };
    viewEdge(g.ViewLeft, kViewLeftMax, "the view's left edge");
    viewEdge(g.ViewTop, kViewTopMax, "the view's top edge");
    // Plain reads above go unchecked because the reader keeps their failure for this result. When
    // it holds an error, g may be only partly filled and must not be applied.
    return in.Error();
}

// Nothing is checked here: the counts index fixed tables, so g has to come from a parse that
// succeeded.
void ApplySavedGame(Form1& f, const SavedGame& g) {
    f.CampaignLevel = g.CampaignLevel;
    f.CampaignArc = g.CampaignArc;
    f.Alignment = g.Alignment;
    f.oLifeCarry = g.oLifeCarry;
    f.oDeathCarry = g.oDeathCarry;
    f.ManastonesDestroyed = g.ManastonesDestroyed;
    f.TimeElapsed = g.TimeElapsed;
    // The saved tables replace the level's start tables whole: a slot the level's unit file
    // filled beyond the saved count (a save of a level whose files have changed since, say)
    // is emptied, so the counts agree with the tables.
    f.oElementCount = g.oElementCount;
    // With a saved count of 3, slots 1 to 3 are copied and slot 4 onwards is cleared.
    for (int i = 1; i <= kMaxElements; ++i) {
        if (i <= g.oElementCount)
            f.oElements[i] = g.oElements[i];
        else
            ClearElement(f.oElements[i], true);
    }
    f.eElementCount = g.eElementCount;
    for (int i = 1; i <= kMaxElements; ++i) {
        if (i <= g.eElementCount)
            f.eElements[i] = g.eElements[i];
        else
            ClearElement(f.eElements[i], false);
    }
    f.ManastoneCount = g.ManastoneCount;
    for (int i = 1; i <= kMaxManastones; ++i) {
        if (i <= g.ManastoneCount)
            f.Manastones[i] = g.Manastones[i];
        else
            ClearManastone(f.Manastones[i]);
    }
    // The inventory columns are whole arrays, so copying them also replaces the slots that are
    // empty in the save.
    f.oInvType = g.oInvType;
    f.oInvCount = g.oInvCount;
    f.eInvType = g.eInvType;
    f.eInvCount = g.eInvCount;
    f.InvFirst = g.InvFirst;
    f.InvLast = g.InvLast;
    f.oMana = g.oMana;
    f.oManaRate = g.oManaRate;
    f.eMana = g.eMana;
    f.eManaRate = g.eManaRate;
    // A corner at 200, 100 gives a right edge of 1000 and a bottom edge of 700.
    f.ViewRect = Rect{g.ViewLeft, g.ViewTop, g.ViewLeft + kViewWidth, g.ViewTop + kViewHeight};
}

void StartSavedGame(Form1& f, DataSource& data, const SavedGame& game) {
    ClearMap(f, data, false);
    // LoadCurrentLevel finds its files through these two fields, so they are set ahead of
    // ApplySavedGame, which sets them again with the rest.
    f.CampaignLevel = game.CampaignLevel;
    f.CampaignArc = game.CampaignArc;
    LoadCurrentLevel(f, data);
    f.LevelTuneRequest = true; // the level's tune, started with the battle
    f.StartBattle = true;
    // Has to follow the level load, which would otherwise put the starting units over the saved
    // ones. What the save does not hold, such as citadels and objectives, stays as the level set
    // it.
    ApplySavedGame(f, game);
    f.BattleJoined = true;
    // The powers themselves are not in the save. Current value and maximum both start from the
    // carried amount that ApplySavedGame has just restored, so a carry of 40 gives 40 of 40.
    f.oLifePower = f.oLifeMax = f.oLifeCarry;
    f.oDeathPower = f.oDeathMax = f.oDeathCarry;
}

} // namespace zelk
