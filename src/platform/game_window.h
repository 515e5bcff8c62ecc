#pragma once
#include "platform/devices.h"
#include "platform/display_services.h"
#include "platform/press_latch.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace zelk {

class WindowPresenter;

// The game's window: 800 x 600 shown full screen on the desktop (scaled to fit, aspect kept,
// black borders) or in a window of a whole multiple of that size, centred in the desktop's
// usable area. Alt+Enter switches between the two. The window may not get the size that was
// asked for (a desktop without a window manager, one that refuses full screen): the picture,
// its borders and the pointer follow the size it really has, at every frame. The system
// pointer is hidden over the game's own cursor and kept inside the window while full screen.
class GameWindow final : public Presenter {
  public:
    // Opens the window into `window`; returns why when no display can be opened. A window
    // `scale` times 800 x 600 that does not fit the desktop's usable area gets the largest
    // whole multiple that does.
    static std::optional<std::string> Open(bool windowed, int scale,
                                           std::unique_ptr<GameWindow>& window);
    ~GameWindow() override;

    void Present(const Surface& frame, bool waitForRetrace) override;
    // Takes every pending event off the queue and appends the key and character events to
    // `keys`. Alt+Enter is handled here and not delivered. True when the window was closed.
    bool PumpEvents(std::vector<KeyEvent>& keys);
    // The mouse and keyboard as they are now, except that the presses and releases since the
    // last poll are shown first, one poll each (so a click shorter than a frame is seen), a
    // left one with the pointer where it happened. While the pointer is outside the window
    // the game's pointer stays where it left the window (mid-screen before it first entered).
    DeviceFeed Poll();
    void ToggleFullscreen();
    bool Fullscreen() const { return fullscreen_; }

    // A window point (in SDL's window coordinates) in game pixels; points in the black
    // borders are clamped onto the picture.
    void WindowToGame(int wx, int wy, int32_t& gx, int32_t& gy) const;

    // The scale of the window when not full screen, after fitting it to the desktop.
    int Scale() const { return scale_; }
    // The presentation path and how many frames reached the window (for tests and benchmarks).
    const WindowPresenter& Presentation() const { return *presenter_; }

  private:
    GameWindow();
    std::optional<std::string> CreateForMode();
    void ConfinePointer();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowPresenter> presenter_;
    bool fullscreen_ = true;
    int askedScale_ = 1, scale_ = 1;
    int display_ = 0; // the monitor the window is on
    int grabbedWidth_ = 0, grabbedHeight_ = 0;
    int32_t pointerX_ = kScreenWidth / 2, pointerY_ = kScreenHeight / 2;
    std::array<PressLatch, 4> buttonLatches_; // in the order of DeviceFeed::Buttons
    std::array<PressLatch, 256> keyLatches_;  // by PC scan code
};

} // namespace zelk
