#pragma once
#include "pack/pack_files.h"
#include "render/asset_catalogue.h"

namespace zelk {

// The pictures of the catalogue as the game's pack reader reads them from the packs of the
// installation directory; a missing entry raises FatalError naming pack and entry.
class PackPictures final : public AssetSource {
  public:
    explicit PackPictures(PackFiles& files) : files_(files) {}
    std::string ReadEntry(std::string_view pack, std::string_view entry) override;
    void KillTempFiles() override;

  private:
    PackFiles& files_;
};

} // namespace zelk
