#pragma once
#include <string>
#include <string_view>

namespace zelk {

// The file of the installed font that fontconfig matches to `pattern` ("DejaVu Serif",
// "DejaVu Serif:bold"); empty when there is none. With `sameFamily` only a font of the
// pattern's family counts, matched without regard to letter case: fontconfig would otherwise
// offer whatever font it has.
std::string FindFontFile(std::string_view pattern, bool sameFamily = true);

} // namespace zelk
