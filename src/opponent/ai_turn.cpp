/*
 * Runs one pass of the computer opponent in the order its parts depend on. Both sides first strike
 * back and scan for targets; then the computer considers new manastones, answers attacks on its
 * buildings and moves its strategy on. The strategy lives in flags on Form1 that outlast the pass:
 * AiBuildAttackForce turns gathering into sending, and AiAttackPlayer ends the sending. TraceLine
 * reads the same flags to describe the pass.
 */
#include "opponent/ai_turn.h"

#include "battle/movement.h"
#include "opponent/army.h"
#include "opponent/attack.h"
#include "opponent/defence.h"
#include "opponent/opponent_rules.h"
#include "world/text_values.h"

#include <string>

namespace zelk {

namespace {

// A quarter of the computer's mana cap, as a whole number.
long QuarterCap(const Form1& f) {
    // The division drops the remainder: a cap of 10003 gives 2500.
    return static_cast<long>(Nearest(f.eManaCap)) / 4;
}

void AnswerBuildingAttacks(Form1& f, OpponentTrace* trace) {
    if (!f.eCitadelAttackNoticed) {
        for (int p = 1; p <= f.oElementCount; ++p) {
            if (f.oElements[p].MeleeCitadel || f.oElements[p].RangedCitadel) {
                AiReactToCitadelAttack(f, trace);
                f.eCitadelAttackNoticed = true;
                break;
            }
        }
    }
    // Only stones that still stand are answered.
    auto unnoticed = [&f](int stone) {
        return StoneStands(f, stone) && !f.Manastones[stone].AttackNoticed;
    };
    for (int p = 1; p <= f.oElementCount; ++p) {
        const ElementRecord& e = f.oElements[p];
        if (e.MeleeStone != 0 && unnoticed(e.MeleeStone)) {
            int stone = e.MeleeStone;
            AiReactToBuildingAttack(f, stone, trace);
            f.Manastones[stone].AttackNoticed = true;
            // A melee answer ends the loop, a ranged one does not. Two elements shooting at stones
            // 4 and 7 get both answered in one pass; if the first strikes stone 4 in melee
            // instead, stone 7 waits for a later pass.
            break;
        }
        if (e.RangedStone != 0 && unnoticed(e.RangedStone)) {
            int stone = e.RangedStone;
            AiReactToBuildingAttack(f, stone, trace);
            f.Manastones[stone].AttackNoticed = true;
        }
    }
}

} // namespace

// Worked out afresh from the noticed flags, so a stone that has fallen no longer counts.
void CheckIfDefending(Form1& f) {
    bool defending = f.eCitadelAttackNoticed;
    for (int m = 1; m <= f.ManastoneCount && !defending; ++m) {
        const ManastoneRecord& s = f.Manastones[m];
        if (s.Owner == kComputerSide && s.Standing == StonePresence::Standing && s.AttackNoticed)
            defending = true;
    }
    f.eDefending = defending;
}

void Ai(Form1& f, OpponentTrace* trace) {
    if (f.oMana > 0) {
        PlayerCheckifAttacked(f);
        PlayerAttackScan(f);
    }
    if (!(f.eMana > 0)) {
        TraceEvent(trace, "no mana");
        return;
    }
    AiCheckifAttacked(f);
    AiAttackScan(f);

    long Q = QuarterCap(f);
    // eDefending still holds the previous pass's result here, so an attack first noticed in this
    // pass holds back new stones only from the next one.
    if (!f.eDefending && !f.eBuildingForce) {
        if (CountStones(f, kComputerSide) < f.eStoneGoal) AiDeployNewManastone(f, trace);
        // The mark is set further down, so this takes a second pass under the quarter. With a cap
        // of 40000 and 9000 mana, one pass sets the mark and the next asks for a stone beyond the
        // goal.
        if (f.eManaLow && f.eMana < Q) {
            AiDeployNewManastone(f, trace);
            f.eManaLow = false;
        }
    }
    if (f.eMana < Q) f.eManaLow = true;

    // Answering sets the noticed flags that CheckIfDefending then reads.
    AnswerBuildingAttacks(f, trace);
    CheckIfDefending(f);

    if (f.eDefenceReady && !f.eBuildingForce && !f.eAttacking) f.eBuildingForce = true;
    if (f.eBuildingForce) {
        if (!f.eTargetChosen) AiPickAttackTarget(f, trace);
        AiBuildAttackForce(f, trace);
    }
    // Gathering may have set eAttacking just above, so a completed force can be sent in the same
    // pass.
    if (f.eAttacking && f.eMana > 6000) AiAttackPlayer(f, trace);
    // Comes last, so a defence completed here starts the gathering only in the next pass.
    if (!f.eDefenceReady) AiSetUpDefence(f, trace);
}

std::string TraceLine(const Form1& f, const OpponentTrace& trace) {
    std::string phase = !f.eDefenceReady   ? "setup"
                        : f.eAttacking     ? "sending"
                        : f.eBuildingForce ? "gathering"
                                           : "idle";
    if (f.eDefending) phase += "+defending";
    std::string target = !f.eTargetChosen ? "none"
                         : f.eTargetKind == AttackTarget::Citadel
                             ? "citadel"
                             : "stone " + std::to_string(f.eAttackStone);
    // Counted from the list, because eAttackForceCount goes back to 0 when the force is complete
    // while the slots stay listed.
    int force = 0;
    for (Integer slot : f.eAttackForce)
        if (slot != 0) ++force;
    std::string line =
        phase + " mana " + std::to_string(static_cast<long>(f.eMana)) + " elements " +
        std::to_string(f.eElementCount) + " force " + std::to_string(force) + " target " + target +
        " stock " + std::to_string(AttackStock(f)) + " citadel " + std::to_string(f.oCitadelLife) +
        " alive " + std::to_string(StandingElements(f, kPlayerSide)) + " " +
        std::to_string(StandingElements(f, kComputerSide)) + " joined " +
        (f.BattleJoined ? "yes" : "no");
    for (const std::string& event : trace.Events)
        line += " | " + event;
    return line;
}

} // namespace zelk
