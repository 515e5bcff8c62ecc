#pragma once
#include "world/types.h"

#include <vector>

namespace zelk {

// What the computer's attack aims at.
enum class AttackTarget : Integer {
    None = 0,
    Citadel = 1,   // the player's citadel
    Manastone = 2, // a player's manastone (eAttackStone)
};

// The computer's planning state between its turns.
struct OpponentState {
    // From the level's files.
    Integer eStoneGoal = 0;
    Integer eDefenceStrength = 0;
    Single eCitadelDefenceFactor = 0;

    Integer eSetUpPasses = 0;
    bool eDefenceReady = false;
    bool eCitadelGuarded = false;
    bool eStonesGuarded = false;
    Integer eGuardStone = 0;
    bool eManaLow = false;
    bool eCitadelAttackNoticed = false;
    bool eDefending = false;
    bool eBuildingForce = false;
    bool eAttacking = false;
    bool eTargetChosen = false;
    AttackTarget eTargetKind = AttackTarget::None;
    Integer eAttackStone = 0;
    Rect eStagingRect{};
    bool eStagingFound = false;
    Rect eTargetRect{};
    std::vector<Integer> eAttackForce; // slots of the gathered force, numbered from 0
    Integer eAttackForceCount = 0;

    // Passes in a row in which the force could not be sent for want of room, and the target
    // of an attack given up for that reason, which the next choice passes over once.
    Integer eSendStalls = 0;
    AttackTarget eAvoidTargetKind = AttackTarget::None;
    Integer eAvoidTargetStone = 0;

    bool operator==(const OpponentState&) const = default;
};

} // namespace zelk
