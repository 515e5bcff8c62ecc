#pragma once
#include <cstdint>
#include <random>

namespace zelk {

// The game's one random generator. Seeded once, from the clock or from --seed, so that a
// run can be reproduced exactly. Its state is game state: it is copied and compared with it.
class Random {
  public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // A uniform value in [0, 1), the same on every platform for a given seed.
    double Next();
    // A random integer from a to b: a + nearest(r * (b - a)).
    int32_t Between(int32_t a, int32_t b);

    // Two generators are equal when they will give the same sequence from here on.
    bool operator==(const Random&) const = default;
    // A short fingerprint of the generator's whole state, for state digests.
    uint64_t Fingerprint() const;

  private:
    std::mt19937_64 engine_;
};

} // namespace zelk
