#include "platform/image_file.h"

#include "platform/file_replace.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace zelk {

namespace {

// Decodes with the decoder a picture's name asks for, so that no other format's decoder ever
// reads the game's data; other names are decoded as their contents say.
SDL_Surface* Decode(const std::filesystem::path& name, SDL_RWops* file) {
    std::string ext = name.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".bmp") return IMG_LoadBMP_RW(file);
    if (ext == ".jpg" || ext == ".jpeg") return IMG_LoadJPG_RW(file);
    if (ext == ".png") return IMG_LoadPNG_RW(file);
    return IMG_Load_RW(file, 0);
}

// The size a BMP, PNG or JPEG header claims, read before anything is decoded, so that a
// damaged header cannot make the decoder allocate gigabytes; 0 x 0 when no header is found.
struct ClaimedSize {
    int64_t Width = 0, Height = 0;
};

ClaimedSize PeekSize(SDL_RWops* file) {
    std::vector<uint8_t> head(65536);
    const Sint64 start = SDL_RWtell(file);
    const size_t n = SDL_RWread(file, head.data(), 1, head.size());
    SDL_RWseek(file, start, RW_SEEK_SET);
    head.resize(n);
    auto le32 = [&](size_t at) {
        return static_cast<int32_t>(head[at] | head[at + 1] << 8 | head[at + 2] << 16 |
                                    static_cast<uint32_t>(head[at + 3]) << 24);
    };
    auto be = [&](size_t at, int bytes) {
        int64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = v << 8 | head[at + i];
        return v;
    };
    if (n >= 26 && head[0] == 'B' && head[1] == 'M')
        return {std::abs(static_cast<int64_t>(le32(18))), std::abs(static_cast<int64_t>(le32(22)))};
    if (n >= 24 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
        return {be(16, 4), be(20, 4)};
    if (n >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
        // Walk the markers to the frame header: SOF0..SOF15 but DHT, JPG and DAC.
        for (size_t at = 2; at + 9 <= n;) {
            if (head[at] != 0xFF) break;
            const uint8_t marker = head[at + 1];
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                marker != 0xCC)
                return {be(at + 7, 2), be(at + 5, 2)};
            at += 2 + static_cast<size_t>(be(at + 2, 2));
        }
    }
    return {};
}

// Decodes the picture `file` (closed here) that `path` names.
std::optional<std::string> ReadImage(const std::filesystem::path& path, SDL_RWops* file,
                                     RgbImage& image) {
    if (!file) {
        return "The picture " + path.string() + " cannot be read: " + SDL_GetError();
    }
    // The game's pictures are at most a few thousand pixels a side; a damaged header that
    // claims more would be allocated (and copied) whole and overflow the 16-bit sizes of the
    // drawing.
    constexpr int64_t kLargestSide = 8192;
    const ClaimedSize claimed = PeekSize(file);
    if (claimed.Width > kLargestSide || claimed.Height > kLargestSide) {
        SDL_RWclose(file);
        return "The picture " + path.string() + " is damaged: it claims " +
               std::to_string(claimed.Width) + " x " + std::to_string(claimed.Height) +
               " pixels, more than a picture of the game can have.";
    }
    SDL_Surface* loaded = Decode(path, file);
    SDL_RWclose(file);
    if (!loaded) {
        return "The picture " + path.string() + " cannot be read: " + IMG_GetError();
    }
    if (loaded->w > kLargestSide || loaded->h > kLargestSide) {
        std::string error = "The picture " + path.string() + " is damaged: it claims " +
                            std::to_string(loaded->w) + " x " + std::to_string(loaded->h) +
                            " pixels, more than a picture of the game can have.";
        SDL_FreeSurface(loaded);
        return error;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        return "The picture " + path.string() + " cannot be converted: " + SDL_GetError();
    }
    image.Width = rgb->w;
    image.Height = rgb->h;
    image.Pixels.resize(static_cast<size_t>(rgb->w) * rgb->h * 3);
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(image.Pixels.data() + static_cast<size_t>(y) * rgb->w * 3,
                    static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch,
                    static_cast<size_t>(rgb->w) * 3);
    SDL_FreeSurface(rgb);
    return std::nullopt;
}

} // namespace

std::optional<std::string> ReadImageFile(const std::filesystem::path& path, RgbImage& image) {
    return ReadImage(path, SDL_RWFromFile(path.c_str(), "rb"), image);
}

std::optional<std::string> ReadImageData(const std::filesystem::path& name, std::string_view bytes,
                                         RgbImage& image) {
    return ReadImage(name, SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), image);
}

namespace {

// An SDL stream that gathers what is written into a string, so that a picture is encoded
// whole in memory before any of it goes to disk.
SDL_RWops* StringSink(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only where the end is: the encoder writes straight through.
        auto size =
            static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        if (offset == 0 && whence != RW_SEEK_SET) return size;
        return SDL_SetError("a picture being encoded cannot seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

} // namespace

std::optional<std::string> WritePngFile(const std::filesystem::path& path, const RgbImage& image) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Pixels.data()),
                                                        image.Width, image.Height, 24,
                                                        image.Width * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        return "The picture " + path.string() + " cannot be written: " + SDL_GetError();
    }
    // Encoded in memory, then written as the game writes every file: a failed write (a full
    // disk) is told and leaves no partial file, where the encoder writing to the file itself
    // would leave an empty one behind and report success.
    std::string bytes;
    SDL_RWops* sink = StringSink(bytes);
    int result = sink ? IMG_SavePNG_RW(s, sink, 1) : -1;
    SDL_FreeSurface(s);
    if (result != 0 || bytes.empty())
        return "The picture " + path.string() + " cannot be encoded: " + IMG_GetError();
    if (auto why = ReplaceFileContents(path, bytes))
        return "The picture " + path.string() + " was not saved: " + *why;
    return std::nullopt;
}

} // namespace zelk
