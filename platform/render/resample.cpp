#include "platform/render/resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace av {
namespace {

struct Tap {
    int source = 0;
    float weight = 0.0f;
};

/// For each of `to` pixels along a line of `from`, the source pixels it takes and their weights (summing to 1).
std::vector<std::vector<Tap>> taps(int from, int to) {
    std::vector<std::vector<Tap>> out(static_cast<std::size_t>(to));
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        std::vector<Tap>& t = out[static_cast<std::size_t>(i)];
        // Equal sizes come here too, each pixel taking its own source whole. From 5 to 2 the scale
        // is 2.5: pixel 0 covers 0 to 2.5 and takes sources 0, 1, 2 with weights 0.4, 0.4, 0.2.
        if (scale >= 1.0f) {
            const float lo = static_cast<float>(i) * scale;
            const float hi = std::min(lo + scale, static_cast<float>(from));
            for (int k = static_cast<int>(lo); k < from && static_cast<float>(k) < hi; ++k) {
                const float covered = std::min(hi, static_cast<float>(k + 1)) - std::max(lo, static_cast<float>(k));
                if (covered > 0.0f) t.push_back({k, covered / (hi - lo)});
            }
        } else {
            // The halves line up pixel centres. From 2 to 4, pixel 1 lands at 0.25, so it takes
            // 0.75 of source 0 and 0.25 of source 1.
            const float at = std::clamp((static_cast<float>(i) + 0.5f) * scale - 0.5f, 0.0f, static_cast<float>(from - 1));
            const int k = std::min(static_cast<int>(at), from - 1);
            const float f = at - static_cast<float>(k);
            t.push_back({k, 1.0f - f});
            // At the last source pixel the clamp leaves f at 0, so k + 1 stays inside the line.
            if (f > 0.0f) t.push_back({k + 1, f});
        }
    }
    return out;
}

/// `v` (0 to 255) rounded half up, as std::lround does, without its call for
/// each of a full-screen image's values: in double, v + 0.5 is exact.
unsigned char to_byte(float v) { return static_cast<unsigned char>(static_cast<double>(v) + 0.5); }

}  // namespace

std::vector<unsigned char> resample(const unsigned char* rgba, int width, int height, int to_width, int to_height) {
    to_width = std::max(to_width, 1);
    to_height = std::max(to_height, 1);
    const auto w = static_cast<std::size_t>(width);
    const auto tw = static_cast<std::size_t>(to_width);
    const std::vector<std::vector<Tap>> across = taps(width, to_width);
    const std::vector<std::vector<Tap>> down = taps(height, to_height);
    // In opacity-weighted colours: each source row resized across once, when
    // a target row first takes it (an enlarged image's rows take the same
    // source rows over and over), and let go once the target rows are past
    // it; then added into the target rows it belongs to.
    std::vector<std::vector<float>> lines(static_cast<std::size_t>(height));
    std::size_t passed = 0;  // source rows below this are let go
    auto line_of = [&](int source_row) -> const std::vector<float>& {
        std::vector<float>& line = lines[static_cast<std::size_t>(source_row)];
        if (!line.empty()) return line;
        line.assign(tw * 4, 0.0f);
        const unsigned char* source = rgba + static_cast<std::size_t>(source_row) * w * 4;
        for (std::size_t x = 0; x < tw; ++x) {
            for (const Tap& t : across[x]) {
                const unsigned char* p = source + static_cast<std::size_t>(t.source) * 4;
                const float a = static_cast<float>(p[3]) / 255.0f * t.weight;
                for (std::size_t c = 0; c < 3; ++c) line[x * 4 + c] += static_cast<float>(p[c]) * a;
                line[x * 4 + 3] += a;
            }
        }
        return line;
    };
    std::vector<float> sum(tw * 4);
    std::vector<unsigned char> out(tw * static_cast<std::size_t>(to_height) * 4);
    for (std::size_t y = 0; y < static_cast<std::size_t>(to_height); ++y) {
        // Target rows take source rows in order: those before this row's first are done with.
        for (; passed < static_cast<std::size_t>(down[y].front().source); ++passed) std::vector<float>().swap(lines[passed]);
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (const Tap& row : down[y]) {
            const std::vector<float>& line = line_of(row.source);
            for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += line[i] * row.weight;
        }
        for (std::size_t x = 0; x < tw; ++x) {
            const float* p = &sum[x * 4];
            unsigned char* q = &out[(y * tw + x) * 4];
            for (std::size_t c = 0; c < 3; ++c) q[c] = to_byte(std::clamp(p[3] > 0.0f ? p[c] / p[3] : 0.0f, 0.0f, 255.0f));
            q[3] = to_byte(std::clamp(p[3], 0.0f, 1.0f) * 255.0f);
        }
    }
    return out;
}

}  // namespace av
