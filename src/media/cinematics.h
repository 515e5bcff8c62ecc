#pragma once
#include "render/display.h"
#include "vistrel/vistrel.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zelk {

class SharedLibrary;

// The video library's file in the installation directory.
inline constexpr const char* kVideoLibraryFile = "libvistrel.so";

// The six operations of the video library.
struct VideoLibraryCalls {
    VistrelInitAVI7 InitAVI7 = nullptr;
    VistrelDrawVideoFrame7 DrawVideoFrame7 = nullptr;
    VistrelUninitAVI7 UninitAVI7 = nullptr;
    VistrelStartVideo StartVideo = nullptr;
    VistrelStopVideo StopVideo = nullptr;
    VistrelGetVideoSize GetVideoSize = nullptr;
    // Where the library's failure logs go; a library without it writes them in the current
    // directory.
    VistrelSetLogDirectory SetLogDirectory = nullptr;
};

// Takes every operation from the library; false with `error` naming the file and the first
// export that is missing (SetLogDirectory may be missing).
bool BindVideoLibrary(const SharedLibrary& library, const std::filesystem::path& file,
                      VideoLibraryCalls& calls, std::string& error);

// Plays full-screen cinematics through the video library, which it loads from its full path
// at the first cinematic. Frames go to a surface of their own, shown after the black fill and
// after each frame; the game's back buffer is left as it was.
class ZarnCinematics {
  public:
    // Unpaced, the film's clock is never started, so its frames come as fast as they are
    // decoded: a run on the virtual clock spends no real time in a film.
    // The library's failure logs go to `logDirectory` (the current directory when empty).
    explicit ZarnCinematics(std::filesystem::path libraryFile, bool paced = true,
                            std::filesystem::path logDirectory = {});
    ~ZarnCinematics();

    // Plays the file centred in width x height and returns when it is over: at its end, or
    // when `VideoPlaying` is cleared during `yield` (a key, the window closing). False with
    // `error` set when the library or one of its operations cannot be found.
    bool PlayCinematic(DisplayDevice& display, Integer width, Integer height,
                       const std::filesystem::path& file, bool& VideoPlaying,
                       const std::function<void()>& yield, std::string& error);
    // Whether a cinematic is being played.
    bool Playing() const { return playing_; }

    // The surface the frames are drawn into.
    const Surface& CinematicSurface() const { return surface_; }

  private:
    bool Bind(std::string& error);
    void OpenCinematic(const DisplayDevice& display, const std::filesystem::path& file);
    void StartCinematic();
    void StopCinematic();
    void Show(DisplayDevice& display);

    std::filesystem::path libraryFile_;
    std::filesystem::path logDirectory_;
    std::unique_ptr<SharedLibrary> library_;
    VideoLibraryCalls calls_;
    Surface surface_;
    VistrelSurface target_{};
    bool paced_ = true;
    bool playing_ = false;
};

} // namespace zelk
