// The six exports and the one playback state they share.
#include "error_log.h"
#include "result_codes.h"
#include "video_file.h"
#include "vistrel.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

extern "C" {
#include <libavutil/log.h>
}

namespace vistrel {
namespace {

using SteadyClock = std::chrono::steady_clock;

// InitAVI7 fills this, StartVideo and StopVideo switch the clock and sound, DrawVideoFrame7
// advances the video, and UninitAVI7 empties it. running is true only while video is set, which
// Pace relies on when it dereferences video.
struct Playback {
    std::unique_ptr<VideoFile> video; // absent when no file is open
    bool running = false;
    SteadyClock::time_point start;
};

// The exports take no handle, so they all work on this single state and one video can be open at a
// time.
Playback& State() {
    static Playback state;
    return state;
}

bool UsableSurface(const VistrelSurface* s) {
    // Pitch counts bytes and a pixel takes two, so a width of 640 needs a pitch of at least 1280;
    // a negative pitch is refused.
    return s && s->Pixels && s->Width > 0 && s->Height > 0 &&
           s->Pitch >= s->Width * static_cast<int32_t>(sizeof(uint16_t));
}

// Without palettes: a 5-6-5 target holds colours itself and cannot take one.
bool NeedsPalette(int32_t bitsPerPixel) {
    return bitsPerPixel < 16;
}

// Clears both fields together, so no running clock outlives its video. Harmless when nothing is
// open.
void Release(Playback& p) {
    p.video.reset();
    p.running = false;
}

// Waits until the frame is due, counted from StartVideo, but never more than two frame
// periods, so that a damaged time stamp cannot hold the caller.
void Pace(const Playback& p) {
    if (!p.running) return;
    using Seconds = std::chrono::duration<double>;
    auto due =
        p.start + std::chrono::duration_cast<SteadyClock::duration>(Seconds(p.video->FrameTime()));
    auto longest =
        std::chrono::duration_cast<SteadyClock::duration>(Seconds(2 * p.video->FramePeriod()));
    // With 0.04 s periods, a frame due in 30 ms waits 30 ms, and one stamped 500 s ahead waits 80
    // ms. A late frame gives a negative wait and is shown at once.
    auto wait = std::min(due - SteadyClock::now(), longest);
    if (wait > SteadyClock::duration::zero()) std::this_thread::sleep_for(wait);
}

// A fast copy of the whole frame to (x, y); refused when it does not fit the target.
void CopyFrame(const VideoFile& v, const VistrelSurface& target, int64_t x, int64_t y) {
    // A frame that would cross an edge is dropped whole, not clipped. The sums are 64-bit, so
    // large offsets do not overflow.
    if (x < 0 || y < 0 || x + v.Width() > target.Width || y + v.Height() > target.Height) return;
    auto* base = reinterpret_cast<uint8_t*>(target.Pixels);
    for (int row = 0; row < v.Height(); ++row) {
        // Rows are stepped in bytes and x in pixels: pitch 1280, y + row = 121 and x = 160 give
        // byte 121 * 1280 + 320 = 155200.
        auto* dst =
            reinterpret_cast<uint16_t*>(base + (y + row) * static_cast<int64_t>(target.Pitch)) + x;
        std::memcpy(dst, v.Sample() + static_cast<size_t>(row) * v.Width(),
                    static_cast<size_t>(v.Width()) * sizeof(uint16_t));
    }
}

} // namespace
} // namespace vistrel

using namespace vistrel;

extern "C" __attribute__((visibility("default"))) void SetLogDirectory(const char* directory) {
    // The qualified name selects the std::string version; unqualified, the const char* argument
    // would match this function and recurse.
    vistrel::SetLogDirectory(directory ? directory : "");
}

// Returns 0 on success and failure alike. A caller can tell them apart through GetVideoSize, which
// reports kInvalidObject when no video was opened.
extern "C" __attribute__((visibility("default"))) int32_t InitAVI7(const char* fileName,
                                                                   const void* display,
                                                                   const VistrelSurface* target,
                                                                   int32_t bitsPerPixel) {
    Playback& p = State();
    // Failures go to the logs, not to the game's standard error.
    av_log_set_level(AV_LOG_QUIET);
    // Whatever an earlier call left is released first.
    Release(p);
    if (!UsableSurface(target)) {
        WriteLog(kSurfaceLog, "QueryInterface has failed!\nvalue: " + std::to_string(kNoInterface));
        return 0;
    }
    if (!display) {
        WriteLog(kDisplayLog, "QueryInterface of DirectDraw7 failed!value: 0");
        return 0;
    }
    auto video = std::make_unique<VideoFile>();
    VideoFile::Failure failure;
    if (!video->Open(fileName ? fileName : "", failure)) {
        LogStepFailure(failure.call, failure.code);
        // This second report goes to a different file, so the step log just written survives.
        if (failure.call == 20)
            WriteLog(kOpenLog, "Could not create a CLSID_MultiMediaStream object\n"
                               "Check you have run regsvr32 amstream.dll\n");
        return 0;
    }
    // Stored only after Open succeeded, so the shared state never holds a half-opened video.
    p.video = std::move(video);
    // A depth below 16 is logged, but the video stays open and can be drawn.
    if (NeedsPalette(bitsPerPixel)) LogStepFailure(5, kNotImplemented);
    return 0;
}

extern "C" __attribute__((visibility("default"))) void StartVideo(void) {
    Playback& p = State();
    if (!p.video) return;
    p.running = true;
    // Frame times are measured from this moment; until then Pace returns at once.
    p.start = SteadyClock::now();
    p.video->Sound().Start();
}

extern "C" __attribute__((visibility("default"))) void StopVideo(void) {
    Playback& p = State();
    if (!p.video) return;
    // The video stays open, so frames can still be drawn, without pacing.
    p.running = false;
    p.video->Sound().Stop();
}

extern "C" __attribute__((visibility("default"))) int32_t
DrawVideoFrame7(const VistrelSurface* target, int32_t width, int32_t height) {
    Playback& p = State();
    if (!UsableSurface(target) || !p.video) return VISTREL_FALSE;
    // The next frame is fetched before Pace, because the wait depends on that frame's time. False
    // here also tells the caller that no frame was drawn.
    if (!p.video->NextFrame()) return VISTREL_FALSE;
    Pace(p);
    // Halves rounded toward zero.
    int64_t x = (static_cast<int64_t>(width) - p.video->Width()) / 2;
    // A height of 480 with a 240-line video gives y = 120. A frame that CopyFrame refuses still
    // returns VISTREL_TRUE.
    int64_t y = (static_cast<int64_t>(height) - p.video->Height()) / 2;
    CopyFrame(*p.video, *target, x, y);
    return VISTREL_TRUE;
}

extern "C" __attribute__((visibility("default"))) int32_t GetVideoSize(int32_t* width,
                                                                       int32_t* height) {
    Playback& p = State();
    // Without a video the caller receives 0 by 0, not untouched variables; either pointer may be
    // null.
    int32_t w = 0, h = 0, code = kInvalidObject;
    if (p.video) {
        w = p.video->Width();
        h = p.video->Height();
        code = kOk;
    }
    if (width) *width = w;
    if (height) *height = h;
    return code;
}

extern "C" __attribute__((visibility("default"))) int32_t
UninitAVI7(const VistrelSurface* /*target*/, int32_t bitsPerPixel) {
    Playback& p = State();
    // Returns before Release, so for depths below 16 the video and its clock stay as they were.
    if (NeedsPalette(bitsPerPixel)) {
        LogStepFailure(7, kNotImplemented);
        return VISTREL_FALSE;
    }
    Release(p);
    return VISTREL_TRUE;
}
