/*
 * Tests the pointer against the OK button, whose rows move with MessageY, and steps MessageClock
 * on when it is hit.
 */
#include "interface/message_ok.h"

namespace zelk {

bool OverMessageOk(const Form1& f) {
    return f.MouseX > 629 && f.MouseX <= 660 && f.MouseY >= f.MessageY + 5 &&
           f.MouseY <= f.MessageY + 20;
}

void MessageOkClick(Form1& f) {
    if (!OverMessageOk(f)) return;
    f.MessageClock = static_cast<Integer>(f.MessageClock == 1 ? 15 : f.MessageClock + 15);
}

} // namespace zelk
