#pragma once
// WAV decoding for the OpenAL backend: RIFF/WAVE files of integer PCM, 8 or
// 16 bits, mono or stereo. Every offset is checked against the bytes given, so
// a malformed or truncated file is an error text, never a read past the end.

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace av {

/// The samples of a decoded WAV file, as stored: 8-bit unsigned or 16-bit
/// signed little-endian, channels interleaved. `samples` points into the
/// bytes that were decoded and holds whole frames only.
struct WavPcm {
    int channels = 0;         ///< 1 or 2
    int bits_per_sample = 0;  ///< 8 or 16
    int sample_rate = 0;      ///< frames per second
    std::span<const std::uint8_t> samples;
};

/// Decodes a whole WAV file held in memory: the PCM, or a short text saying
/// what is wrong ("no \"fmt \" chunk before the data").
std::variant<WavPcm, std::string> decode_wav(std::span<const std::uint8_t> bytes);

}  // namespace av
