#pragma once
#include "platform/display_services.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

// SDL_ttf's own name for its font, declared here so that its header stays in the .cpp.
typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier)

namespace zelk {

// Text through SDL_ttf in fonts found by fontconfig. The game's font names stand for the
// installed fonts of StandInFor (platform/font_files.h); any other name is looked up as it
// stands. Sizes are points at 96 dots per inch.
class TtfTextRenderer final : public TextRenderer {
  public:
    TtfTextRenderer();
    ~TtfTextRenderer() override;
    TtfTextRenderer(const TtfTextRenderer&) = delete;
    TtfTextRenderer& operator=(const TtfTextRenderer&) = delete;

    std::optional<std::string> SelectFont(std::string_view name, int points) override;
    const TextMask& Render(std::string_view text) override;

    // The font file fontconfig finds for a game font name; empty when none is installed.
    static std::string FindFontFile(std::string_view name, std::string& family);

  private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    TTF_Font* current_ = nullptr;
    // The masks rendered lately, by font and text: a battle frame writes the same few lines
    // (cues, numbers, messages) frame after frame, often several times.
    // Looked up by the text as it is given, without copying it.
    struct MaskOrder {
        using is_transparent = void;
        template <typename A, typename B> bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return std::less<>{}(a.first, b.first);
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    std::map<std::pair<TTF_Font*, std::string>, TextMask, MaskOrder> masks_;
    TextMask none_; // the mask of no text, or of text that cannot be drawn
    bool ready_ = false;
};

} // namespace zelk
