#pragma once
#include "pack/compression.h"
#include "pack/file_io.h"
#include "pack/pack_format.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zelk {

// One pack file opened for reading entries into memory: the file stays open and its directory
// is read once, so that reading many entries costs one read and one decompression each. Every
// offset and size is checked against the file's real size before use, as PowerPacker does.
class PackReader {
  public:
    explicit PackReader(const std::filesystem::path& pack);

    // Why the pack cannot be read at all; empty when its directory was read.
    const std::string& Problem() const { return dir_.Problem; }

    // Decompresses the first entry named `name` (without regard to letter case and to the
    // spaces around it) into `out`. False, with `problem` saying why as PowerPacker's Errors
    // would, when the pack cannot be read, the entry is not there, or its bytes are damaged.
    bool Read(std::string_view name, std::string& out, std::string& problem);

  private:
    ReadOnlyFile file_;
    PackDirectory dir_;
    Bytes stored_; // the stored bytes of the latest entry, kept between calls
};

} // namespace zelk
