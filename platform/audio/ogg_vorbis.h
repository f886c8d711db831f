#pragma once
// Ogg Vorbis decoding (stb_vorbis) for the music, which ships compressed, and
// the browser build's sounds:
// a whole file decoded at once into 16-bit samples, mono or stereo.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace av {

struct DecodedPcm {
    int channels = 0;     ///< 1 or 2
    int sample_rate = 0;  ///< frames per second
    std::vector<std::int16_t> samples;  ///< channels interleaved
};

/// Decodes a whole Ogg Vorbis file held in memory: the samples, or a short
/// text saying what is wrong.
std::variant<DecodedPcm, std::string> decode_ogg_vorbis(std::span<const std::uint8_t> bytes);

/// The duration of an Ogg Vorbis file in seconds; nullopt when it cannot be read as one.
std::optional<float> ogg_length_seconds(const std::filesystem::path& path);

}  // namespace av
