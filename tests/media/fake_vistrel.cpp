/*
 * Plays a film of numbered frames without decoding anything, and counts each library call in one
 * global record. FakeVistrelSetUp starts a new count and sets the length; the draw count then
 * doubles as frame number and pixel value.
 */
#include "fake_vistrel.h"

#include "vistrel/vistrel.h"

#include <cstring>

namespace {

FakeVistrelRecord record;
int filmFrames = 0;
FakeVistrelFrameHook frameHook = nullptr;
void* hookUser = nullptr;

} // namespace

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT void FakeVistrelSetUp(int frames, FakeVistrelFrameHook hook, void* user) {
    record = FakeVistrelRecord{};
    filmFrames = frames;
    frameHook = hook;
    hookUser = user;
}

FAKE_EXPORT FakeVistrelRecord* FakeVistrelRecordOf(void) {
    return &record;
}

FAKE_EXPORT int32_t InitAVI7(const char* fileName, const void*, const VistrelSurface*,
                             int32_t bitsPerPixel) {
    ++record.inits;
    record.initBitsPerPixel = bitsPerPixel;
    // Copies at most 4095 characters; the last byte stays zero from the set-up, so the name is
    // terminated.
    std::strncpy(record.lastFile, fileName, sizeof record.lastFile - 1);
    return 0;
}

FAKE_EXPORT void StartVideo(void) {
    ++record.starts;
}

FAKE_EXPORT int32_t DrawVideoFrame7(const VistrelSurface* target, int32_t width, int32_t height) {
    ++record.draws;
    // The call is counted before this check: a film of 3 frames ends on draw 4, with the surface
    // untouched.
    if (record.draws > filmFrames) return VISTREL_FALSE;
    // Pitch is in bytes and a pixel takes two, hence the halving in the index.
    for (int32_t y = 0; y < height && y < target->Height; ++y)
        for (int32_t x = 0; x < width && x < target->Width; ++x)
            target->Pixels[y * (target->Pitch / 2) + x] = static_cast<uint16_t>(record.draws);
    if (frameHook) frameHook(record.draws, hookUser);
    return VISTREL_TRUE;
}

#ifndef FAKE_WITHOUT_GET_VIDEO_SIZE
FAKE_EXPORT int32_t GetVideoSize(int32_t* width, int32_t* height) {
    ++record.sizes;
    *width = 640;
    *height = 480;
    return 0;
}
#endif

FAKE_EXPORT void StopVideo(void) {
    ++record.stops;
}

FAKE_EXPORT int32_t UninitAVI7(const VistrelSurface*, int32_t bitsPerPixel) {
    ++record.uninits;
    record.uninitBitsPerPixel = bitsPerPixel;
    return VISTREL_TRUE;
}
