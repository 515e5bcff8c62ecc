#pragma once
#include "world/types.h"

#include <array>

namespace zelk {

// Where an element that is not fighting shows its move frames (AnimFrame).
enum class ElementPhase : Integer {
    None = 0,
    Rising = 1,  // rising, or standing once risen, at X/Y
    Sinking = 2, // sinking at OldX/OldY, before it rises at X/Y
};

// The explosion an element's attack shows at its target. A number read from a file that names
// none of these runs like a short explosion, unseen and unheard.
enum class ExplosionKind : Integer {
    None = 0,
    ShotHit = 1, // a ranged shot landed
    BlowHit = 2, // a melee blow landed
    Evaded = 3,  // the target evaded
};

// How an element attacks (the catalogue's kind of its type).
enum class AttackStyle : Integer {
    None = 0,
    Melee = 1,  // a blow beside the target
    Ranged = 2, // a shot from within Range
};

// Which way the brightness of a selected element's ring (SelectAnim) runs, while the
// indicator alpha option is on. None, as a slot starts, runs as Dimming does.
enum class SelectionPulse : Integer {
    None = 0,
    Brightening = 1, // by 7 a frame, until it reaches 250
    Dimming = 2,     // by 7 a frame, until it falls below 80
};
// The brightness a newly selected element's ring starts at.
constexpr Integer kSelectAnimStart = 80;

// One element of either side; fields in their declared (and saved) order.
struct ElementRecord {
    bool Vanished = false;
    Integer OldX = 0, OldY = 0;
    bool Fighting = false;
    Integer AttackFrame = 0;
    bool ProjectileSpent = false;
    bool KeepTarget = false;
    bool Dead = false;
    Integer SndRising = 0;
    Integer SndMelee = 0;
    Integer SndRanged = 0;
    Integer SndDestroyed = 0;
    bool Selected = false;
    Integer SelectAnim = 0;
    SelectionPulse SelectFrame = SelectionPulse::None;
    Integer AnimFrame = 0;
    AttackStyle AttackKind = AttackStyle::None;
    ElementPhase AnimPhase = ElementPhase::None;
    Integer ElType = 0; // 1..11; 0 = no element
    Integer Life = 0;
    Integer Defence = 0;
    Integer MaxLife = 0;
    Integer MaxDefence = 0;
    Integer Evasion = 0;
    Integer X = 0, Y = 0;
    // The target group: at most one is set, and they are always cleared together.
    Integer MeleeTarget = 0;
    Integer RangedTarget = 0;
    Integer MeleeStone = 0;
    Integer RangedStone = 0;
    bool MeleeCitadel = false;
    bool RangedCitadel = false;
    Integer ProjX = 0, ProjY = 0;
    Integer ExplX = 0, ExplY = 0;
    Integer ExplFrame = 0;
    ExplosionKind ExplKind = ExplosionKind::None;
    Long ExplTimer = 0;
    bool RangedHit = false;
    bool MeleeBlow = false;
    Integer Range = 0;

    bool operator==(const ElementRecord&) const = default;
};

// Whether a manastone slot holds a stone on the map. A level file may give any number; only
// Standing counts as a stone.
enum class StonePresence : Integer {
    Absent = 0,
    Standing = 1,
};

struct ManastoneRecord {
    Integer SndPlaced = 0;
    Integer SndBuilt = 0;
    Integer SndDestroyed = 0;
    bool Building = false;
    Integer BuildFrame = 0;
    StonePresence Standing = StonePresence::Absent;
    Integer X = 0, Y = 0;
    Integer Life = 0;
    Integer MaxLife = 0;
    Integer Owner = 0; // 1 player, 2 computer, 0 none
    Single Progress = 0;
    Single DefenceFactor = 0;
    bool AttackNoticed = false;

    bool operator==(const ManastoneRecord&) const = default;
};

using ElementTable = std::array<ElementRecord, kMaxElements + 1>;
using ManastoneTable = std::array<ManastoneRecord, kMaxManastones + 1>;
using InventoryTypes = std::array<Integer, kInventorySlots>;
using InventoryCounts = std::array<Integer, kInventorySlots>;

// A side's mana triple, taken as one unit by regeneration and the mana meter: mana
// available now, the ceiling of regeneration, the regeneration rate.
struct ManaTriple {
    Single& Mana;
    Single& Cap;
    Single& Rate;
};

// Which citadel has fallen; the level is decided by it.
enum class FallenCitadel : Integer {
    None = 0,
    Player = 1,   // the player's: the level is lost
    Computer = 2, // the computer's: won where the citadel is the objective
};

// Everything a battle consists of.
struct WorldState {
    ElementTable oElements{};
    Integer oElementCount = 0;
    ElementTable eElements{};
    Integer eElementCount = 0;
    ManastoneTable Manastones{};
    Integer ManastoneCount = 0;

    Integer oCitadelLife = 0, eCitadelLife = 0;
    Integer oCitadelMaxLife = 0, eCitadelMaxLife = 0;
    Integer oCitadelX = 0, oCitadelY = 0, eCitadelX = 0, eCitadelY = 0;
    Integer oCitadelFrame = 0, eCitadelFrame = 0;

    Single oMana = 0, oManaCap = 0, oManaRate = 0;
    Single eMana = 0, eManaCap = 0, eManaRate = 0;

    InventoryTypes oInvType{};
    InventoryCounts oInvCount{};
    InventoryTypes eInvType{};
    InventoryCounts eInvCount{};
    Integer oInvUsed = 0;
    Integer InvFirst = 0;
    Integer InvLast = 0;

    // Element screen pools.
    Integer oLifePower = 0, oDeathPower = 0;
    Integer oLifeCarry = 0, oDeathCarry = 0;
    Integer oLifeMax = 0, oDeathMax = 0;
    Integer Alignment = 0;
    Integer oFireStock = 0, oWaterStock = 0, oEarthStock = 0;

    // Selection and pointing state of the player.
    Integer oSelected = 0;
    std::array<Integer, kGroupSize + 1> oGroup{};
    bool oGroupSelected = false;
    bool SelectionActive = false;
    Integer oSummonType = 0;
    bool SummonPending = false;
    bool StonePending = false;
    bool oStonePlacing = false; // the player's manastone placement cool-down runs
    Integer oElementUnderCursor = 0, eElementUnderCursor = 0, StoneUnderCursor = 0;
    bool OverOwnElement = false, OverEnemyElement = false;
    bool OverOwnBuilding = false, OverEnemyBuilding = false;
    bool OverOwnCitadel = false, OverEnemyCitadel = false;
    Integer eTargetElement = 0, eTargetStone = 0;
    Integer DragX = 0, DragY = 0;
    bool MiniMapDrag = false;

    // Other battle values.
    Integer ManastonesDestroyed = 0;
    FallenCitadel CitadelDestroyed = FallenCitadel::None;
    bool BattleJoined = false;
    Integer EvadeRoll = 0;
    Integer LastDistance = 0;

    ManaTriple Mana(int side) {
        return side == kPlayerSide ? ManaTriple{oMana, oManaCap, oManaRate}
                                   : ManaTriple{eMana, eManaCap, eManaRate};
    }
    // The element table of a side (1 player, 2 computer) and its count.
    ElementTable& Elements(int side) { return side == kPlayerSide ? oElements : eElements; }
    Integer& ElementCount(int side) { return side == kPlayerSide ? oElementCount : eElementCount; }

    bool operator==(const WorldState&) const = default;
};

// An element that stands on the field: summoned and not yet destroyed.
inline bool Standing(const ElementRecord& e) {
    return e.ElType > 0 && !e.Dead;
}
// The standing elements of a side (1 player, 2 computer).
int StandingElements(const WorldState& world, int side);

// Takes the next free element slot of a side, raising its count; 0 when all 30 are used
// (the action that wanted it is then refused silently).
int TakeElementSlot(WorldState& world, int side);
// Takes the next free manastone slot; 0 when all 100 are used.
int TakeManastoneSlot(WorldState& world);

} // namespace zelk
