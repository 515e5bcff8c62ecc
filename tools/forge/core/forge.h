#pragma once
#include "canvas.h"
#include "image_files.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace forge {

// One finished picture and where it goes.
struct Picture {
    std::string pack;           // pack file name, e.g. "elements.pck"
    std::string name;           // entry name, e.g. "Fire.bmp"
    std::vector<uint8_t> bytes; // the encoded file
    Canvas preview;             // what it looks like, for contact sheets
    int frameWidth = 0;         // for strips: the width of one frame
};

// Collects the pictures that the drawing modules make. Modules may run on several threads.
class Forge {
  public:
    explicit Forge(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

    // The text sources of the game data (levels, units, credits).
    const std::filesystem::path& ContentDir() const { return contentDir_; }

    // Adds a BMP picture the game loads by name: its pack and frame width are those of the
    // game's table of picture names. A name outside the table, or a strip whose width is not a
    // whole number of frames, ends the forge with a message.
    void AddBmp(const std::string& name, const Canvas& canvas, Keying keying);
    // Adds a BMP picture the table does not name (the minimaps); frameWidth > 0 marks a strip.
    void AddBmp(const std::string& pack, const std::string& name, const Canvas& canvas,
                Keying keying, int frameWidth = 0);
    // Adds a JPEG picture (the maps).
    void AddJpeg(const std::string& pack, const std::string& name, const Canvas& canvas,
                 int quality = 90);

    // Adds a PNG picture with its transparency (the desktop icon, which no pack holds).
    void AddPng(const std::string& pack, const std::string& name, const Canvas& canvas);

    // The pictures added so far, sorted by pack and name.
    std::vector<Picture> Take();

  private:
    std::filesystem::path contentDir_;
    std::mutex mutex_;
    std::vector<Picture> pictures_;
};

// Runs fn(i) for i in [0, n) on the machine's cores.
void ParallelFor(int n, const std::function<void(int)>& fn);

// A drawing module: draws a family of pictures into the forge.
struct Module {
    const char* name;
    void (*run)(Forge&);
};

// A contact sheet: every picture of one pack with its name, on one canvas.
Canvas ContactSheet(const std::vector<const Picture*>& pictures, const std::string& title);

} // namespace forge
