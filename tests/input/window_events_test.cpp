// The game window on SDL's dummy video driver, which needs no display: the events it
// delivers in the game's terms, and Alt+Enter.
#include "platform/game_window.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace zelk;

namespace {

class WindowEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = GameWindow::Open(true, 1, error);
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override { window.reset(); }
    static void PushKey(Uint32 type, SDL_Scancode scan, SDL_Keycode sym, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scan;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    std::vector<WindowEvent> Pump() {
        std::vector<WindowEvent> events;
        window->PumpEvents(events);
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
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.text[0] = 'm';
    SDL_PushEvent(&text);
    std::vector<WindowEvent> events = Pump();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].Type, WindowEvent::KeyDown);
    EXPECT_EQ(events[0].VirtualKey, 117);
    EXPECT_EQ(events[0].ScanCode, 64);
    EXPECT_EQ(events[1].Type, WindowEvent::KeyUp);
    EXPECT_EQ(events[2].VirtualKey, 27);
    EXPECT_EQ(events[3].Type, WindowEvent::Character); // Esc also types its character
    EXPECT_EQ(events[3].Char, 27);
    EXPECT_EQ(events[4].VirtualKey, 77);
    EXPECT_EQ(events[4].ScanCode, 50);
    EXPECT_EQ(events[5].Type, WindowEvent::Character);
    EXPECT_EQ(events[5].Char, 'm');
}

TEST_F(WindowEventsTest, AltEnterSwitchesFullScreenAndIsNotDelivered) {
    Pump();
    EXPECT_FALSE(window->Fullscreen());
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    std::vector<WindowEvent> events = Pump();
    EXPECT_TRUE(window->Fullscreen());
    for (const WindowEvent& e : events)
        EXPECT_NE(e.VirtualKey, 13);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT);
    Pump();
    EXPECT_FALSE(window->Fullscreen());
    // Enter alone is a key like any other.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
    events = Pump();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].VirtualKey, 13);
}

TEST_F(WindowEventsTest, ClosingTheWindowIsDelivered) {
    Pump();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::vector<WindowEvent> events = Pump();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, WindowEvent::Quit);
}

TEST_F(WindowEventsTest, FramesArePresentedWithAndWithoutWaiting) {
    Surface frame(800, 600);
    window->Present(frame, true);
    window->Present(frame, false);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE); // the game draws its own pointer
}

} // namespace
