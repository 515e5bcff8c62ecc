#pragma once
#include "platform/window_geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace zelk {

// How the game's 800 x 600 pictures (5-6-5 pixels) reach a window, fitted to the size the
// window really has at each frame, with black strips beside them.
//
// Where a GPU draws, through SDL's accelerated renderer. Where none does (no renderer, or an
// OpenGL that the processor emulates, as on a virtual X server or a remote display), straight
// into the window's own pixels: each picture row converted and scaled on the processor, which
// costs a fraction of an emulated OpenGL. Either way a picture equal to the one shown last is
// not shown again, and only the rows that changed are uploaded, unless the window lost its
// contents or changed size.
class WindowPresenter {
  public:
    enum class Path { Gpu, Processor };

    // Sets up the cheapest path for `window` into `presenter`. The window must not be an
    // OpenGL window. Returns why when neither path can draw in it.
    static std::optional<std::string> Create(SDL_Window* window,
                                             std::unique_ptr<WindowPresenter>& presenter);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Shows the picture if it differs from the last one or the window needs it.
    void Present(const uint16_t* pixels, int width, int height, bool waitForRetrace);
    // The window's contents were lost (exposed) or its size changed: draw it all next time.
    void Invalidate() { valid_ = false; }
    // How the picture fills the window (Smooth until set).
    void SetFit(PictureFit fit) {
        fit_ = fit;
        valid_ = false;
    }
    // The window's drawable size in pixels, as the path draws into it.
    void OutputSize(int& width, int& height) const;
    Path Kind() const { return path_; }
    // How many pictures were really shown.
    uint64_t Shown() const { return shown_; }

  private:
    WindowPresenter() = default;
    std::optional<std::string> SetUpGpu();
    std::optional<std::string> SetUpProcessor();
    void PresentGpu(const uint16_t* pixels, int width, int firstRow, int lastRow,
                    bool waitForRetrace);
    void PresentProcessor(const uint16_t* pixels, int width, int height, int firstRow, int lastRow);

    SDL_Window* window_ = nullptr;
    Path path_ = Path::Gpu;
    // The GPU path.
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool vsync_ = false;
    // The processor path: the window surface drawn last and the pixel of each 5-6-5 colour.
    SDL_Surface* surface_ = nullptr;
    std::vector<uint32_t> colours_;
    // The last picture shown, and the drawable size it was shown at.
    std::vector<uint16_t> last_;
    int lastOutputWidth_ = 0, lastOutputHeight_ = 0;
    bool valid_ = false;
    uint64_t shown_ = 0;
    PictureFit fit_ = PictureFit::Smooth;
};

// True when the OpenGL that SDL would give this process is drawn by the processor (Mesa's
// llvmpipe or softpipe, or another software rasteriser): there is no GPU to use.
bool OpenGlIsEmulated();

} // namespace zelk
