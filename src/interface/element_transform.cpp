/*
 * Runs the screen where the stocks of three elements become inventory entries before the battle.
 * ElementScreenPress maps a press to a column and a button, draws the button pressed and calls
 * PressColumnButton, which takes one unit from the column's stock and adds it plain or, through
 * Transform, changed at the price of death or life power. Transformations also shift the two
 * carries, which PressElementScreenOk turns into the new powers once the stocks are used up.
 */
#include "interface/element_transform.h"

#include "platform/font_files.h"
#include "world/element_catalogue.h"
#include "world/error_cue.h"
#include "world/inventory.h"

namespace zelk {

namespace {

// What a transformation of a column makes and what it costs.
struct Transformation {
    Integer Type;
    Integer Price;
};
// Indexed by column - 1, in the order fire, water, earth.
constexpr Transformation kDeath[] = {{kLava, 40}, {kIce, 30}, {kMetal, 20}};
constexpr Transformation kLife[] = {{kSpirit, 30}, {kMist, 20}, {kQuake, 10}};

Integer& StockOf(WorldState& w, int column) {
    return column == 1 ? w.oFireStock : column == 2 ? w.oWaterStock : w.oEarthStock;
}

// The frame of "dln.bmp" that shows a button pressed.
Integer PressedFrame(ColumnButton button) {
    return button == ColumnButton::Death ? 2 : button == ColumnButton::Life ? 5 : 8;
}

void Transform(Form1& f, int column, bool withDeath) {
    Integer& stock = StockOf(f, column);
    if (stock < 1) {
        SetUpError(f, ErrorCue::NoElements);
        return;
    }
    const Transformation& t = (withDeath ? kDeath : kLife)[column - 1];
    Integer& power = withDeath ? f.oDeathPower : f.oLifePower;
    // Power equal to the price is enough: 40 death power pays for lava and leaves 0. Both checks
    // come before the first change, so a refused press costs nothing.
    if (power - t.Price < 0) {
        SetUpError(f, withDeath ? ErrorCue::NoDeath : ErrorCue::NoLife);
        return;
    }
    --stock;
    power = static_cast<Integer>(power - t.Price);
    Integer& fed = withDeath ? f.oDeathCarry : f.oLifeCarry;
    Integer& drained = withDeath ? f.oLifeCarry : f.oDeathCarry;
    f.Alignment = static_cast<Integer>(f.Alignment + (withDeath ? -1 : 1));
    fed = static_cast<Integer>(fed + 5);
    // This may go below 0 until the OK button is pressed. From 0 and 0, two life transformations
    // and one death leave the life carry at 8 and the death carry at 1.
    drained = static_cast<Integer>(drained - 2);
    AddToInventory(f, t.Type);
}

bool Between(Long v, Long low, Long high) {
    return v >= low && v <= high;
}

} // namespace

ButtonRange ColumnButtonRange(int column, ColumnButton button) {
    // For column 2 the base is 134, so the life button spans 425 to 443.
    const Long base = 67 * column;
    switch (button) {
    case ColumnButton::Death:
        return {base + 274, base + 292};
    case ColumnButton::Life:
        return {base + 291, base + 309};
    case ColumnButton::Take:
        break;
    }
    return {base + 307, base + 325};
}

bool StocksUsedUp(const WorldState& w) {
    return w.oFireStock < 1 && w.oWaterStock < 1 && w.oEarthStock < 1;
}

void PressColumnButton(Form1& f, int column, ColumnButton button) {
    // Transform indexes its tables with column - 1, and StockOf takes every number but 1 and 2 for
    // earth.
    if (column < 1 || column > 3) return;
    f.SndClick2 = 1;
    if (button == ColumnButton::Take) {
        Integer& stock = StockOf(f, column);
        if (stock < 1) {
            SetUpError(f, ErrorCue::NoElements);
            return;
        }
        --stock;
        // The column number serves as the type of the plain element.
        AddToInventory(f, static_cast<Integer>(column));
        return;
    }
    Transform(f, column, button == ColumnButton::Death);
}

void PressElementScreenOk(Form1& f, DisplayDevice& d) {
    if (!StocksUsedUp(f)) return;
    f.SndClick1 = 1;
    // A carry below 0 counts as none. The new powers replace what was left unspent and are not
    // added to it.
    if (f.oLifeCarry < 0) f.oLifeCarry = 0;
    if (f.oDeathCarry < 0) f.oDeathCarry = 0;
    f.oLifePower = f.oLifeCarry;
    f.oDeathPower = f.oDeathCarry;
    f.ElementScreenOn = false;
    f.MapViewOn = true;
    f.BattleOn = true;
    EnableTimer(f, f.tmMessages);
    EnableTimer(f, f.tmMusic);
    SetTextFont(d, kGameTextFont, 12, Rgb(255, 255, 255));
}

void ElementScreenPress(Form1& f, Graphics& graphics) {
    const Long x = f.MouseX, y = f.MouseY;
    if (y > 257 && y <= 383) {
        for (int column = 1; column <= 3; ++column)
            for (ColumnButton button :
                 {ColumnButton::Death, ColumnButton::Life, ColumnButton::Take}) {
                const ButtonRange range = ColumnButtonRange(column, button);
                if (!Between(x, range.Left, range.Right)) continue;
                Rect frame = graphics.Pictures.RectOf("dln.bmp");
                Integer bx = static_cast<Integer>(range.Left), by = 258;
                BlitFrame(graphics.Display, graphics.Pictures.SurfaceOf("dln.bmp"), frame, bx, by,
                          PressedFrame(button), 18, false, false);
                PressColumnButton(f, column, button);
            }
    }
    if (x > 738 && x <= 791 && y > 547 && y <= 594) PressElementScreenOk(f, graphics.Display);
}

} // namespace zelk
