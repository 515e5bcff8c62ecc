// Writes the picture fuzzer's seeds into the directory given: a 24-bit bitmap strip with
// black (keyed) borders and a JPEG, the two kinds of picture the game reads.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_seeds DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 16, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return 1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
            bool border = x % 16 == 0 || y == 0;
            p[0] = border ? 0 : static_cast<Uint8>(x * 5);
            p[1] = border ? 0 : static_cast<Uint8>(y * 15);
            p[2] = border ? 0 : 200;
        }
    bool ok = SDL_SaveBMP(s, (dir + "/strip.bmp").c_str()) == 0 &&
              IMG_SaveJPG(s, (dir + "/map.jpg").c_str(), 80) == 0;
    SDL_FreeSurface(s);
    if (!ok) std::fprintf(stderr, "picture_seeds: %s\n", SDL_GetError());
    return ok ? 0 : 1;
}
