#pragma once
#include "render/asset_catalogue.h"
#include "world/form1.h"

namespace zelk {

// The pictures of the catalogue as the game's pack reader extracts them from the packs of
// the installation directory; a missing entry ends the program naming pack and entry.
class PackPictures final : public AssetSource {
  public:
    explicit PackPictures(Form1& f) : f_(f) {}
    std::filesystem::path Extract(std::string_view pack, std::string_view entry) override;
    void KillTempFiles() override;

  private:
    Form1& f_;
};

} // namespace zelk
