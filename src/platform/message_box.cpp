#include "platform/message_box.h"

#include <cstdio>
#include <string>

namespace zelk {

void ShowErrorMessage(std::string_view title, std::string_view text) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
}

} // namespace zelk
