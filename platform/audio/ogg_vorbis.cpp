/*
 * Wraps stb_vorbis so that its C buffers and handles stay inside these two functions. Callers get
 * either an owned result or a failure value: a text from the decoder, nullopt from the length
 * query.
 */
#include "platform/audio/ogg_vorbis.h"

#include <cstdlib>
#include <limits>

// stb_vorbis is compiled here, once; only this file includes it.
#include <stb/stb_vorbis.h>

namespace av {

std::variant<DecodedPcm, std::string> decode_ogg_vorbis(std::span<const std::uint8_t> bytes) {
    // The library takes the size as an int, and a larger one would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::string("too large");
    int channels = 0, rate = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    if (frames < 0 || !output) return std::string("not an Ogg Vorbis stream stb_vorbis can decode");
    DecodedPcm pcm;
    pcm.channels = channels;
    pcm.sample_rate = rate;
    if (channels == 1 || channels == 2) {
        // The frame count is per channel: 100 stereo frames are 200 samples.
        pcm.samples.assign(output, output + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    }
    // Freed before the channel check, so the refusal below releases the buffer as well.
    std::free(output);
    if (channels != 1 && channels != 2) return "has " + std::to_string(channels) + " channels; only mono or stereo plays";
    return pcm;
}

std::optional<float> ogg_length_seconds(const std::filesystem::path& path) {
    int error = 0;
    stb_vorbis* file = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    if (!file) return std::nullopt;
    const float seconds = stb_vorbis_stream_length_in_seconds(file);
    stb_vorbis_close(file);
    return seconds > 0.0f ? std::optional<float>(seconds) : std::nullopt;
}

}  // namespace av
