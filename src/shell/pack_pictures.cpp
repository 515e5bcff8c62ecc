/*
 * Serves catalogue pictures by passing both calls on to a PackFiles.
 */
#include "shell/pack_pictures.h"

namespace zelk {

std::string PackPictures::ReadEntry(std::string_view pack, std::string_view entry) {
    return files_.ReadEntry(pack, entry);
}

void PackPictures::KillTempFiles() {
    files_.KillTempFiles();
}

} // namespace zelk
