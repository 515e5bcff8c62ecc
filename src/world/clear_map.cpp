/*
 * Puts the world into an empty starting state and, when asked, fills it again from the level at
 * the current campaign position. ClearMap runs ClearWorld first, and the order matters: the unit
 * file reader writes only the slots its counts cover, so anything not emptied here would stay
 * behind the new level's units.
 */
#include "world/clear_map.h"

#include "world/level_loading.h"

namespace zelk {

// Leaves ProjectileSpent, MeleeBlow and the explosion's place, frame and kind as they are;
// ClearCarriedOverFlags clears those when the slot is filled from the catalogue or a unit file.
void ClearElement(ElementRecord& e, bool own) {
    e.Fighting = false;
    e.AttackFrame = 0;
    e.MeleeTarget = e.RangedTarget = 0;
    e.AttackKind = AttackStyle::None;
    e.MeleeStone = e.RangedStone = 0;
    e.MeleeCitadel = e.RangedCitadel = false;
    e.AnimFrame = 0;
    e.AnimPhase = ElementPhase::None;
    e.Defence = e.MaxDefence = 0;
    e.Life = e.MaxLife = 0;
    e.ElType = 0;
    e.Evasion = 0;
    e.Range = 0;
    e.ExplTimer = 0;
    e.RangedHit = false;
    e.Dead = false;
    e.X = e.Y = e.OldX = e.OldY = e.ProjX = e.ProjY = kClearedPosition;
    if (own) e.Selected = false;
}

void ClearManastone(ManastoneRecord& s) {
    s.Building = false;
    s.Progress = 0;
    s.BuildFrame = 0;
    s.AttackNoticed = false;
    s.Life = s.MaxLife = 0;
    s.DefenceFactor = 0;
    s.Owner = 0;
    s.Standing = StonePresence::Absent;
    s.X = s.Y = kClearedPosition;
}

namespace {

void ResetOpponentPlans(Form1& f) {
    f.eDefenceReady = f.eStonesGuarded = f.eCitadelGuarded = false;
    f.eManaLow = f.eCitadelAttackNoticed = f.eDefending = false;
    f.eAttacking = f.eBuildingForce = f.eTargetChosen = f.eStagingFound = false;
    f.eSetUpPasses = 0;
    f.eTargetKind = AttackTarget::None;
    f.eAttackStone = 0;
    f.eAttackForceCount = 0;
    f.eStagingRect = Rect{};
    f.eTargetRect = Rect{};
    f.eAttackForce.clear();
    f.eSendStalls = 0;
    f.eAvoidTargetKind = AttackTarget::None;
    f.eAvoidTargetStone = 0;
    // Manastones are numbered from 1, so this starts at the first slot and not at 0.
    f.eGuardStone = 1;
    f.AiFrameCounter = 1;
}

} // namespace

void ClearWorld(Form1& f) {
    f.ManastonesDestroyed = 0;
    f.tmTimeLimit.Enabled = false;
    f.TimeElapsed = 0;
    f.SelectionActive = false;
    f.oGroupSelected = false;

    for (int i = 1; i <= kMaxElements; ++i) {
        ClearElement(f.oElements[i], true);
        ClearElement(f.eElements[i], false);
    }
    for (int i = 1; i <= kMaxManastones; ++i)
        ClearManastone(f.Manastones[i]);

    f.oElementCount = f.eElementCount = f.ManastoneCount = 0;
    f.oInvType.fill(0);
    f.oInvCount.fill(0);
    f.eInvType.fill(0);
    f.eInvCount.fill(0);
    f.InvFirst = 0;
    // With InvFirst at 0 the pair spans five slots, 0 to 4.
    f.InvLast = 4;
    f.oInvUsed = 0;

    ResetOpponentPlans(f);
}

void ClearMap(Form1& f, DataSource& data, bool LoadNextLevel) {
    ClearWorld(f);
    if (LoadNextLevel) {
        LoadCurrentLevel(f, data);
        // Set only once the load has returned: a missing or damaged level throws FatalError out of
        // LoadCurrentLevel, and no tune is requested.
        f.LevelTuneRequest = true; // the level's tune, started with its battle
    }
    f.BriefingScroll = 500;
}

} // namespace zelk
