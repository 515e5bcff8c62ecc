#include "platform/image_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace zelk {

bool ReadImageFile(const std::filesystem::path& path, RgbImage& image, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = "The picture " + path.string() + " cannot be read: " + IMG_GetError();
        return false;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        error = "The picture " + path.string() + " cannot be converted: " + SDL_GetError();
        return false;
    }
    image.Width = rgb->w;
    image.Height = rgb->h;
    image.Pixels.resize(static_cast<size_t>(rgb->w) * rgb->h * 3);
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(image.Pixels.data() + static_cast<size_t>(y) * rgb->w * 3,
                    static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch,
                    static_cast<size_t>(rgb->w) * 3);
    SDL_FreeSurface(rgb);
    return true;
}

bool WritePngFile(const std::filesystem::path& path, const RgbImage& image, std::string& error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Pixels.data()),
                                                        image.Width, image.Height, 24,
                                                        image.Width * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        error = "The picture " + path.string() + " cannot be written: " + SDL_GetError();
        return false;
    }
    int result = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (result != 0) {
        error = "The picture " + path.string() + " cannot be written: " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace zelk
