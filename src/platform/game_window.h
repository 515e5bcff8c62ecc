#pragma once
#include "platform/devices.h"
#include "platform/display_services.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace zelk {

// The game's window: 800 x 600 shown full screen on the desktop (scaled to fit, aspect kept,
// black borders) or in a window of a whole multiple of that size. Alt+Enter switches between
// the two. The system pointer is hidden over the game's own cursor and kept inside the window
// while full screen.
class GameWindow final : public Presenter {
  public:
    // Opens the window; null with `error` set when no display can be opened.
    static std::unique_ptr<GameWindow> Open(bool windowed, int scale, std::string& error);
    ~GameWindow() override;

    void Present(const Surface& frame, bool waitForRetrace) override;
    // Takes every pending event off the queue and appends the key and character events to
    // `keys`. Alt+Enter is handled here and not delivered. True when the window was closed.
    bool PumpEvents(std::vector<KeyEvent>& keys);
    // The mouse and keyboard as they are now.
    DeviceFeed Poll() const;
    void ToggleFullscreen();
    bool Fullscreen() const { return fullscreen_; }

    // A window point (in SDL's window coordinates) in game pixels; points in the black
    // borders are clamped onto the picture.
    void WindowToGame(int wx, int wy, int32_t& gx, int32_t& gy) const;

  private:
    GameWindow() = default;
    void ApplyMode();
    void ConfinePointer();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool fullscreen_ = true;
    bool vsync_ = false;
    int scale_ = 1;
    int grabbedWidth_ = 0, grabbedHeight_ = 0;
};

} // namespace zelk
