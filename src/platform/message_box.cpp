#include "platform/message_box.h"

#include <cstdio>
#include <cstdlib>

namespace zelk {

void ShowErrorMessage(std::string_view title, std::string_view text) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
}

void ExitWithError(std::string_view text) {
    ShowErrorMessage("zelk", text);
    std::exit(1);
}

} // namespace zelk
