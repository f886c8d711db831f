#pragma once
// A peak limiter on the master mix: no sample leaves it at or above the
// ceiling. Loud moments (a crash over the engine and the music) are turned
// down at once, and the gain comes back smoothly over the release time.
// Deterministic: the same samples in give the same samples out.

#include <span>

namespace av {

class MasterLimiter {
public:
    /// `ceiling_dbfs` below 0; `release_seconds` above 0.
    MasterLimiter(int sample_rate, float ceiling_dbfs, float release_seconds);

    /// Limits interleaved stereo frames in place.
    void process(std::span<float> stereo);

    /// The gain applied to the last frame, 0..1.
    float gain() const { return gain_; }
    float ceiling() const { return ceiling_; }

private:
    float ceiling_;        // linear, full scale 1
    float release_;        // per-frame step of the gain back towards 1
    float gain_ = 1.0f;
};

}  // namespace av
