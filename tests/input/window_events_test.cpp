// The game window on SDL's dummy video driver, which needs no display: the events it
// delivers in the game's terms, and Alt+Enter.
#include "platform/game_window.h"
#include "platform/keyboard_codes.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace zelk;

namespace {

// Each test opens its own window and closes it again, so full screen or a close request doesn't
// carry over. Tests queue SDL events and then pump the window to see what the game would receive.
class WindowEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the window is opened, since SDL picks its video driver when video
        // starts. The 1 replaces a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto error = GameWindow::Open(true, 1, PictureFit::Smooth, window);
        ASSERT_FALSE(error) << *error;
    }
    void TearDown() override { window.reset(); }
    static void PushKey(Uint32 type, SDL_Scancode scan, SDL_Keycode sym, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scan;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&e);
    }
    std::vector<KeyEvent> Pump(bool* closed = nullptr) {
        std::vector<KeyEvent> events;
        // The key events come back through the argument; the return value says only whether a
        // close was asked for.
        bool wasClosed = window->PumpEvents(events);
        if (closed) *closed = wasClosed;
        return events;
    }
    std::unique_ptr<GameWindow> window;
};

TEST_F(WindowEventsTest, KeysArriveWithVirtualKeyAndScanCodes) {
    Pump(); // whatever the window's opening queued
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_F6, SDLK_F6);
    PushKey(SDL_KEYUP, SDL_SCANCODE_F6, SDLK_F6);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_M, SDLK_m);
    // SDL sends typed text as an event of its own, so M's press alone gives no character. The
    // zeroed event also ends the text after the 'm'.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.text[0] = 'm';
    SDL_PushEvent(&text);
    std::vector<KeyEvent> events = Pump();
    std::vector<KeyEvent> expected = {
        {KeyEvent::KeyDown, kKeyF6, 64},
        {KeyEvent::KeyUp, kKeyF6, 64},
        {KeyEvent::KeyDown, kKeyEscape, 1},
        {KeyEvent::Char, kKeyEscape, 0}, // Esc also types its character
        {KeyEvent::KeyDown, kKeyM, 50},
        {KeyEvent::Char, 'm', 0},
    };
    EXPECT_EQ(events, expected);
}

TEST_F(WindowEventsTest, AltEnterSwitchesFullScreenAndIsNotDelivered) {
    Pump();
    EXPECT_FALSE(window->Fullscreen());
    // Press and release are both queued: the release must neither switch back nor reach the game.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    std::vector<KeyEvent> events = Pump();
    EXPECT_TRUE(window->Fullscreen());
    for (const KeyEvent& e : events)
        EXPECT_NE(e.Code, kKeyEnter);
    // The right Alt key works as well, and a second press returns to the window.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT);
    Pump();
    EXPECT_FALSE(window->Fullscreen());
    // Enter alone is a key like any other.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
    events = Pump();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].Code, kKeyEnter);
}

// A close request comes back as a flag with no key event, and it is reported once: the next pump
// gives false again.
TEST_F(WindowEventsTest, ClosingTheWindowIsDelivered) {
    Pump();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    bool closed = false;
    EXPECT_TRUE(Pump(&closed).empty());
    EXPECT_TRUE(closed);
    Pump(&closed);
    EXPECT_FALSE(closed);
}

TEST_F(WindowEventsTest, FramesArePresentedWithAndWithoutWaiting) {
    Surface frame(800, 600);
    window->Present(frame, true);
    window->Present(frame, false);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE); // the game draws its own pointer
}

} // namespace
