// Arbitrary bytes as a level's message script: the reader either takes it or names the faulty
// line, and a script it takes plays to its end in the message box's timer without reading
// outside the script or showing more lines than the box holds.
#include "screens/messages.h"
#include "world/message_script.h"
#include "world/text_values.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto f = std::make_unique<zelk::Form1>();
    auto error = zelk::ReadMessageScript(text, "messages_1_1.txt", f->MessageScript);
    if (error) {
        if (error->Line == 0) std::abort(); // a refusal always names its line
        return 0;
    }
    // Bring the clock to each block's step in turn, as the player's OK clicks would.
    f->MessageCursor = 1;
    for (int block = 0; block < 200; ++block) {
        if (f->MessageCursor < 1 || f->MessageCursor > zelk::kMessageScriptEntries) break;
        double step = std::floor(zelk::NumericValue(f->MessageScript[f->MessageCursor]));
        if (step < -32768 || step > 32767) break;
        f->MessageClock = static_cast<zelk::Integer>(step);
        zelk::Integer before = f->MessageCursor;
        zelk::tmMessages_Timer(*f);
        if (f->MessageLineCount < 0 || f->MessageLineCount > zelk::kShownMessageLines) std::abort();
        if (f->MessageCursor == before) break; // nothing more to show
    }
    return 0;
}
