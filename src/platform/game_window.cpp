#include "platform/game_window.h"

#include "platform/keyboard_codes.h"
#include "platform/window_geometry.h"

#include <SDL.h>
#include <algorithm>

namespace zelk {

std::unique_ptr<GameWindow> GameWindow::Open(bool windowed, int scale, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("No display can be opened: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->fullscreen_ = !windowed;
    w->scale_ = std::max(1, scale);
    w->window_ = SDL_CreateWindow("zelk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kScreenWidth * w->scale_, kScreenHeight * w->scale_,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("The game window cannot be opened: ") + SDL_GetError();
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        error = std::string("The game window cannot be drawn in: ") + SDL_GetError();
        return nullptr;
    }
    w->texture_ = SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_RGB565,
                                    SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    if (!w->texture_) {
        error = std::string("The game picture cannot be created: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RenderSetVSync(w->renderer_, 0);
    SDL_ShowCursor(SDL_DISABLE);
    w->ApplyMode();
    SDL_ShowWindow(w->window_);
    return w;
}

GameWindow::~GameWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_ShowCursor(SDL_ENABLE);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::ApplyMode() {
    // Full screen on the desktop never changes the monitor's mode.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen_) SDL_SetWindowSize(window_, kScreenWidth * scale_, kScreenHeight * scale_);
    SDL_SetWindowGrab(window_, SDL_FALSE);
    grabbedWidth_ = grabbedHeight_ = 0;
}

void GameWindow::ConfinePointer() {
    // The pointer is confined to the window as large as it is now: a grab taken while the
    // window was still changing size would keep it to the old area.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (!fullscreen_ || (w == grabbedWidth_ && h == grabbedHeight_)) return;
    SDL_SetWindowGrab(window_, SDL_FALSE);
    SDL_SetWindowGrab(window_, SDL_TRUE);
    grabbedWidth_ = w;
    grabbedHeight_ = h;
}

void GameWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    ApplyMode();
}

void GameWindow::Present(const Surface& frame, bool waitForRetrace) {
    if (waitForRetrace != vsync_) {
        vsync_ = waitForRetrace;
        SDL_RenderSetVSync(renderer_, vsync_ ? 1 : 0);
    }
    SDL_UpdateTexture(texture_, nullptr, frame.Data(), frame.Width() * 2);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    PictureArea a = FitPicture(outW, outH);
    SDL_SetTextureScaleMode(texture_,
                            a.WholeMultiple() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect dst{a.X, a.Y, a.Width, a.Height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    ConfinePointer();
}

void GameWindow::WindowToGame(int wx, int wy, int32_t& gx, int32_t& gy) const {
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    WindowPointToGame(wx, wy, winW, winH, outW, outH, gx, gy);
}

DeviceFeed GameWindow::Poll() const {
    DeviceFeed p;
    int wx = 0, wy = 0;
    Uint32 buttons = SDL_GetMouseState(&wx, &wy);
    WindowToGame(wx, wy, p.PointerX, p.PointerY);
    p.Buttons[0] = buttons & SDL_BUTTON_LMASK ? 128 : 0;
    p.Buttons[1] = buttons & SDL_BUTTON_RMASK ? 128 : 0;
    p.Buttons[2] = buttons & SDL_BUTTON_MMASK ? 128 : 0;
    p.Buttons[3] = buttons & SDL_BUTTON_X1MASK ? 128 : 0;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int i = 0; i < count; ++i)
        if (keys[i])
            if (int pc = PcScanCodeFromSdl(i)) p.Keys[pc] = 128;
    return p;
}

bool GameWindow::PumpEvents(std::vector<KeyEvent>& keys) {
    bool closed = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            closed = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& k = e.key.keysym;
            bool enter = k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER;
            if (enter && (k.mod & KMOD_ALT)) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullscreen();
                break;
            }
            int vk = VirtualKeyFromSdl(k.sym, k.scancode);
            keys.push_back({e.type == SDL_KEYDOWN ? KeyEvent::KeyDown : KeyEvent::KeyUp, vk,
                            PcScanCodeFromSdl(k.scancode)});
            if (e.type == SDL_KEYDOWN && TypesControlCharacter(vk))
                keys.push_back({KeyEvent::Char, vk, 0});
            break;
        }
        case SDL_TEXTINPUT:
            for (const char* c = e.text.text; *c; ++c)
                if (static_cast<unsigned char>(*c) < 128)
                    keys.push_back({KeyEvent::Char, static_cast<unsigned char>(*c), 0});
            break;
        default:
            break;
        }
    }
    return closed;
}

} // namespace zelk
