/*
 * Reads the two text files of a level into the game, the level file for its rules and briefing,
 * the unit file for what stands on the map. The lines carry no field names, so the order of the
 * calls is the layout, and a read moved or dropped would shift the values after it. Most results
 * are ignored because FieldReader fails each read after the first fault; they are tested where a
 * value sizes a loop or sets another field. Fields read before a fault keep their new values.
 */
#include "world/level_files.h"

#include "world/element_catalogue.h"

#include <string>

namespace zelk {

namespace {

std::string Numbered(std::string_view what, int n) {
    return std::string(what) + " " + std::to_string(n);
}

} // namespace

std::optional<ReadError> ReadLevelText(Form1& f, std::string_view text, std::string_view fileName) {
    FieldReader in(text, std::string(fileName));
    in.Text(f.LevelTitle, "the level title");
    in.Text(f.MapFile, "the map picture");
    // The file has no line for the cap: the starting mana serves as both, so 500 gives mana 500
    // and cap 500. The copy waits for a good read, or the cap would take over an old mana value.
    if (in.IntAsSingle(f.oMana, "the player's starting mana")) f.oManaCap = f.oMana;
    if (in.IntAsSingle(f.eMana, "the opponent's starting mana")) f.eManaCap = f.eMana;
    in.Int(f.eStoneGoal, "the opponent's manastone goal");
    in.Int(f.eDefenceStrength, "the opponent's defence strength");
    in.Real(f.oManaRate, "the player's mana rate");
    in.Real(f.eManaRate, "the opponent's mana rate");
    for (int i = 0; i < 10; ++i)
        in.Int(f.eInvType[i], Numbered("the opponent's inventory type", i));
    // The ten types come first and the ten counts after them, so the count of a slot stands ten
    // lines below its type.
    for (int i = 0; i < 10; ++i)
        in.Int(f.eInvCount[i], Numbered("the opponent's inventory count", i));
    in.Int(f.oFireStock, "the Fire stock");
    in.Int(f.oWaterStock, "the Water stock");
    in.Int(f.oEarthStock, "the Earth stock");
    in.Int(f.MusicTrack, "the music track");
    in.Int(f.ObjCitadel, "the citadel objective");
    in.Int(f.ObjStones, "the manastone objective");
    in.Int(f.StonesToDestroy, "the number of manastones to destroy");
    in.Int(f.ObjTimeLimit, "the time limit objective");
    in.Int(f.TimeLimit, "the time limit");
    Integer lines = 0;
    // The count is bounded before the loop because it indexes BriefingLines. Entries past it keep
    // their earlier text, so BriefingLineCount marks where the valid ones end.
    if (in.Count(lines, kMaxBriefingLines, "the number of briefing lines")) {
        f.BriefingLineCount = lines;
        for (int i = 1; i <= lines; ++i)
            in.Text(f.BriefingLines[i], Numbered("briefing line", i));
    }
    return in.Error();
}

std::optional<ReadError> ReadUnitText(Form1& f, std::string_view text, std::string_view fileName) {
    FieldReader in(text, std::string(fileName));
    in.Skip("the player's citadel heading");
    in.Int(f.oCitadelX, "the player's citadel x");
    in.Int(f.oCitadelY, "the player's citadel y");
    in.Int(f.oCitadelLife, "the player's citadel life");
    // Success here also means that the citadel lines above were read, since an earlier fault would
    // have failed this read too.
    if (in.Int(f.oCitadelMaxLife, "the player's citadel full life")) f.oCitadelFrame = 1;
    in.Skip("the enemy citadel heading");
    in.Int(f.eCitadelX, "the enemy citadel x");
    in.Int(f.eCitadelY, "the enemy citadel y");
    in.Int(f.eCitadelLife, "the enemy citadel life");
    in.Int(f.eCitadelMaxLife, "the enemy citadel full life");
    if (in.Real(f.eCitadelDefenceFactor, "the enemy citadel's guard factor")) f.eCitadelFrame = 1;

    in.Skip("the manastone heading");
    Integer stones = 0;
    // A bad count must end the reading here: it would index past the table, and the place of the
    // elements after the manastones depends on it.
    if (!in.Count(stones, kMaxManastones, "the number of manastones")) return in.Error();
    f.ManastoneCount = stones;
    in.Skip("the line after the manastone count");
    // Each manastone takes six lines, so three of them take 18.
    for (int i = 1; i <= stones; ++i) {
        ManastoneRecord& s = f.Manastones[i];
        std::string n = Numbered("of manastone", i);
        in.Int(s.X, "the x " + n);
        in.Int(s.Y, "the y " + n);
        in.Int(s.Life, "the life " + n);
        in.Int(s.MaxLife, "the full life " + n);
        in.Int(s.Owner, "the owner " + n);
        // Starts at 0 so that a failed read still leaves a definite number to convert.
        Integer standing = 0;
        in.Int(standing, "the standing flag " + n);
        s.Standing = static_cast<StonePresence>(standing);
    }

    // Both sides use the same layout, the player's block first, so the order of this list is part
    // of the file format.
    for (int side : {kPlayerSide, kComputerSide}) {
        const char* whose = side == kPlayerSide ? "the player's" : "the opponent's";
        in.Skip(std::string("the heading of ") + whose + " elements");
        Integer count = 0;
        if (!in.Count(count, kMaxElements, std::string("the number of ") + whose + " elements"))
            return in.Error();
        f.ElementCount(side) = count;
        in.Skip(std::string("the line after the number of ") + whose + " elements");
        ElementTable& table = f.Elements(side);
        for (int i = 1; i <= count; ++i) {
            ElementRecord& e = table[i];
            std::string n = std::string(" of ") + whose + " element " + std::to_string(i);
            in.Int(e.X, "the x" + n);
            in.Int(e.Y, "the y" + n);
            in.Int(e.Defence, "the defence" + n);
            in.Int(e.MaxDefence, "the full defence" + n);
            in.Int(e.ElType, "the type" + n);
            in.Int(e.Life, "the life" + n);
            in.Int(e.MaxLife, "the full life" + n);
            in.Int(e.Evasion, "the evasion" + n);
            in.Skip("the last line" + n);
            // Checked for each element, because CompleteUnitFileElement looks up the catalogue by
            // ElType and must not work on a half-read record. An element takes nine lines: eight
            // values and the one skipped.
            if (in.Failed()) return in.Error();
            CompleteUnitFileElement(e);
        }
    }
    in.Skip("the heading of the start view");
    in.Int(f.StartViewX, "the start view x");
    in.Int(f.StartViewY, "the start view y");
    return in.Error();
}

} // namespace zelk
