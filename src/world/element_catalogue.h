#pragma once
#include "world/world_state.h"

#include <array>
#include <string_view>

namespace zelk {

enum ElementType : Integer {
    kNoElement = 0,
    kFire = 1,
    kWater = 2,
    kEarth = 3,
    kLava = 4,
    kIce = 5,
    kMetal = 6,
    kSpirit = 7,
    kMist = 8,
    kQuake = 9,
    kCreation = 10,
    kOblivion = 11,
};
constexpr int kElementTypeCount = 11;

// The constant statistics of one element type.
struct ElementStats {
    std::string_view Name;
    Integer Life;
    Integer Defence;
    Integer Evasion;
    Integer Range;
    AttackStyle AttackKind;
};

// The catalogue, indexed by ElType 1..11 (row 0 is the empty type).
extern const std::array<ElementStats, kElementTypeCount + 1> kElementCatalogue;

bool IsElementType(int type);
// The rise animation frame at which an element of this type stands: 8 for Earth, 9 others.
Integer StandingFrame(int type);
// The caption shown over a computer element of types 1..9; empty for the others.
std::string_view EnemyCaption(int type);

// Clears what an earlier element of the slot may have left in flight: the spent projectile,
// a pending blow or hit and the explosion.
void ClearCarriedOverFlags(ElementRecord& element);
// Fills a new element of `type` from the catalogue: type, life, defence, evasion, range and
// attack kind, with nothing carried over from the slot's earlier element. Position,
// animation and sound fields are the caller's.
void FillFromCatalogue(ElementRecord& element, int type);
// Completes an element read from a unit file, which gave its strengths: range and attack
// kind from the catalogue (types 1..9 only) and the standing frame so it shows risen; nothing
// is carried over from the slot's earlier element.
void CompleteUnitFileElement(ElementRecord& element);

} // namespace zelk
