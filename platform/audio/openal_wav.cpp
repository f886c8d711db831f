#include "platform/audio/openal_wav.h"

#include <optional>
#include <string_view>

namespace av {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint32_t kMaxSampleRate = 768000;

// Callers have checked that `at` leaves room for the value.
std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

bool tag_is(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    }
    return true;
}

// The "fmt " chunk body (at least 16 bytes): format tag, channels, sample
// rate, byte rate, block size, bits per sample.
std::variant<WavPcm, std::string> read_format(std::span<const std::uint8_t> fmt) {
    const std::uint16_t tag = le16(fmt, 0);
    const std::uint16_t channels = le16(fmt, 2);
    const std::uint32_t rate = le32(fmt, 4);
    const std::uint16_t block = le16(fmt, 12);
    const std::uint16_t bits = le16(fmt, 14);
    if (tag != kFormatPcm) return "not integer PCM (format tag " + std::to_string(tag) + ")";
    if (channels != 1 && channels != 2) return std::to_string(channels) + " channels (1 or 2 can be played)";
    if (bits != 8 && bits != 16) return std::to_string(bits) + " bits per sample (8 or 16 can be played)";
    if (rate == 0 || rate > kMaxSampleRate) return "sample rate " + std::to_string(rate) + " Hz";
    if (block != channels * bits / 8) {
        return "block size " + std::to_string(block) + " does not fit " + std::to_string(channels) + " channels of " +
               std::to_string(bits) + " bits";
    }
    WavPcm pcm;
    pcm.channels = channels;
    pcm.bits_per_sample = bits;
    pcm.sample_rate = static_cast<int>(rate);
    return pcm;
}

}  // namespace

std::variant<WavPcm, std::string> decode_wav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12) return "shorter than a RIFF header";
    if (!tag_is(bytes, 0, "RIFF") || !tag_is(bytes, 8, "WAVE")) return "not a RIFF/WAVE file";
    std::optional<WavPcm> format;
    // Chunks: a 4-byte id, a 4-byte size, then the body, padded to an even size.
    // The header's own RIFF size is not trusted; the bytes present are.
    std::size_t at = 12;
    while (bytes.size() - at >= 8) {
        const std::uint32_t size = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) return "truncated: a chunk runs past the end of the file";
        if (tag_is(bytes, at, "fmt ")) {
            if (size < 16) return "\"fmt \" chunk of " + std::to_string(size) + " bytes is too short";
            auto read = read_format(bytes.subspan(body, size));
            if (auto* error = std::get_if<std::string>(&read)) return std::move(*error);
            format = std::get<WavPcm>(read);
        } else if (tag_is(bytes, at, "data")) {
            if (!format) return "no \"fmt \" chunk before the data";
            // A trailing partial frame cannot be played (OpenAL takes whole frames only).
            const std::size_t frame = static_cast<std::size_t>(format->channels * format->bits_per_sample / 8);
            const std::size_t whole = size - size % frame;
            if (whole == 0) return "no samples";
            format->samples = bytes.subspan(body, whole);
            return *format;
        }
        at = body + size;
        if ((size & 1u) && at < bytes.size()) ++at;
    }
    return format ? "no \"data\" chunk" : "no \"fmt \" chunk";
}

}  // namespace av
