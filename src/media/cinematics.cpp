/*
 * Plays a film through a video library loaded at run time. PlayCinematic binds the library on
 * first use, prepares a 16-bit surface, opens the file and then loops: the library draws a frame
 * into the surface, Show presents it and yield gives the caller a turn. The loop ends when the
 * library no longer reports VISTREL_TRUE. target_ points into the pixels of surface_, so the
 * surface must not be resized during a film.
 */
#include "media/cinematics.h"

#include "platform/shared_library.h"

#include <utility>

namespace zelk {

// Collects the operations in a local table and copies it out only when the six required ones are
// found, so a failure leaves calls unchanged. SetLogDirectory is optional and may stay null.
bool BindVideoLibrary(const SharedLibrary& library, const std::filesystem::path& file,
                      VideoLibraryCalls& calls, std::string& error) {
    VideoLibraryCalls bound;
    auto take = [&](auto& into, const char* name) {
        // After the first miss the other lookups are skipped, so error names the first missing
        // operation.
        if (!error.empty()) return;
        into = reinterpret_cast<std::remove_reference_t<decltype(into)>>(library.Symbol(name));
        if (!into) error = "The library " + file.string() + " has no operation " + name;
    };
    // take treats any text in error as a failure, so text left by the caller would stop every
    // lookup.
    error.clear();
    take(bound.InitAVI7, "InitAVI7");
    take(bound.DrawVideoFrame7, "DrawVideoFrame7");
    take(bound.UninitAVI7, "UninitAVI7");
    take(bound.StartVideo, "StartVideo");
    take(bound.StopVideo, "StopVideo");
    take(bound.GetVideoSize, "GetVideoSize");
    if (!error.empty()) return false;
    bound.SetLogDirectory =
        reinterpret_cast<VistrelSetLogDirectory>(library.Symbol("SetLogDirectory"));
    calls = bound;
    return true;
}

ZarnCinematics::ZarnCinematics(std::filesystem::path libraryFile, bool paced,
                               std::filesystem::path logDirectory)
    : libraryFile_(std::move(libraryFile)), logDirectory_(std::move(logDirectory)), paced_(paced) {}

ZarnCinematics::~ZarnCinematics() = default;

bool ZarnCinematics::Bind(std::string& error) {
    if (library_) return true;
    auto library = SharedLibrary::Open(libraryFile_, error);
    if (!library || !BindVideoLibrary(*library, libraryFile_, calls_, error)) return false;
    // Set only after binding succeeds, so a failed attempt is repeated on the next call. The
    // pointers in calls_ need the library to stay loaded, which is why it is kept here.
    library_ = std::move(library);
    if (calls_.SetLogDirectory && !logDirectory_.empty())
        calls_.SetLogDirectory(logDirectory_.c_str());
    return true;
}

void ZarnCinematics::Show(DisplayDevice& display) {
    if (display.Screen) display.Screen->Present(surface_, false);
}

void ZarnCinematics::OpenCinematic(const DisplayDevice& display,
                                   const std::filesystem::path& file) {
    // Kept in a local because the library gets only a pointer to its characters.
    const std::string name = file.string();
    calls_.InitAVI7(name.c_str(), &display, &target_, 16);
}

void ZarnCinematics::StartCinematic() {
    calls_.StartVideo();
}

void ZarnCinematics::StopCinematic() {
    calls_.StopVideo();
}

bool ZarnCinematics::PlayCinematic(DisplayDevice& display, Integer width, Integer height,
                                   const std::filesystem::path& file, bool& VideoPlaying,
                                   const std::function<void()>& yield, std::string& error) {
    if (!Bind(error)) return false;
    playing_ = true;
    VideoPlaying = true;
    // The film's own surface, black where the film does not cover it.
    if (surface_.Width() != display.BackBuffer.Width() ||
        surface_.Height() != display.BackBuffer.Height())
        surface_.Resize(display.BackBuffer.Width(), display.BackBuffer.Height());
    FillArea(surface_, 0, 0, width, height, 0);
    // Built after the resize, which may move the pixels. The row length is in bytes: 800 pixels
    // give 1600.
    target_ = {surface_.Width(), surface_.Height(),
               static_cast<int32_t>(surface_.Width() * sizeof(uint16_t)), surface_.Data()};
    // Puts the black surface on the screen before the file is opened.
    Show(display);

    OpenCinematic(display, file);
    int32_t videoWidth = 0, videoHeight = 0;
    calls_.GetVideoSize(&videoWidth, &videoHeight);
    if (paced_) StartCinematic();
    // At least one draw is tried, and yield also runs after the draw that ends the film, when
    // VideoPlaying is already false.
    do {
        VideoPlaying = calls_.DrawVideoFrame7(&target_, width, height) == VISTREL_TRUE;
        if (VideoPlaying) Show(display);
        yield();
    } while (VideoPlaying);
    StopCinematic();
    calls_.UninitAVI7(&target_, 16);
    playing_ = false;
    return true;
}

} // namespace zelk
