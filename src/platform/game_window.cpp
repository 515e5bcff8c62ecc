#include "platform/game_window.h"

#include "platform/display_driver.h"
#include "platform/keyboard_codes.h"
#include "platform/window_geometry.h"
#include "platform/window_presenter.h"

#include <SDL.h>
#include <algorithm>

namespace zelk {

GameWindow::GameWindow() = default;

namespace {
// The smallest window the player can make: the picture stays large enough to be told apart.
constexpr int kMinimumWidth = kScreenWidth / 2, kMinimumHeight = kScreenHeight / 2;
} // namespace

std::optional<std::string> GameWindow::Open(bool windowed, int scale, PictureFit fit,
                                            std::unique_ptr<GameWindow>& window) {
    if (auto error = StartDisplayDriver()) return error;
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->fullscreen_ = !windowed;
    w->fit_ = fit;
    w->askedScale_ = w->scale_ = std::max(1, scale);
    // On failure the driver stops with the window object, whose destructor runs here.
    if (auto error = w->CreateForMode()) return error;
    SDL_ShowCursor(SDL_DISABLE);
    window = std::move(w);
    return std::nullopt;
}

GameWindow::~GameWindow() {
    FreeCursors();
    presenter_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_ShowCursor(SDL_ENABLE);
    StopDisplayDriver();
}

std::optional<std::string> GameWindow::CreateForMode() {
    // A new window for each mode: without a window manager neither the change to full screen
    // nor the way back happens to a window that is already on the screen, while SDL would
    // believe it had. A window made for its mode is that size from the start.
    if (window_) {
        display_ = std::max(0, SDL_GetWindowDisplayIndex(window_));
        // Leaving the window for full screen: the size the player gave it is kept for the way
        // back (a maximised window comes back maximised, over the size it had before).
        if (fullscreen_) {
            maximised_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
            if (!maximised_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        }
    }
    presenter_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    grabbedWidth_ = grabbedHeight_ = 0;

    SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight}, usable = bounds;
    SDL_GetDisplayBounds(display_, &bounds);
    if (SDL_GetDisplayUsableBounds(display_, &usable) != 0) usable = bounds;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Rect at = bounds;
    if (fullscreen_) {
        // Full screen on the desktop never changes the monitor's mode. Without a window
        // manager nobody would answer the request (SDL waits 100 ms for the answer at every
        // window it shows); a window without borders over the whole monitor is the same.
        flags |= WindowManagerRuns() ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_BORDERLESS;
    } else {
        flags |= SDL_WINDOW_RESIZABLE;
        if (maximised_) flags |= SDL_WINDOW_MAXIMIZED;
        scale_ = FittingScale(askedScale_, usable.w, usable.h);
        at.w = kScreenWidth * scale_;
        at.h = kScreenHeight * scale_;
        if (windowedWidth_ > 0 && windowedHeight_ > 0) {
            at.w = std::min(windowedWidth_, usable.w);
            at.h = std::min(windowedHeight_, usable.h);
        }
        WindowPosition p = CentredPosition(at.w, at.h, usable.x, usable.y, usable.w, usable.h);
        at.x = p.X;
        at.y = p.Y;
    }
    window_ = SDL_CreateWindow("zelk", at.x, at.y, at.w, at.h, flags);
    if (!window_) {
        return std::string("The game window cannot be opened: ") + SDL_GetError();
    }
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    shownCursor_.clear(); // the pointer is set again over the new window
    auto error = WindowPresenter::Create(window_, presenter_);
    if (presenter_) presenter_->SetFit(fit_);
    return error;
}

double GameWindow::PictureScale() const {
    int outW = 0, outH = 0;
    if (presenter_) presenter_->OutputSize(outW, outH);
    PictureArea a = FitPicture(outW, outH, fit_);
    return a.Width > 0 ? a.Scale() : 1.0;
}

void GameWindow::FreeCursors() {
    if (!shownCursor_.empty()) SDL_SetCursor(SDL_GetDefaultCursor());
    for (MadeCursor& c : cursors_)
        SDL_FreeCursor(c.Cursor);
    cursors_.clear();
    shownCursor_.clear();
}

bool GameWindow::ShowCursorPicture(const CursorPicture* picture) {
    if (!cursorsWork_) return false;
    if (!picture) {
        if (SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE) SDL_ShowCursor(SDL_DISABLE);
        shownCursor_.clear();
        return true;
    }
    // The pointer is as large as the game's pixels: made again when the picture's scale
    // changes (a resized window, the other mode).
    const double scale = PictureScale();
    if (scale != cursorScale_) {
        FreeCursors();
        cursorScale_ = scale;
    }
    auto made = std::find_if(cursors_.begin(), cursors_.end(),
                             [&](const MadeCursor& c) { return c.Key == picture->Key; });
    if (made == cursors_.end()) {
        ScaledCursor scaled = ScaleCursorPicture(*picture, scale);
        SDL_Cursor* cursor = nullptr;
        if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                scaled.Argb.data(), scaled.Width, scaled.Height, 32, scaled.Width * 4,
                SDL_PIXELFORMAT_ARGB8888)) {
            cursor = SDL_CreateColorCursor(surface, scaled.HotX, scaled.HotY);
            SDL_FreeSurface(surface);
        }
        if (!cursor) {
            // No colour cursors here: the game draws its pointer from now on.
            cursorsWork_ = false;
            FreeCursors();
            SDL_ShowCursor(SDL_DISABLE);
            return false;
        }
        cursors_.push_back({picture->Key, cursor});
        made = cursors_.end() - 1;
    }
    if (shownCursor_ != picture->Key) {
        SDL_SetCursor(made->Cursor);
        shownCursor_ = picture->Key;
    }
    if (SDL_ShowCursor(SDL_QUERY) != SDL_ENABLE) SDL_ShowCursor(SDL_ENABLE);
    return true;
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
    if (!CreateForMode()) return;
    // The other mode cannot be had: back to the one that worked.
    fullscreen_ = !fullscreen_;
    CreateForMode();
}

void GameWindow::Present(const Surface& frame, bool waitForRetrace) {
    if (!presenter_) return;
    presenter_->Present(frame.Data(), frame.Width(), frame.Height(), waitForRetrace);
    ConfinePointer();
}

void GameWindow::WindowToGame(int wx, int wy, int32_t& gx, int32_t& gy) const {
    // Both sizes as they are now: the window may have any size, whatever was asked for.
    WindowSizes sizes;
    SDL_GetWindowSize(window_, &sizes.WindowWidth, &sizes.WindowHeight);
    if (presenter_) presenter_->OutputSize(sizes.OutputWidth, sizes.OutputHeight);
    WindowPointToGame(wx, wy, sizes, gx, gy, fit_);
}

DeviceFeed GameWindow::Poll() {
    DeviceFeed p;
    int wx = 0, wy = 0;
    Uint32 buttons = SDL_GetMouseState(&wx, &wy);
    // SDL knows the pointer's place only while it is over the window; elsewhere it would
    // report the window's corner, which scrolls the view.
    if (SDL_GetMouseFocus() == window_) WindowToGame(wx, wy, pointerX_, pointerY_);
    p.PointerX = pointerX_;
    p.PointerY = pointerY_;
    const Uint32 masks[] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK,
                            SDL_BUTTON_X1MASK};
    for (size_t b = 0; b < buttonLatches_.size(); ++b)
        p.Buttons[b] = buttonLatches_[b].Poll((buttons & masks[b]) != 0) ? 128 : 0;
    // A left press or release shown late is seen where it happened: a quick click while the
    // pointer moves on lands where it was made.
    if (buttonLatches_[0].ShowedEvent()) {
        p.PointerX = buttonLatches_[0].ShownPlace().X;
        p.PointerY = buttonLatches_[0].ShownPlace().Y;
    }
    std::array<bool, 256> down{};
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int i = 0; i < count; ++i)
        if (keys[i])
            if (int pc = PcScanCodeFromSdl(i)) down[static_cast<size_t>(pc)] = true;
    for (size_t pc = 0; pc < keyLatches_.size(); ++pc)
        p.Keys[pc] = keyLatches_[pc].Poll(down[pc]) ? 128 : 0;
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
        case SDL_WINDOWEVENT:
            // The window's contents are lost, or its size is not what it was.
            if (presenter_ && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                               e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                               e.window.event == SDL_WINDOWEVENT_SHOWN ||
                               e.window.event == SDL_WINDOWEVENT_RESTORED))
                presenter_->Invalidate();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int index = e.button.button == SDL_BUTTON_LEFT     ? 0
                              : e.button.button == SDL_BUTTON_RIGHT  ? 1
                              : e.button.button == SDL_BUTTON_MIDDLE ? 2
                              : e.button.button == SDL_BUTTON_X1     ? 3
                                                                     : -1;
            if (index >= 0) {
                PressLatch::Place where;
                WindowToGame(e.button.x, e.button.y, where.X, where.Y);
                buttonLatches_[static_cast<size_t>(index)].Event(e.type == SDL_MOUSEBUTTONDOWN,
                                                                 where);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& k = e.key.keysym;
            if (int pc = PcScanCodeFromSdl(k.scancode))
                keyLatches_[static_cast<size_t>(pc)].Event(e.type == SDL_KEYDOWN);
            bool enter = k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER;
            if (enter && (k.mod & KMOD_ALT)) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullscreen();
                break;
            }
            int keyCode = VirtualKeyFromSdl(k.sym, k.scancode);
            keys.push_back({e.type == SDL_KEYDOWN ? KeyEvent::KeyDown : KeyEvent::KeyUp, keyCode,
                            PcScanCodeFromSdl(k.scancode)});
            if (e.type == SDL_KEYDOWN && TypesControlCharacter(keyCode))
                keys.push_back({KeyEvent::Char, keyCode, 0});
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
