// Arbitrary bytes as a unit file: the reader either reads it or names the faulty line, and
// its counts always stay within the tables.
#include "world/clear_map.h"
#include "world/level_files.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto f = std::make_unique<zelk::Form1>();
    zelk::ClearWorld(*f);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto error = zelk::ReadUnitText(*f, text, "fuzz2.txt");
    if (error && error->Line == 0) std::abort();
    for (int count : {int(f->oElementCount), int(f->eElementCount)})
        if (count < 0 || count > zelk::kMaxElements) std::abort();
    if (f->ManastoneCount < 0 || f->ManastoneCount > zelk::kMaxManastones) std::abort();
    return 0;
}
