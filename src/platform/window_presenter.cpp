/*
 * Shows 16-bit pictures in an SDL window, either through a streaming texture on an accelerated
 * renderer or by converting pixels into the window's own surface. Create settles on one path;
 * Present then compares each picture with the copy in last_ and hands the changed rows to that
 * path. The flag valid_ ties the steps together: while it is false the whole picture is drawn, and
 * the path sets it again once it has drawn.
 */
#include "platform/window_presenter.h"

#include "platform/window_geometry.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

namespace zelk {

namespace {

// The renderer names SDL gives its own processor renderer.
bool IsSoftwareRendererName(const char* name) {
    return name && std::strcmp(name, "software") == 0;
}

// What the process asked for in SDL_RENDER_DRIVER, if anything.
const char* RequestedRenderer() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // An empty hint counts as unset, which leaves the choice to the OpenGL probe.
    return hint && *hint ? hint : nullptr;
}

} // namespace

bool OpenGlIsEmulated() {
    // A small hidden window of its own, so that the game's window stays a plain one.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!probe) return true; // no OpenGL at all: nothing for a GPU path to use
    // Stays true when no context can be made, so the processor path is tried first there too.
    bool emulated = true;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        // Looked up at run time, which needs no link to an OpenGL library but does need the
        // context just created to be current.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : "";
        std::string renderer = name ? name : "";
        // A driver that gives no name is taken as emulated.
        emulated = renderer.empty() || renderer.find("llvmpipe") != std::string::npos ||
                   renderer.find("softpipe") != std::string::npos ||
                   renderer.find("Software Rasterizer") != std::string::npos ||
                   renderer.find("swrast") != std::string::npos;
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return emulated;
}

std::optional<std::string> WindowPresenter::Create(SDL_Window* window,
                                                   std::unique_ptr<WindowPresenter>& presenter) {
    // The constructor is private, so std::make_unique could not call it. Until the end p owns
    // whatever the attempts create, and `presenter` is assigned only on success.
    std::unique_ptr<WindowPresenter> p(new WindowPresenter());
    p->window_ = window;
    // SDL_RENDER_DRIVER decides where it is set; otherwise the GPU where there is one.
    const char* requested = RequestedRenderer();
    // A requested renderer skips the probe; any name other than "software" starts with the GPU
    // path.
    bool processor = requested ? IsSoftwareRendererName(requested) : OpenGlIsEmulated();
    std::optional<std::string> error;
    // Runs one attempt and keeps its message, so when both fail the caller gets the message of the
    // path tried last. A success clears the message of the attempt before it.
    auto works = [&](std::optional<std::string> (WindowPresenter::*setUp)()) {
        error = ((*p).*setUp)();
        return !error;
    };
    // When the window's pixels cannot be had (a driver without them), an emulated OpenGL
    // still shows the game.
    if ((!processor && works(&WindowPresenter::SetUpGpu)) ||
        works(&WindowPresenter::SetUpProcessor) ||
        (processor && works(&WindowPresenter::SetUpGpu))) {
        presenter = std::move(p);
        return std::nullopt;
    }
    return error;
}

WindowPresenter::~WindowPresenter() {
    // The texture belongs to the renderer and so goes first. On the processor path both are null,
    // and surface_ is not freed because it belongs to the window.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

std::optional<std::string> WindowPresenter::SetUpGpu() {
    path_ = Path::Gpu;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        return std::string("The game window cannot be drawn in: ") + SDL_GetError();
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                 kPictureWidth, kPictureHeight);
    if (!texture_) {
        std::string error = std::string("The game picture cannot be created: ") + SDL_GetError();
        // The processor path may be tried next on this window, and SDL does not allow a renderer
        // and a window surface together. Clearing the pointer also keeps the destructor from
        // destroying it twice.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return error;
    }
    // Agrees with vsync_ starting as false, so PresentGpu has to act only when the request
    // changes.
    SDL_RenderSetVSync(renderer_, 0);
    return std::nullopt;
}

std::optional<std::string> WindowPresenter::SetUpProcessor() {
    path_ = Path::Processor;
    // The window's own pixels, which SDL would otherwise back with an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) {
        return std::string("The game window cannot be drawn in: ") + SDL_GetError();
    }
    return std::nullopt;
}

void WindowPresenter::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (path_ == Path::Gpu) {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    } else {
        SDL_GetWindowSizeInPixels(window_, &width, &height);
    }
}

void WindowPresenter::Present(const uint16_t* pixels, int width, int height, bool waitForRetrace) {
    const size_t count = static_cast<size_t>(width) * height;
    int outW = 0, outH = 0;
    OutputSize(outW, outH);
    // On the first call last_ is empty, so everything is drawn. The size test also keeps
    // ChangedRows from reading past the end of last_.
    if (outW != lastOutputWidth_ || outH != lastOutputHeight_ || last_.size() != count)
        valid_ = false;
    RowRange rows{0, height};
    if (valid_) {
        rows = ChangedRows(last_.data(), pixels, width, height);
        if (rows.Empty()) return; // the window already shows this picture
    }
    if (path_ == Path::Gpu)
        PresentGpu(pixels, width, rows.First, rows.Last, waitForRetrace);
    else
        PresentProcessor(pixels, width, height, rows.First, rows.Last);
    // A copy, not the pointer, so the comparison still works when the caller draws its next
    // picture into the same buffer.
    last_.assign(pixels, pixels + count);
    lastOutputWidth_ = outW;
    lastOutputHeight_ = outH;
    ++shown_;
}

void WindowPresenter::PresentGpu(const uint16_t* pixels, int width, int firstRow, int lastRow,
                                 bool waitForRetrace) {
    if (waitForRetrace != vsync_) {
        vsync_ = waitForRetrace;
        SDL_RenderSetVSync(renderer_, vsync_ ? 1 : 0);
    }
    SDL_Rect rows{0, firstRow, width, lastRow - firstRow};
    // The texture keeps the rows uploaded earlier, so the changed ones are enough. The source
    // pitch is width * 2 because a pixel takes two bytes.
    SDL_UpdateTexture(texture_, &rows, pixels + static_cast<size_t>(firstRow) * width, width * 2);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    PictureArea a = FitPicture(outW, outH, fit_);
    SDL_SetTextureScaleMode(texture_,
                            a.WholeMultiple() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // After a present the back buffer's contents are undefined, so borders and picture are drawn
    // in full even when a single row changed.
    SDL_RenderClear(renderer_);
    SDL_Rect dst{a.X, a.Y, a.Width, a.Height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    valid_ = true;
}

void WindowPresenter::PresentProcessor(const uint16_t* pixels, int width, int height, int firstRow,
                                       int lastRow) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_); // a new one after a size change
    if (!surface) return;
    const int bytes = surface->format->BytesPerPixel;
    // A new surface holds none of the old pixels and may have another pixel format, so the colour
    // table is rebuilt and the whole picture drawn.
    if (surface != surface_ || colours_.empty()) {
        surface_ = surface;
        valid_ = false;
        // The window's pixel for each 5-6-5 colour, each channel widened to eight bits.
        colours_.resize(65536);
        for (uint32_t c = 0; c < 65536; ++c) {
            auto widen = [](uint32_t v, uint32_t max) {
                // Adding max / 2 rounds to the nearest value: a five-bit 16 gives (4080 + 15) / 31
                // = 132, and 31 gives 255.
                return static_cast<Uint8>((v * 255 + max / 2) / max);
            };
            colours_[c] = SDL_MapRGB(surface->format, widen(c >> 11, 31), widen(c >> 5 & 63, 63),
                                     widen(c & 31, 31));
        }
    }
    // The caller's range was computed before the surface was known to be new, so it is widened
    // here.
    if (!valid_) {
        firstRow = 0;
        lastRow = height;
    }
    PictureArea a = FitPicture(surface->w, surface->h, fit_);
    std::vector<int> columns = NearestSourceIndices(a.Width, width);
    std::vector<int> sourceRows = NearestSourceIndices(a.Height, height);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* base = static_cast<uint8_t*>(surface->pixels);
    // Blackens the borders, which partial draws leave alone.
    if (!valid_) std::memset(base, 0, static_cast<size_t>(surface->pitch) * surface->h);
    // The window rows that show picture rows firstRow..lastRow.
    int top = a.Height, bottom = 0;
    // At 1600 x 1200, changed picture rows 10 and 11 fill window rows 20 to 23, so top ends as 20
    // and bottom as 24.
    for (int y = 0; y < a.Height; ++y) {
        int source = sourceRows[y];
        if (source < firstRow || source >= lastRow) continue;
        top = std::min(top, y);
        bottom = y + 1;
        const uint16_t* from = pixels + static_cast<size_t>(source) * width;
        uint8_t* row =
            base + static_cast<size_t>(a.Y + y) * surface->pitch + static_cast<size_t>(a.X) * bytes;
        if (bytes == 4) {
            auto* to = reinterpret_cast<uint32_t*>(row);
            for (int x = 0; x < a.Width; ++x)
                to[x] = colours_[from[columns[x]]];
        } else if (bytes == 2) {
            auto* to = reinterpret_cast<uint16_t*>(row);
            for (int x = 0; x < a.Width; ++x)
                to[x] = static_cast<uint16_t>(colours_[from[columns[x]]]);
        } else {
            for (int x = 0; x < a.Width; ++x)
                std::memcpy(row + static_cast<size_t>(x) * bytes, &colours_[from[columns[x]]],
                            static_cast<size_t>(bytes));
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // In a picture scaled down, the changed rows may be ones that no window row shows. Then top
    // stays at or above bottom and nothing is sent to the window.
    if (!valid_) {
        SDL_UpdateWindowSurface(window_);
    } else if (top < bottom) {
        SDL_Rect changed{a.X, a.Y + top, a.Width, bottom - top};
        SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    }
    valid_ = true;
}

} // namespace zelk
