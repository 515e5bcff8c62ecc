// Arbitrary bytes as a level file: the reader either reads it or names the faulty line, and
// never writes outside its tables.
#include "world/level_files.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto f = std::make_unique<zelk::Form1>();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto error = zelk::ReadLevelText(*f, text, "fuzz.txt");
    if (error && error->Line == 0) std::abort(); // a fault in the text always has a line
    if (!error && (f->BriefingLineCount < 0 || f->BriefingLineCount > zelk::kMaxBriefingLines))
        std::abort();
    return 0;
}
