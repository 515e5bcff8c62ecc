#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace forge {

// The shape of a film: frame size and rate, the sound's rate and channels, and the picture
// quality (MPEG-4 quantiser, 2 best .. 31 worst).
struct FilmFormat {
    int width = 640;
    int height = 480;
    int framesPerSecond = 15;
    int sampleRate = 22050;
    int channels = 1; // 0: no sound track
    int quantiser = 3;
};

// Writes an AVI film: MPEG-4 part 2 pictures and 16-bit PCM sound, encoded by FFmpeg. The
// sound is given whole before the first frame; each frame carries the sound of its period.
class FilmWriter {
  public:
    FilmWriter();
    ~FilmWriter();
    FilmWriter(const FilmWriter&) = delete;
    FilmWriter& operator=(const FilmWriter&) = delete;

    // Starts the file; `sound` holds interleaved samples for the whole film.
    bool Open(const std::string& path, const FilmFormat& format, std::vector<int16_t> sound,
              std::string& error);
    // Adds the next frame: width x height pixels of 8-bit RGB, rows top to bottom. With a
    // frame number the frame is shown from that frame on, leaving a gap after the last one.
    bool AddFrame(const uint8_t* rgb, std::string& error, int64_t frameNumber = -1);
    // Writes what is left and closes the file.
    bool Finish(std::string& error);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace forge
