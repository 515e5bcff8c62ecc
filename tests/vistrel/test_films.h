#pragma once
// Small films made on the spot for the video tests and benchmarks.
#include "film_writer.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace test_films {

struct Colour {
    uint8_t r, g, b;
};

// Ten clearly different colours.
inline const std::vector<Colour> kTenColours = {
    {230, 30, 30},  {30, 200, 40},   {40, 60, 230},   {240, 220, 40}, {40, 210, 220},
    {210, 40, 200}, {250, 250, 250}, {128, 128, 128}, {250, 140, 20}, {110, 40, 160}};

// A film of one solid colour per frame, with a quiet tone as its sound unless `silent`.
inline bool WriteSolidFilm(const std::string& path, int width, int height,
                           const std::vector<Colour>& colours, int framesPerSecond,
                           std::string& error, bool silent = false) {
    forge::FilmFormat format;
    format.width = width;
    format.height = height;
    format.framesPerSecond = framesPerSecond;
    format.channels = silent ? 0 : 1;
    std::vector<int16_t> tone;
    if (!silent) {
        size_t n = colours.size() * format.sampleRate / framesPerSecond;
        for (size_t i = 0; i < n; ++i)
            tone.push_back(static_cast<int16_t>(3000 * std::sin(i * 2 * M_PI * 440 / 22050)));
    }
    forge::FilmWriter film;
    if (!film.Open(path, format, tone, error)) return false;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (const Colour& c : colours) {
        for (size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = c.r;
            rgb[i + 1] = c.g;
            rgb[i + 2] = c.b;
        }
        if (!film.AddFrame(rgb.data(), error)) return false;
    }
    return film.Finish(error);
}

} // namespace test_films
