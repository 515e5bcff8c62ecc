/*
 * Holds the fixed statistics of the element types and uses them to make a table slot into a fresh
 * element. FillFromCatalogue takes every strength from the catalogue, while
 * CompleteUnitFileElement keeps the life, defence and evasion already read and adds what the file
 * does not give. Both begin with ClearCarriedOverFlags, because a slot may still hold the
 * projectile or explosion state of its earlier element.
 */
#include "world/element_catalogue.h"

namespace zelk {

// Rows are picked by ElType alone, so their order must match the ElementType numbers. A range
// above 0 does not mean a ranged attack: Creation and Oblivion are melee with range 500.
const std::array<ElementStats, kElementTypeCount + 1> kElementCatalogue = {{
    {"", 0, 0, 0, 0, AttackStyle::None},
    {"Fire", 15, 200, 30, 400, AttackStyle::Ranged},
    {"Water", 23, 420, 17, 0, AttackStyle::Melee},
    {"Earth", 32, 500, 10, 0, AttackStyle::Melee},
    {"Lava", 50, 700, 10, 0, AttackStyle::Melee},
    {"Ice", 32, 150, 15, 350, AttackStyle::Ranged},
    {"Metal", 30, 500, 12, 0, AttackStyle::Melee},
    {"Spirit", 25, 300, 40, 550, AttackStyle::Ranged},
    {"Mist", 18, 250, 35, 450, AttackStyle::Ranged},
    {"Quake", 15, 400, 25, 0, AttackStyle::Melee},
    {"Creation", 20, 500, 50, 500, AttackStyle::Melee},
    {"Oblivion", 20, 500, 50, 500, AttackStyle::Melee},
}};

bool IsElementType(int type) {
    return type >= 1 && type <= kElementTypeCount;
}

Integer StandingFrame(int type) {
    return type == kEarth ? 8 : 9;
}

std::string_view EnemyCaption(int type) {
    static constexpr std::array<std::string_view, 10> captions = {
        "",
        "Enemy Fire Element",
        "Enemy Water Element",
        "Enemy Earth Element",
        "Enemy Lava Element",
        "Enemy Ice Element",
        "Enemy Metal Element",
        "Enemy Spirit Element",
        "Enemy Mist Element",
        "Enemy Quake Element",
    };
    // The captions end at 9, so the test must precede the index; types 10 and 11 get an empty
    // view.
    return type >= 1 && type <= 9 ? captions[type] : std::string_view();
}

void ClearCarriedOverFlags(ElementRecord& element) {
    element.ProjectileSpent = false;
    element.MeleeBlow = false;
    element.RangedHit = false;
    element.ExplX = element.ExplY = 0;
    element.ExplFrame = 0;
    element.ExplKind = ExplosionKind::None;
    element.ExplTimer = 0;
}

void FillFromCatalogue(ElementRecord& element, int type) {
    ClearCarriedOverFlags(element);
    // A number outside 1..11 takes row 0, which gives zero strengths and no attack, though ElType
    // still stores the number passed.
    const ElementStats& stats = kElementCatalogue[IsElementType(type) ? type : 0];
    element.ElType = static_cast<Integer>(type);
    element.Life = element.MaxLife = stats.Life;
    element.Defence = element.MaxDefence = stats.Defence;
    element.Evasion = stats.Evasion;
    element.Range = stats.Range;
    element.AttackKind = stats.AttackKind;
}

void CompleteUnitFileElement(ElementRecord& element) {
    ClearCarriedOverFlags(element);
    // For other types Range and AttackKind keep what the slot held, which after ClearElement is 0
    // and None.
    if (element.ElType >= 1 && element.ElType <= 9) {
        element.Range = kElementCatalogue[element.ElType].Range;
        element.AttackKind = kElementCatalogue[element.ElType].AttackKind;
    }
    element.AnimFrame = StandingFrame(element.ElType);
}

} // namespace zelk
