/*
 * Turns the game state into text, one line per value, and counts the fields written. Each state
 * has a writer function that passes its members one by one to a Field overload of a shared Digest,
 * and each overload ends in Line or calls Field again for its parts. StateDigest runs the writers
 * in turn over one Form1 and returns the text; StateDigestFieldCounts runs the same writers over
 * default values and keeps just the counts, so both follow one list of fields. A new state needs a
 * writer, a call in StateDigest and an entry in StateDigestFieldCounts.
 */
#include "world/state_digest.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace zelk {

namespace {

// Writes the lines of one state. Each Field overload renders one value type; tables and
// records recurse with the name of the slot or the field appended.
class Digest {
  public:
    // Grows through Line alone. StateDigest returns it; the counting functions drop it and read
    // the counters.
    std::string Text;
    int Counted = 0;      // fields written by the state functions below
    int RecordFields = 0; // fields of the last record written

    // The overloads are chosen by the exact type of the member, so a flag reads "true" where an
    // Integer reads "1". Changing a member's type can therefore change its line even when its
    // value stays the same.
    void Field(std::string_view name, bool v) { Line(name, v ? "true" : "false"); }
    void Field(std::string_view name, int16_t v) { Line(name, std::to_string(v)); }
    void Field(std::string_view name, int32_t v) { Line(name, std::to_string(v)); }
    // to_string promotes the byte to int, so 65 is written as "65" and not as the character "A".
    void Field(std::string_view name, uint8_t v) { Line(name, std::to_string(v)); }
    void Field(std::string_view name, uint32_t v) { Line(name, std::to_string(v)); }
    void Field(std::string_view name, uint64_t v) { Line(name, std::to_string(v)); }
    void Field(std::string_view name, float v) {
        // The shortest text that reads back to the same value.
        char buffer[32];
        // to_chars writes no terminating zero, so the length comes from result.ptr. The shortest
        // form of a float fits well within 32 characters. Minus zero gives "-0", so it differs
        // from zero here although == finds the two equal.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        Line(name, std::string_view(buffer, result.ptr - buffer));
    }
    // Scoped enums don't convert to a number by themselves; Stored gives the underlying integer,
    // which then picks its own overload. AttackStyle::Ranged is written as "2". A number that
    // names no enumerator is written just as well.
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E v) { Field(name, Stored(v)); }
    // A quote or backslash inside the text gets a backslash before it, so the closing quote can be
    // told from one in the text: a"b becomes "a\"b". An empty text gives two quotes.
    void Field(std::string_view name, const std::string& v) {
        std::string quoted = "\"";
        for (char c : v) {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        Line(name, quoted + "\"");
    }
    // All four edges share one line, in the order Left, Top, Right, Bottom, so a moved rectangle
    // shows as a single changed line.
    void Field(std::string_view name, const Rect& r) {
        Line(name, std::to_string(r.Left) + " " + std::to_string(r.Top) + " " +
                       std::to_string(r.Right) + " " + std::to_string(r.Bottom));
    }
    // One Timer gives three lines. They go through Field and not ZELK_FIELD, so they leave Counted
    // alone and the timer counts as the one member that holds it.
    void Field(std::string_view name, const Timer& t) {
        Field(Join(name, "Interval"), t.Interval);
        Field(Join(name, "Enabled"), t.Enabled);
        Field(Join(name, "NextDue"), t.NextDue);
    }
    // Counts like a Timer: the parts add lines, but no fields.
    void Field(std::string_view name, const MouseDeviceState& m) {
        Field(Join(name, "lX"), m.lX);
        Field(Join(name, "lY"), m.lY);
        Field(Join(name, "lZ"), m.lZ);
        Field(Join(name, "rgbButtons"), m.rgbButtons);
    }
    // The two record overloads are defined further down because their bodies use ZELK_FIELD. They
    // are declared here with the others, so a table of records finds them like any other element
    // type.
    void Field(std::string_view name, const ElementRecord& e);
    void Field(std::string_view name, const ManastoneRecord& m);
    // Writes every slot from 0, including the unused slot 0 of the 1-based tables, so a stray
    // write there shows up too. The length is part of the type and needs no line.
    template <class T, size_t N> void Field(std::string_view name, const std::array<T, N>& a) {
        for (size_t i = 0; i < N; ++i)
            Field(Slot(name, i), a[i]);
    }
    // The size goes first because it varies at run time; without it an empty vector would leave no
    // trace in the text.
    template <class T> void Field(std::string_view name, const std::vector<T>& v) {
        Field(Join(name, "size"), static_cast<uint64_t>(v.size()));
        for (size_t i = 0; i < v.size(); ++i)
            Field(Slot(name, i), v[i]);
    }

  private:
    void Line(std::string_view name, std::string_view value) {
        Text.append(name).append(" = ").append(value).append("\n");
    }
    static std::string Join(std::string_view record, std::string_view field) {
        return std::string(record) + "." + std::string(field);
    }
    // Names build up from the outside in: Slot makes "oElements[3]", the record overload adds the
    // dot, and ZELK_FIELD adds "Life", which gives "oElements[3].Life".
    static std::string Slot(std::string_view table, size_t index) {
        return std::string(table) + "[" + std::to_string(index) + "]";
    }
};

// Writes one field under its own name and counts it.
#define ZELK_FIELD(owner, name) (d.Field(prefix + #name, (owner).name), ++d.Counted)

void Digest::Field(std::string_view name, const ElementRecord& e) {
    // ZELK_FIELD expects a Digest called d and a string called prefix in the scope around it; this
    // alias supplies the first. The macro also takes the text name from the member name, so
    // renaming a member changes its digest line.
    Digest& d = *this;
    // A record's fields count as the record's, not as the state's that holds it.
    const int outer = Counted;
    std::string prefix = std::string(name) + ".";
    ZELK_FIELD(e, Vanished);
    ZELK_FIELD(e, OldX);
    ZELK_FIELD(e, OldY);
    ZELK_FIELD(e, Fighting);
    ZELK_FIELD(e, AttackFrame);
    ZELK_FIELD(e, ProjectileSpent);
    ZELK_FIELD(e, KeepTarget);
    ZELK_FIELD(e, Dead);
    ZELK_FIELD(e, SndRising);
    ZELK_FIELD(e, SndMelee);
    ZELK_FIELD(e, SndRanged);
    ZELK_FIELD(e, SndDestroyed);
    ZELK_FIELD(e, Selected);
    ZELK_FIELD(e, SelectAnim);
    ZELK_FIELD(e, SelectFrame);
    ZELK_FIELD(e, AnimFrame);
    ZELK_FIELD(e, AttackKind);
    ZELK_FIELD(e, AnimPhase);
    ZELK_FIELD(e, ElType);
    ZELK_FIELD(e, Life);
    ZELK_FIELD(e, Defence);
    ZELK_FIELD(e, MaxLife);
    ZELK_FIELD(e, MaxDefence);
    ZELK_FIELD(e, Evasion);
    ZELK_FIELD(e, X);
    ZELK_FIELD(e, Y);
    ZELK_FIELD(e, MeleeTarget);
    ZELK_FIELD(e, RangedTarget);
    ZELK_FIELD(e, MeleeStone);
    ZELK_FIELD(e, RangedStone);
    ZELK_FIELD(e, MeleeCitadel);
    ZELK_FIELD(e, RangedCitadel);
    ZELK_FIELD(e, ProjX);
    ZELK_FIELD(e, ProjY);
    ZELK_FIELD(e, ExplX);
    ZELK_FIELD(e, ExplY);
    ZELK_FIELD(e, ExplFrame);
    ZELK_FIELD(e, ExplKind);
    ZELK_FIELD(e, ExplTimer);
    ZELK_FIELD(e, RangedHit);
    ZELK_FIELD(e, MeleeBlow);
    ZELK_FIELD(e, Range);
    // Must come before Counted is put back. When eElements is written, Counted stands at 2; an
    // element raises it to 44, RecordFields becomes 42, and Counted returns to 2 for the next
    // slot.
    RecordFields = Counted - outer;
    Counted = outer;
}

// Works as the element overload does, with 14 fields. A new member of the record needs its line
// here, at its place in the declaration.
void Digest::Field(std::string_view name, const ManastoneRecord& m) {
    Digest& d = *this;
    // A record's fields count as the record's, not as the state's that holds it.
    const int outer = Counted;
    std::string prefix = std::string(name) + ".";
    ZELK_FIELD(m, SndPlaced);
    ZELK_FIELD(m, SndBuilt);
    ZELK_FIELD(m, SndDestroyed);
    ZELK_FIELD(m, Building);
    ZELK_FIELD(m, BuildFrame);
    ZELK_FIELD(m, Standing);
    ZELK_FIELD(m, X);
    ZELK_FIELD(m, Y);
    ZELK_FIELD(m, Life);
    ZELK_FIELD(m, MaxLife);
    ZELK_FIELD(m, Owner);
    ZELK_FIELD(m, Progress);
    ZELK_FIELD(m, DefenceFactor);
    ZELK_FIELD(m, AttackNoticed);
    // Each record overwrites the count of the one before, so this is meant to be read right after
    // a single record, as CountRecord does.
    RecordFields = Counted - outer;
    Counted = outer;
}

// The prefix stays empty here and in the other state writers, so a line begins with the bare
// member name and nothing tells which state it came from.
void WorldFields(Digest& d, const WorldState& w) {
    std::string prefix;
    // Raises Counted by 1 but writes 31 slots of 42 lines, 1302 in all. The tables are written
    // whole, whatever their counts say, so values left in slots beyond the count also make two
    // digests differ.
    ZELK_FIELD(w, oElements);
    ZELK_FIELD(w, oElementCount);
    ZELK_FIELD(w, eElements);
    ZELK_FIELD(w, eElementCount);
    ZELK_FIELD(w, Manastones);
    ZELK_FIELD(w, ManastoneCount);
    ZELK_FIELD(w, oCitadelLife);
    ZELK_FIELD(w, eCitadelLife);
    ZELK_FIELD(w, oCitadelMaxLife);
    ZELK_FIELD(w, eCitadelMaxLife);
    ZELK_FIELD(w, oCitadelX);
    ZELK_FIELD(w, oCitadelY);
    ZELK_FIELD(w, eCitadelX);
    ZELK_FIELD(w, eCitadelY);
    ZELK_FIELD(w, oCitadelFrame);
    ZELK_FIELD(w, eCitadelFrame);
    ZELK_FIELD(w, oMana);
    ZELK_FIELD(w, oManaCap);
    ZELK_FIELD(w, oManaRate);
    ZELK_FIELD(w, eMana);
    ZELK_FIELD(w, eManaCap);
    ZELK_FIELD(w, eManaRate);
    ZELK_FIELD(w, oInvType);
    ZELK_FIELD(w, oInvCount);
    ZELK_FIELD(w, eInvType);
    ZELK_FIELD(w, eInvCount);
    ZELK_FIELD(w, oInvUsed);
    ZELK_FIELD(w, InvFirst);
    ZELK_FIELD(w, InvLast);
    ZELK_FIELD(w, oLifePower);
    ZELK_FIELD(w, oDeathPower);
    ZELK_FIELD(w, oLifeCarry);
    ZELK_FIELD(w, oDeathCarry);
    ZELK_FIELD(w, oLifeMax);
    ZELK_FIELD(w, oDeathMax);
    ZELK_FIELD(w, Alignment);
    ZELK_FIELD(w, oFireStock);
    ZELK_FIELD(w, oWaterStock);
    ZELK_FIELD(w, oEarthStock);
    ZELK_FIELD(w, oSelected);
    ZELK_FIELD(w, oGroup);
    ZELK_FIELD(w, oGroupSelected);
    ZELK_FIELD(w, SelectionActive);
    ZELK_FIELD(w, oSummonType);
    ZELK_FIELD(w, SummonPending);
    ZELK_FIELD(w, StonePending);
    ZELK_FIELD(w, oStonePlacing);
    ZELK_FIELD(w, oElementUnderCursor);
    ZELK_FIELD(w, eElementUnderCursor);
    ZELK_FIELD(w, StoneUnderCursor);
    ZELK_FIELD(w, OverOwnElement);
    ZELK_FIELD(w, OverEnemyElement);
    ZELK_FIELD(w, OverOwnBuilding);
    ZELK_FIELD(w, OverEnemyBuilding);
    ZELK_FIELD(w, OverOwnCitadel);
    ZELK_FIELD(w, OverEnemyCitadel);
    ZELK_FIELD(w, eTargetElement);
    ZELK_FIELD(w, eTargetStone);
    ZELK_FIELD(w, DragX);
    ZELK_FIELD(w, DragY);
    ZELK_FIELD(w, MiniMapDrag);
    ZELK_FIELD(w, ManastonesDestroyed);
    ZELK_FIELD(w, CitadelDestroyed);
    ZELK_FIELD(w, BattleJoined);
    ZELK_FIELD(w, EvadeRoll);
    ZELK_FIELD(w, LastDistance);
}

void SettingsFields(Digest& d, const SettingsState& s) {
    std::string prefix;
    ZELK_FIELD(s, OptIndicatorAlpha);
    ZELK_FIELD(s, OptExplosionAlpha);
    ZELK_FIELD(s, OptElementAlpha);
    ZELK_FIELD(s, OptCursorAlpha);
    ZELK_FIELD(s, OptCitadelGlow);
    ZELK_FIELD(s, OptionButtons);
    ZELK_FIELD(s, CinematicsOn);
}

// A member of type Timer fills three lines and still counts once.
void TimerFields(Digest& d, const TimerState& s) {
    std::string prefix;
    ZELK_FIELD(s, tmErrorDelay);
    ZELK_FIELD(s, tmMessages);
    ZELK_FIELD(s, tmTimeLimit);
    ZELK_FIELD(s, tmMusic);
    ZELK_FIELD(s, tmMStone);
    ZELK_FIELD(s, TimerClock);
}

// The Fps members are written like the rest, so two runs that differ in nothing but their
// frame-rate figures have different digests.
void LoopFields(Digest& d, const LoopState& s) {
    std::string prefix;
    ZELK_FIELD(s, LoopRunning);
    ZELK_FIELD(s, InitialLoad);
    ZELK_FIELD(s, MapViewOn);
    ZELK_FIELD(s, BattleOn);
    ZELK_FIELD(s, GameInProgress);
    ZELK_FIELD(s, MenuOn);
    ZELK_FIELD(s, BriefingOn);
    ZELK_FIELD(s, ElementScreenOn);
    ZELK_FIELD(s, EpilogueOn);
    ZELK_FIELD(s, CreditsOn);
    ZELK_FIELD(s, LevelWon);
    ZELK_FIELD(s, LevelLost);
    ZELK_FIELD(s, LoadLevelPending);
    ZELK_FIELD(s, StartBattle);
    ZELK_FIELD(s, PlayIntroCinematic);
    ZELK_FIELD(s, PlayVictoryCinematic);
    ZELK_FIELD(s, PlayDefeatCinematic);
    ZELK_FIELD(s, PlayGoodEndCinematic);
    ZELK_FIELD(s, PlayEvilEndCinematic);
    ZELK_FIELD(s, VideoPlaying);
    ZELK_FIELD(s, FilmShowing);
    ZELK_FIELD(s, FrameDelay);
    ZELK_FIELD(s, AiInterval);
    ZELK_FIELD(s, AiFrameCounter);
    ZELK_FIELD(s, FpsMark);
    ZELK_FIELD(s, FpsFrames);
    ZELK_FIELD(s, Fps);
    ZELK_FIELD(s, DebugOn);
    ZELK_FIELD(s, ShowFps);
    ZELK_FIELD(s, ShowMapCoords);
    ZELK_FIELD(s, ShadowsOn);
    ZELK_FIELD(s, ShiftHeld);
}

void CampaignFields(Digest& d, const CampaignState& c) {
    std::string prefix;
    ZELK_FIELD(c, CampaignArc);
    ZELK_FIELD(c, CampaignLevel);
    ZELK_FIELD(c, OpeningArcEnd);
    ZELK_FIELD(c, FinalArcEnd);
    // Written only away from Normal, so that the digests of the game as it was stay the same.
    if (c.Difficulty != DifficultyLevel::Normal)
        d.Field("Difficulty", static_cast<uint8_t>(c.Difficulty));
    // Counted even when no line is written. The count has to match the number of members in the
    // type, and it must not depend on which difficulty the counted state holds.
    ++d.Counted;
    ZELK_FIELD(c, LevelFiles);
    ZELK_FIELD(c, UnitFiles);
    ZELK_FIELD(c, ObjCitadel);
    ZELK_FIELD(c, ObjStones);
    ZELK_FIELD(c, StonesToDestroy);
    ZELK_FIELD(c, ObjTimeLimit);
    ZELK_FIELD(c, TimeLimit);
    ZELK_FIELD(c, TimeElapsed);
    ZELK_FIELD(c, EpilogueLines);
}

void LevelFields(Digest& d, const LevelState& l) {
    std::string prefix;
    ZELK_FIELD(l, LevelTitle);
    ZELK_FIELD(l, MapFile);
    ZELK_FIELD(l, MusicTrack);
    ZELK_FIELD(l, BriefingLineCount);
    ZELK_FIELD(l, BriefingLines);
    ZELK_FIELD(l, StartViewX);
    ZELK_FIELD(l, StartViewY);
}

void ScreensFields(Digest& d, const ScreensState& s) {
    std::string prefix;
    ZELK_FIELD(s, MenuPage);
    ZELK_FIELD(s, MainMenuButtons);
    ZELK_FIELD(s, LoadPageButtons);
    ZELK_FIELD(s, SavePageButtons);
    ZELK_FIELD(s, MenuNotice);
    ZELK_FIELD(s, EpilogueScroll);
    ZELK_FIELD(s, BriefingScroll);
    ZELK_FIELD(s, DescriptionLines);
    ZELK_FIELD(s, ButtonLines);
    ZELK_FIELD(s, EpilogueMusicStarted);
    ZELK_FIELD(s, CreditsTop);
    ZELK_FIELD(s, CreditsBottom);
    ZELK_FIELD(s, MessageScript);
    ZELK_FIELD(s, MessageCursor);
    ZELK_FIELD(s, MessageClock);
    ZELK_FIELD(s, ShownMessages);
    ZELK_FIELD(s, MessageLineCount);
    ZELK_FIELD(s, MessageY);
}

// ViewRect takes one line: a view of 800 by 600 at the map's origin reads "0 0 800 600".
void InterfaceFields(Digest& d, const InterfaceState& i) {
    std::string prefix;
    ZELK_FIELD(i, PanelVisible);
    ZELK_FIELD(i, CollisionOverlayOn);
    ZELK_FIELD(i, CollisionOverlayAlpha);
    ZELK_FIELD(i, CollisionFadeStep);
    ZELK_FIELD(i, CollisionFading);
    ZELK_FIELD(i, ErrorShown);
    ZELK_FIELD(i, MessagesVisible);
    ZELK_FIELD(i, CursorKind);
    ZELK_FIELD(i, ViewRect);
}

void OpponentFields(Digest& d, const OpponentState& o) {
    std::string prefix;
    ZELK_FIELD(o, eStoneGoal);
    ZELK_FIELD(o, eDefenceStrength);
    ZELK_FIELD(o, eCitadelDefenceFactor);
    ZELK_FIELD(o, eSetUpPasses);
    ZELK_FIELD(o, eDefenceReady);
    ZELK_FIELD(o, eCitadelGuarded);
    ZELK_FIELD(o, eStonesGuarded);
    ZELK_FIELD(o, eGuardStone);
    ZELK_FIELD(o, eManaLow);
    ZELK_FIELD(o, eCitadelAttackNoticed);
    ZELK_FIELD(o, eDefending);
    ZELK_FIELD(o, eBuildingForce);
    ZELK_FIELD(o, eAttacking);
    ZELK_FIELD(o, eTargetChosen);
    ZELK_FIELD(o, eTargetKind);
    ZELK_FIELD(o, eAttackStone);
    ZELK_FIELD(o, eStagingRect);
    ZELK_FIELD(o, eStagingFound);
    ZELK_FIELD(o, eTargetRect);
    ZELK_FIELD(o, eAttackForce);
    ZELK_FIELD(o, eAttackForceCount);
    ZELK_FIELD(o, eSendStalls);
    ZELK_FIELD(o, eAvoidTargetKind);
    ZELK_FIELD(o, eAvoidTargetStone);
}

void InputFields(Digest& d, const InputState& i) {
    std::string prefix;
    ZELK_FIELD(i, CursorPointX);
    ZELK_FIELD(i, CursorPointY);
    ZELK_FIELD(i, MouseX);
    ZELK_FIELD(i, MouseY);
    ZELK_FIELD(i, MouseState);
    ZELK_FIELD(i, KeyState);
    ZELK_FIELD(i, MouseReady);
    ZELK_FIELD(i, MouseHeld);
    ZELK_FIELD(i, MouseClicked);
}

// The Snd members here are part of the state, unlike those of StepSounds, so a request still set
// when the digest is taken shows in it.
void CommandFields(Digest& d, const CommandState& c) {
    std::string prefix;
    ZELK_FIELD(c, ErrorNum);
    ZELK_FIELD(c, SelectFlash);
    ZELK_FIELD(c, InvLeftFlash);
    ZELK_FIELD(c, InvRightFlash);
    ZELK_FIELD(c, StoneButtonFlash);
    ZELK_FIELD(c, DragBoxShown);
    ZELK_FIELD(c, oStoneTicks);
    ZELK_FIELD(c, SndCantMove);
    ZELK_FIELD(c, SndDrain);
    ZELK_FIELD(c, SndRisingRewind);
    ZELK_FIELD(c, SndClick1);
    ZELK_FIELD(c, SndClick2);
}

void MusicRequestFields(Digest& d, const MusicRequests& m) {
    std::string prefix;
    ZELK_FIELD(m, StopTuneRequest);
    ZELK_FIELD(m, LevelTuneRequest);
    ZELK_FIELD(m, TuneRequest);
}

void PlayerAidsFields(Digest& d, const PlayerAidsState& a) {
    std::string prefix;
    ZELK_FIELD(a, Paused);
    ZELK_FIELD(a, HelpShown);
    ZELK_FIELD(a, CtrlHeld);
    ZELK_FIELD(a, ControlGroups);
}

// Sprite sizes belong to the digest, so runs to be compared must have the same sizes loaded.
void SizeFields(Digest& d, const SpriteSizes& s) {
    std::string prefix;
    ZELK_FIELD(s, ElementSize);
    ZELK_FIELD(s, ManastoneSize);
    ZELK_FIELD(s, PlayerCitadelSize);
    ZELK_FIELD(s, EnemyCitadelSize);
}

#undef ZELK_FIELD

// State is named by the caller and Write is deduced from the function passed in. Vectors that are
// empty by default do no harm, since a vector counts as one field whatever its length.
template <class State, class Write>
std::pair<std::string, int> Count(const char* name, Write write) {
    Digest d;
    write(d, State{});
    return {name, d.Counted};
}

// The name "r" only fills the text, which is dropped. It reads RecordFields because the record
// overload has already set Counted back to 0.
template <class Record> std::pair<std::string, int> CountRecord(const char* name) {
    Digest d;
    d.Field("r", Record{});
    return {name, d.RecordFields};
}

} // namespace

// The map sorts by name, so the order of the entries here is free. Keys must be unique: a repeated
// name would keep just one count.
std::map<std::string, int> StateDigestFieldCounts() {
    return {
        Count<WorldState>("WorldState", WorldFields),
        Count<SettingsState>("SettingsState", SettingsFields),
        Count<TimerState>("TimerState", TimerFields),
        Count<LoopState>("LoopState", LoopFields),
        Count<CampaignState>("CampaignState", CampaignFields),
        Count<LevelState>("LevelState", LevelFields),
        Count<ScreensState>("ScreensState", ScreensFields),
        Count<InterfaceState>("InterfaceState", InterfaceFields),
        Count<OpponentState>("OpponentState", OpponentFields),
        Count<InputState>("InputState", InputFields),
        Count<CommandState>("CommandState", CommandFields),
        Count<MusicRequests>("MusicRequests", MusicRequestFields),
        Count<SpriteSizes>("SpriteSizes", SizeFields),
        Count<PlayerAidsState>("PlayerAidsState", PlayerAidsFields),
        CountRecord<ElementRecord>("ElementRecord"),
        CountRecord<ManastoneRecord>("ManastoneRecord"),
    };
}

// Each writer takes the part of the form it needs through the conversion to its own state type.
// The order of the calls is the order of the text, so swapping two of them changes the digest of
// every state.
std::string StateDigest(const Form1& f) {
    Digest d;
    WorldFields(d, f);
    SettingsFields(d, f);
    TimerFields(d, f);
    LoopFields(d, f);
    CampaignFields(d, f);
    LevelFields(d, f);
    ScreensFields(d, f);
    InterfaceFields(d, f);
    OpponentFields(d, f);
    InputFields(d, f);
    CommandFields(d, f);
    MusicRequestFields(d, f);
    SizeFields(d, f);
    PlayerAidsFields(d, f);
    // Written straight through Field, outside any state, so it appears in no field count. It makes
    // two worlds that look alike but would draw different random numbers compare as different.
    d.Field("Rng", f.Rng.Fingerprint());
    return d.Text;
}

} // namespace zelk
