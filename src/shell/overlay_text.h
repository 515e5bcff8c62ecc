#pragma once
#include "render/display.h"

#include <string>

namespace zelk {

// The font of the battle's texts is put back after a text laid over the battle is written.
class FontKept {
  public:
    explicit FontKept(DisplayDevice& d)
        : d_(d), name_(d.FontName), size_(d.FontSize), colour_(d.FontColour) {}
    ~FontKept() {
        if (!name_.empty()) SetTextFont(d_, name_, size_, colour_);
    }
    FontKept(const FontKept&) = delete;
    FontKept& operator=(const FontKept&) = delete;

  private:
    DisplayDevice& d_;
    std::string name_;
    Integer size_;
    uint32_t colour_;
};

// Darkens an area of the back buffer to a quarter, for text laid over the battle.
void DarkenArea(Surface& s, Long left, Long top, Long right, Long bottom);

} // namespace zelk
