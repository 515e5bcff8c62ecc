// A battle's statistics as the world's frames give them, and their text.
#include "world/battle_stats.h"
#include "world/element_catalogue.h"

#include <gtest/gtest.h>
#include <memory>

using namespace zelk;

namespace {

TEST(BattleWatch, CountsWhatEachFrameChanged) {
    auto f = std::make_unique<Form1>();
    f->CampaignArc = 2;
    f->CampaignLevel = 3;
    f->oCitadelLife = 500;
    f->eCitadelLife = 800;
    f->oMana = 100;
    f->Manastones[2] = {};
    f->Manastones[2].Owner = kComputerSide;
    f->Manastones[2].Standing = StonePresence::Standing;
    BattleWatch watch;
    watch.Begin(*f, 1000);

    // A Fire and a Water summoned, mana spent, a stone begun.
    f->oElements[1].ElType = kFire;
    f->oElements[2].ElType = kWater;
    f->eElements[4].ElType = kEarth;
    f->oMana = 60;
    f->Manastones[1].Owner = kPlayerSide;
    f->Manastones[1].Building = true;
    watch.Frame(*f, 1060);
    // The Fire falls and its slot takes a Lava in the same frame; the stone stands; the
    // enemy's stone falls; mana comes in; the citadel is hit.
    f->oElements[1].ElType = kLava;
    f->oMana = 75.5f;
    f->Manastones[1].Building = false;
    f->Manastones[1].Standing = StonePresence::Standing;
    f->Manastones[2].Standing = StonePresence::Absent;
    f->oCitadelLife = 420;
    watch.Frame(*f, 1120);
    f->oElements[2].Dead = true;
    f->oCitadelLife = 450;
    f->eCitadelLife = -6; // the blow that felled it took more than it had
    watch.Frame(*f, 1180);

    BattleStats s = watch.Finish("won");
    EXPECT_FALSE(watch.Active());
    EXPECT_EQ(s.Arc, 2);
    EXPECT_EQ(s.Level, 3);
    EXPECT_EQ(s.Frames, 3u);
    EXPECT_EQ(s.Millis, 180u);
    EXPECT_EQ(s.Own.Summoned[kFire], 1);
    EXPECT_EQ(s.Own.Summoned[kWater], 1);
    EXPECT_EQ(s.Own.Summoned[kLava], 1);
    EXPECT_EQ(s.Own.Lost[kFire], 1);
    EXPECT_EQ(s.Own.Lost[kWater], 1);
    EXPECT_EQ(s.Enemy.Summoned[kEarth], 1);
    EXPECT_DOUBLE_EQ(s.Own.ManaSpent, 40);
    EXPECT_DOUBLE_EQ(s.Own.ManaGathered, 15.5);
    EXPECT_EQ(s.Own.StonesBuilt, 1);
    EXPECT_EQ(s.Enemy.StonesLost, 1);
    EXPECT_EQ(s.Own.CitadelLowest, 420);
    EXPECT_EQ(s.Own.CitadelStart, 500);
    EXPECT_EQ(s.Enemy.CitadelLowest, 0);

    // The text reads back (mana in whole points), and a person's report names it all.
    auto back = ParseBattleStats(BattleStatsText(s));
    ASSERT_TRUE(back) << BattleStatsText(s);
    s.Own.ManaGathered = 15;
    EXPECT_EQ(*back, s);
    std::string report = BattleStatsReport(s);
    EXPECT_NE(report.find("Arc 2, level 3: won after 0:00 (3 frames)"), std::string::npos)
        << report;
    EXPECT_NE(report.find("summoned 3 (Fire:1,Water:1,Lava:1), lost 2 (Fire:1,Water:1)"),
              std::string::npos)
        << report;
    EXPECT_FALSE(ParseBattleStats("arc=1 level=x"));
    EXPECT_FALSE(ParseBattleStats("arc=1"));
}

} // namespace
