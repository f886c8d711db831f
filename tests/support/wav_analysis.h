#pragma once
// Measurements of a recorded 16-bit PCM WAV file, for tests that listen to
// what the game plays: the peak, the level of a stretch, its strongest
// frequency, and the integrated loudness of EBU R128 (ITU-R BS.1770: K-weighted,
// 400 ms blocks overlapping by 75 %, gated at −70 LUFS and 10 LU below the mean).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct Recording {
    int sample_rate = 0;
    int channels = 0;
    std::vector<std::vector<float>> samples;  // per channel, full scale ±1

    double seconds() const { return samples.empty() ? 0.0 : static_cast<double>(samples[0].size()) / sample_rate; }

    /// The channels averaged over [from, from + length) seconds.
    std::vector<float> mono(double from, double length) const {
        const auto begin = static_cast<std::size_t>(std::max(0.0, from) * sample_rate);
        const auto end = std::min(samples[0].size(), begin + static_cast<std::size_t>(length * sample_rate));
        std::vector<float> out;
        for (std::size_t i = begin; i < end; ++i) {
            float sum = 0.0f;
            for (const auto& channel : samples) sum += channel[i];
            out.push_back(sum / static_cast<float>(channels));
        }
        return out;
    }
};

/// A 16-bit PCM WAV file's samples; nullopt when it is not one.
inline std::optional<Recording> read_wav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        std::uint16_t v = 0;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 4) != "WAVE") {
        return std::nullopt;
    }
    Recording r;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const std::uint32_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            if (u16(body) != 1 || u16(body + 14) != 16) return std::nullopt;
            r.channels = u16(body + 2);
            r.sample_rate = static_cast<int>(u32(body + 4));
        } else if (id == "data" && r.channels > 0) {
            const std::size_t end = std::min<std::size_t>(bytes.size(), body + size);
            const std::size_t frames = (end - body) / (2 * static_cast<std::size_t>(r.channels));
            r.samples.assign(static_cast<std::size_t>(r.channels), std::vector<float>(frames));
            for (std::size_t f = 0; f < frames; ++f) {
                for (int c = 0; c < r.channels; ++c) {
                    std::int16_t v = 0;
                    std::memcpy(&v, bytes.data() + body + (f * static_cast<std::size_t>(r.channels) + static_cast<std::size_t>(c)) * 2, 2);
                    r.samples[static_cast<std::size_t>(c)][f] = static_cast<float>(v) / 32768.0f;
                }
            }
            return r;
        }
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

inline double to_db(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -std::numeric_limits<double>::infinity(); }

/// The largest sample of any channel, in dBFS.
inline double peak_dbfs(const Recording& r) {
    float peak = 0.0f;
    for (const auto& channel : r.samples) {
        for (float v : channel) peak = std::max(peak, std::abs(v));
    }
    return to_db(peak);
}

/// The RMS level of samples, in dBFS.
inline double rms_dbfs(const std::vector<float>& x) {
    double sum = 0.0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return x.empty() ? -std::numeric_limits<double>::infinity() : 10.0 * std::log10(sum / static_cast<double>(x.size()) + 1e-20);
}

/// The strongest frequency in [low_hz, high_hz], in steps of `step_hz`
/// (Goertzel's filter at each step, over a Hann window).
inline double dominant_frequency(const std::vector<float>& x, int sample_rate, double low_hz, double high_hz,
                                 double step_hz = 1.0) {
    const double n = static_cast<double>(x.size());
    std::vector<double> windowed(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        windowed[i] = x[i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / n));
    }
    double best = low_hz, best_power = -1.0;
    for (double f = low_hz; f <= high_hz; f += step_hz) {
        const double coefficient = 2.0 * std::cos(2.0 * M_PI * f / sample_rate);
        double s1 = 0.0, s2 = 0.0;
        for (double v : windowed) {
            const double s = v + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        if (power > best_power) {
            best_power = power;
            best = f;
        }
    }
    return best;
}

/// A biquad filter (direct form I).
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

/// BS.1770's K-weighting at `rate`: its high shelf (+4 dB above about 1.5 kHz) and high pass (about 38 Hz).
inline std::vector<Biquad> k_weighting(int rate) {
    const double fs = rate;
    // The shelf.
    double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(M_PI * f0 / fs);
    double vh = std::pow(10.0, gain_db / 20.0), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    // The high pass.
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(M_PI * f0 / fs);
    a0 = 1.0 + k / q + k * k;
    Biquad high_pass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    return {shelf, high_pass};
}

/// Integrated loudness in LUFS (EBU R128); −inf for silence.
inline double integrated_lufs(const Recording& r) {
    const std::size_t frames = r.samples.empty() ? 0 : r.samples[0].size();
    std::vector<double> power(frames, 0.0);  // K-weighted power summed over the channels (both weigh 1)
    for (const auto& channel : r.samples) {
        std::vector<Biquad> filters = k_weighting(r.sample_rate);
        for (std::size_t i = 0; i < frames; ++i) {
            double v = channel[i];
            for (Biquad& f : filters) v = f(v);
            power[i] += v * v;
        }
    }
    const auto block = static_cast<std::size_t>(0.4 * r.sample_rate), hop = block / 4;
    std::vector<double> blocks;
    for (std::size_t at = 0; at + block <= frames; at += hop) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + block; ++i) sum += power[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto loudness = [](double mean_power) { return -0.691 + 10.0 * std::log10(mean_power); };
    auto gated_mean = [&](double gate) {
        double sum = 0.0;
        std::size_t n = 0;
        for (double b : blocks) {
            if (loudness(b) > gate) {
                sum += b;
                ++n;
            }
        }
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    const double absolute = gated_mean(-70.0);
    if (absolute <= 0.0) return -std::numeric_limits<double>::infinity();
    return loudness(gated_mean(loudness(absolute) - 10.0));
}

}  // namespace test_support
