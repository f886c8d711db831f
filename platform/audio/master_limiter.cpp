#include "platform/audio/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace av {

MasterLimiter::MasterLimiter(int sample_rate, float ceiling_dbfs, float release_seconds)
    : ceiling_(std::pow(10.0f, ceiling_dbfs / 20.0f)),
      release_(1.0f - std::exp(-1.0f / (release_seconds * static_cast<float>(sample_rate)))) {}

void MasterLimiter::process(std::span<float> stereo) {
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        gain_ += (1.0f - gain_) * release_;
        const float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
        // A hair under the ceiling, so that rounding to 16 bits cannot reach it.
        if (peak * gain_ > ceiling_ * 0.999f) gain_ = ceiling_ * 0.999f / peak;
        stereo[i] *= gain_;
        stereo[i + 1] *= gain_;
    }
}

}  // namespace av
