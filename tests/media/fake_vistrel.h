#pragma once
// A stand-in for the video library that records how it is called. Each drawn frame n fills
// the area it is asked to centre in with the pixel value n.
#include <cstdint>

extern "C" {

struct FakeVistrelRecord {
    int inits, sizes, starts, draws, stops, uninits;
    int32_t initBitsPerPixel, uninitBitsPerPixel;
    char lastFile[4096];
};

// How many frames the film has, and a call made inside the drawing of each frame.
typedef void (*FakeVistrelFrameHook)(int frame, void* user);
void FakeVistrelSetUp(int frames, FakeVistrelFrameHook hook, void* user);
FakeVistrelRecord* FakeVistrelRecordOf(void);

typedef void (*FakeVistrelSetUpCall)(int, FakeVistrelFrameHook, void*);
typedef FakeVistrelRecord* (*FakeVistrelRecordCall)(void);
}
