#include "platform/font_files.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace zelk {

namespace {

// Junicode stands in for the blackletter: a face of medieval books that keeps the game's mood
// and stays legible at 10 to 12 points (a distinct I and J, open 3, 5, 6 and 8).
constexpr FontStandIn kStandIns[] = {
    {kGameTextFont, "Junicode Two Beta:style=Semibold", "fonts-junicode"},
    {kDisplayFont, "DejaVu Serif", "fonts-dejavu-core"},
};

} // namespace

const FontStandIn* StandInFor(std::string_view gameName) {
    for (const FontStandIn& s : kStandIns)
        if (s.GameName == gameName) return &s;
    return nullptr;
}

std::string FindFontFile(std::string_view pattern, bool sameFamily) {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    const std::string text(pattern);
    FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str()));
    if (!asked) {
        FcConfigDestroy(config);
        return file;
    }
    // The family ends at the first colon: "DejaVu Serif:bold" gives "DejaVu Serif", and a pattern
    // without a colon is taken whole.
    const std::string family = text.substr(0, text.find(':'));
    FcConfigSubstitute(config, asked, FcMatchPattern);
    FcDefaultSubstitute(asked);
    FcResult result;
    FcPattern* match = FcFontMatch(config, asked, &result);
    FcChar8* found = nullptr;
    FcChar8* path = nullptr;
    bool familyOk =
        !sameFamily || (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
                        strcasecmp(reinterpret_cast<const char*>(found), family.c_str()) == 0);
    if (match && familyOk && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    // The family and path strings belong to the match, so they are compared and copied before it
    // is destroyed.
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(asked);
    FcConfigDestroy(config);
    return file;
}

} // namespace zelk
