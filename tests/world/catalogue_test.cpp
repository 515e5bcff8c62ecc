/*
 * Checks how an element slot gets its numbers and how slots are handed out. FillFromCatalogue sets
 * a record from a type number alone, while CompleteUnitFileElement reads the type already in the
 * record, keeps its strengths and adds range, attack kind and standing frame. Both must also wipe
 * whatever shot, blow or explosion the slot's last holder left. The slot tests run on a whole
 * Form1, where each side's elements are counted apart and the manastones share one count.
 */
#include "world/element_catalogue.h"
#include "world/form1.h"

#include <gtest/gtest.h>

using namespace zelk;

TEST(Catalogue, SummonedElementsTakeTheTypesStatistics) {
    struct {
        int type;
        Integer life, defence, evasion, range;
        AttackStyle kind;
    } cases[] = {
        {kLava, 50, 700, 10, 0, AttackStyle::Melee},
        {kFire, 15, 200, 30, 400, AttackStyle::Ranged},
        {kCreation, 20, 500, 50, 500, AttackStyle::Melee},
        {kOblivion, 20, 500, 50, 500, AttackStyle::Melee},
        {kIce, 32, 150, 15, 350, AttackStyle::Ranged},
        {kQuake, 15, 400, 25, 0, AttackStyle::Melee},
    };
    // Life and Defence are compared twice because a fresh element starts at full strength: Lava
    // gets 50 for both Life and MaxLife, and 700 for both Defence and MaxDefence.
    for (auto c : cases) {
        ElementRecord e;
        FillFromCatalogue(e, c.type);
        EXPECT_EQ(e.ElType, c.type);
        EXPECT_EQ(e.Life, c.life) << c.type;
        EXPECT_EQ(e.MaxLife, c.life) << c.type;
        EXPECT_EQ(e.Defence, c.defence) << c.type;
        EXPECT_EQ(e.MaxDefence, c.defence) << c.type;
        EXPECT_EQ(e.Evasion, c.evasion) << c.type;
        EXPECT_EQ(e.Range, c.range) << c.type;
        EXPECT_EQ(e.AttackKind, c.kind) << c.type;
    }
}

TEST(Catalogue, UnitFileElementsKeepTheirStrengths) {
    ElementRecord e;
    // The type has to be in the record before the call, since CompleteUnitFileElement takes no
    // type argument. The strengths are deliberately odd numbers, so that catalogue values written
    // over them would show.
    e.ElType = kEarth;
    e.Life = e.MaxLife = 99;
    e.Defence = e.MaxDefence = 7;
    e.Evasion = 3;
    CompleteUnitFileElement(e);
    EXPECT_EQ(e.Life, 99);
    EXPECT_EQ(e.Defence, 7);
    EXPECT_EQ(e.Evasion, 3);
    EXPECT_EQ(e.AttackKind, AttackStyle::Melee);
    EXPECT_EQ(e.AnimFrame, 8); // Earth stands at frame 8

    ElementRecord spirit;
    spirit.ElType = kSpirit;
    CompleteUnitFileElement(spirit);
    EXPECT_EQ(spirit.Range, 550);
    EXPECT_EQ(spirit.AttackKind, AttackStyle::Ranged);
    EXPECT_EQ(spirit.AnimFrame, 9);

    ElementRecord creation; // types 10 and 11 get neither range nor attack kind
    creation.ElType = kCreation;
    CompleteUnitFileElement(creation);
    EXPECT_EQ(creation.Range, 0);
    EXPECT_EQ(creation.AttackKind, AttackStyle::None);
    EXPECT_EQ(creation.AnimFrame, 9);
}

TEST(Catalogue, CaptionsOnlyForTheNineSummonableTypes) {
    EXPECT_EQ(EnemyCaption(kFire), "Enemy Fire Element");
    EXPECT_EQ(EnemyCaption(kQuake), "Enemy Quake Element");
    // Creation is a real type without a caption and 0 is no type at all; both give an empty string
    // rather than an error.
    EXPECT_EQ(EnemyCaption(kCreation), "");
    EXPECT_EQ(EnemyCaption(0), "");
}

TEST(WorldSlots, ANewSlotIsCountPlusOneAndSlot31IsRefused) {
    auto f = std::make_unique<Form1>();
    for (int i = 1; i <= kMaxElements; ++i)
        ASSERT_EQ(TakeElementSlot(*f, kComputerSide), i);
    // Slots are numbered from 1, which leaves 0 free to mean that the table is full. A refused
    // request must not raise the count.
    EXPECT_EQ(TakeElementSlot(*f, kComputerSide), 0);
    EXPECT_EQ(f->eElementCount, kMaxElements);
    EXPECT_EQ(f->oElementCount, 0);
    ASSERT_EQ(TakeElementSlot(*f, kPlayerSide), 1);
    f->oElements[1].Dead = true; // a dead element keeps its slot
    EXPECT_EQ(TakeElementSlot(*f, kPlayerSide), 2);

    for (int i = 1; i <= kMaxManastones; ++i)
        ASSERT_EQ(TakeManastoneSlot(*f), i);
    EXPECT_EQ(TakeManastoneSlot(*f), 0);
    EXPECT_EQ(f->ManastoneCount, kMaxManastones);
}

TEST(WorldSlots, ManaTripleAddressesTheSidesOwnValues) {
    auto f = std::make_unique<Form1>();
    // Mana(side) has to give access to the form's own fields, not to a copy, or these writes would
    // be lost.
    f->Mana(kPlayerSide).Rate = 2.5f;
    f->Mana(kComputerSide).Cap = 900;
    EXPECT_EQ(f->oManaRate, 2.5f);
    EXPECT_EQ(f->eManaCap, 900);
    EXPECT_EQ(f->eManaRate, 0);
}

namespace {

// A slot filled again (summon, deployment, unit file) keeps nothing in flight from the
// element that held it in an earlier level.
TEST(Catalogue, AFilledSlotCarriesNoShotBlowOrExplosionOver) {
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one braced list.
    for (auto fill : {+[](zelk::ElementRecord& e) { zelk::FillFromCatalogue(e, zelk::kIce); },
                      +[](zelk::ElementRecord& e) {
                          e.ElType = zelk::kIce;
                          zelk::CompleteUnitFileElement(e);
                      }}) {
        // The record is made anew for each way of filling, so the second cannot pass on what the
        // first has cleared.
        zelk::ElementRecord e;
        e.ProjectileSpent = e.MeleeBlow = e.RangedHit = true;
        e.ExplKind = ExplosionKind::Evaded;
        e.ExplFrame = 4;
        e.ExplTimer = 60;
        e.ExplX = e.ExplY = 900;
        fill(e);
        EXPECT_FALSE(e.ProjectileSpent);
        EXPECT_FALSE(e.MeleeBlow);
        EXPECT_FALSE(e.RangedHit);
        EXPECT_EQ(e.ExplKind, ExplosionKind::None);
        EXPECT_EQ(e.ExplFrame, 0);
        EXPECT_EQ(e.ExplTimer, 0);
        EXPECT_EQ(e.ElType, zelk::kIce);
    }
}

} // namespace
