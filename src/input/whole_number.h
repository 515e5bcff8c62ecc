#pragma once
#include <charconv>
#include <string_view>

namespace zelk {

// Text that is a whole number and nothing else (no sign but '-', no blanks), in `base`.
template <typename T> bool WholeNumber(std::string_view text, T& out, int base = 10) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace zelk
