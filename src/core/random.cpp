#include "core/random.h"

#include <cmath>
#include <sstream>

namespace zelk {

double Random::Next() {
    // The top 53 bits make an exact double in [0, 1); no library distribution is used, so
    // the sequence does not depend on the standard library's implementation.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

int32_t Random::Between(int32_t a, int32_t b) {
    return a + static_cast<int32_t>(std::nearbyint(Next() * (static_cast<double>(b) - a)));
}

uint64_t Random::Fingerprint() const {
    std::ostringstream state;
    state << engine_;
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : state.str())
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

} // namespace zelk
