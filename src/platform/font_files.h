#pragma once
#include <string>
#include <string_view>

namespace zelk {

// The fonts the game asks for by name: its text font, in which it writes every text of the
// game (cues, numbers, messages, briefings, descriptions, credits), and the display's first
// font.
inline constexpr std::string_view kGameTextFont = "Lucida Blackletter";
inline constexpr std::string_view kDisplayFont = "Calligraphic 421 BT";

// An installed font that stands in for a font the game asks for: its fontconfig pattern
// and the Debian package that installs it.
struct FontStandIn {
    std::string_view GameName, Pattern, Package;
};
// The stand-in for a game font name; null for a name that has none (it is looked up as it
// stands).
const FontStandIn* StandInFor(std::string_view gameName);

// The file of the installed font that fontconfig matches to `pattern` ("DejaVu Serif",
// "DejaVu Serif:bold"); empty when there is none. With `sameFamily` only a font of the
// pattern's family counts, matched without regard to letter case: fontconfig would otherwise
// offer whatever font it has.
std::string FindFontFile(std::string_view pattern, bool sameFamily = true);

} // namespace zelk
