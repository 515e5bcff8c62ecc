/* vistrel: plays an AVI file frame by frame into a 16-bit surface of the caller. */
#ifndef VISTREL_H
#define VISTREL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The surface a video is drawn into: Width x Height pixels of 16-bit 5-6-5 colour (red in the
   top five bits), rows Pitch bytes apart. The caller owns the pixels. */
typedef struct VistrelSurface {
    int32_t Width;
    int32_t Height;
    int32_t Pitch;
    uint16_t* Pixels;
} VistrelSurface;

/* The flags the library returns. */
#define VISTREL_TRUE (-1)
#define VISTREL_FALSE 0

/* Opens fileName (a local file) for playback onto target. display is the caller's display
   (any non-null handle). Always returns 0; failures go to the log files. */
int32_t InitAVI7(const char* fileName, const void* display, const VistrelSurface* target,
                 int32_t bitsPerPixel);
/* Starts the clock of the open video and its sound track. */
void StartVideo(void);
/* Puts the next frame, centred in width x height, onto target. VISTREL_TRUE when a frame was
   drawn, VISTREL_FALSE at the end of the video or on failure. */
int32_t DrawVideoFrame7(const VistrelSurface* target, int32_t width, int32_t height);
/* The frame size of the open video; 0 on success. */
int32_t GetVideoSize(int32_t* width, int32_t* height);
/* Stops the clock and the sound track. */
void StopVideo(void);
/* Releases the open video. VISTREL_TRUE when the state was released. */
int32_t UninitAVI7(const VistrelSurface* target, int32_t bitsPerPixel);

/* Where the failure logs go from now on: the directory `directory`; null or empty for the
   current directory, where they go before this is called. The names of the logs and what
   they hold stay the same. */
void SetLogDirectory(const char* directory);

/* The exports as function pointers, for binding the library at run time. */
typedef int32_t (*VistrelInitAVI7)(const char*, const void*, const VistrelSurface*, int32_t);
typedef void (*VistrelStartVideo)(void);
typedef int32_t (*VistrelDrawVideoFrame7)(const VistrelSurface*, int32_t, int32_t);
typedef int32_t (*VistrelGetVideoSize)(int32_t*, int32_t*);
typedef void (*VistrelStopVideo)(void);
typedef int32_t (*VistrelUninitAVI7)(const VistrelSurface*, int32_t);
typedef void (*VistrelSetLogDirectory)(const char*);

#ifdef __cplusplus
}
#endif

#endif
