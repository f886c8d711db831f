#pragma once
// The game's random numbers. One fixed generator and hand-written mappings, so
// a seed gives the same numbers with every compiler and standard library.

#include <cstdint>
#include <random>

namespace av {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);
    /// Restarts the sequence a fresh Random(seed) would give.
    void set_seed(std::uint64_t seed);
    /// Uniform in [min, max], the bounds in either order; min when they are equal.
    float range(float min, float max);
    /// Uniform in [min, max_exclusive); min when that range is empty.
    int range(int min, int max_exclusive);

private:
    std::mt19937_64 engine_;
};

}  // namespace av
