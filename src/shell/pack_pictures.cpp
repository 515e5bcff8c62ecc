/*
 * Forwards the picture catalogue's requests to a PackFiles reader, held by reference, which must
 * outlive it.
 */
#include "shell/pack_pictures.h"

namespace zelk {

std::filesystem::path PackPictures::Extract(std::string_view pack, std::string_view entry) {
    return files_.Extract(pack, entry);
}

void PackPictures::KillTempFiles() {
    files_.KillTempFiles();
}

} // namespace zelk
