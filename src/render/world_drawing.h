#pragma once
#include "render/asset_catalogue.h"
#include "render/display.h"
#include "world/shell_state.h"
#include "world/world_painter.h"

#include <array>

namespace zelk {

// Draws the world's sprites on the back buffer, at their map position minus the view's
// top-left, colour-keyed and clipped to the screen. Water is blended at alpha 185 with the
// element alpha option on, and explosions by their alpha with the explosion option on.
class BackBufferPainter : public WorldPainter {
  public:
    BackBufferPainter(DisplayDevice& display, AssetCatalogue& pictures,
                      const SettingsState& options, const Rect& view);
    void Draw(const WorldSprite& sprite) override;

  private:
    // One element type's pictures, the player's and the computer's.
    struct ElementArt {
        std::array<Picture*, 3> Attack{}, Move{}, Standing{};
    };
    void DrawStrip(Picture& picture, Long frame, Long x, Long y);
    void DrawWhole(Picture& picture, Long x, Long y);
    void BlendFrame(Picture& picture, Integer frameWidth, Integer index, Long alpha, Long x,
                    Long y);
    void DrawElement(const WorldSprite& s);
    void DrawExplosion(const WorldSprite& s);

    DisplayDevice& display_;
    AssetCatalogue& pictures_;
    const SettingsState& options_;
    const Rect& view_;
    std::array<ElementArt, 12> elements_{};
    std::array<Picture*, 3> stone_{}, construction_{}, explosion_{};
    Picture *playerCitadel_, *enemyCitadel_, *glow_, *projectile_;
};

} // namespace zelk
