#include "shell/pack_pictures.h"

#include "platform/paths.h"

namespace zelk {

std::filesystem::path PackPictures::Extract(std::string_view pack, std::string_view entry) {
    // Pack names are written in several letter cases; they name the same files.
    return RequireFromPack(f_.Packer, ResolvePath(f_.AppPath, pack), entry);
}

void PackPictures::KillTempFiles() {
    f_.Packer.KillTempFiles();
}

} // namespace zelk
