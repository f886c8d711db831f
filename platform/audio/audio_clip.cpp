/*
 * Turns a sound name into a clip with a known duration, without decoding WAV samples. FieldCodec
 * passes a name from JSON to AudioClip::named, which asks sound_file for a path and then measures
 * that file with the reader matching its extension. Missing or unreadable files still give a valid
 * clip, with the placeholder length.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "platform/audio/ogg_vorbis.h"
#include "platform/log/log.h"
#include "platform/scenes/content.h"

namespace av {
namespace {

constexpr float kPlaceholderLength = 1.0f;

std::uint32_t le32(const unsigned char* p) {
    // Assembles the bytes lowest first, whatever the host's byte order: 44 AC 00 00 in hex gives
    // 44100. Widening before the shift keeps the top byte out of a signed int's sign bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

std::optional<std::filesystem::path> sound_file(const std::string& clip_name) {
    if (clip_name.empty()) return std::nullopt;
    struct Place {
        const char* folder;
        const char* extension;
    };
    // Order is priority: a WAV hides an Ogg file of the same name, and sounds come before music.
    for (const Place& place : {Place{"sounds/", ".wav"}, Place{"sounds/", ".ogg"}, Place{"music/", ".ogg"}}) {
        const auto path = content_path(place.folder + clip_name + place.extension);
        std::error_code ec;
        // The error_code overload does not throw, so a failed check just moves on to the next
        // place.
        if (path && std::filesystem::is_regular_file(*path, ec)) return path;
    }
    return std::nullopt;
}

std::optional<float> wav_length_seconds(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff file_size = in.tellg();
    in.seekg(0);

    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    // Bytes 4 to 7 hold the size the file claims; they are ignored in favour of the measured file
    // size.
    if (std::string(riff.begin(), riff.begin() + 4) != "RIFF" || std::string(riff.begin() + 8, riff.end()) != "WAVE") {
        return std::nullopt;
    }
    std::uint32_t byte_rate = 0;
    std::streamoff at = 12;
    // Chunks: 4-byte id, 4-byte size, data padded to an even size.
    while (at + 8 <= file_size) {
        std::array<unsigned char, 8> head{};
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
        const std::string id(head.begin(), head.begin() + 4);
        const std::uint32_t size = le32(head.data() + 4);
        const std::streamoff body = at + 8;
        if (id == "fmt ") {
            std::array<unsigned char, 12> fmt{};
            // The byte rate sits at offset 8 and takes 4 bytes, so a shorter chunk cannot hold it.
            if (size < 12 || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return std::nullopt;
            byte_rate = le32(fmt.data() + 8);  // after format tag (2), channels (2), sample rate (4)
        } else if (id == "data") {
            if (byte_rate == 0) return std::nullopt;  // no (usable) "fmt " before the data
            // A streamed file may give a size larger than what was written: count only what is there.
            const std::streamoff present = std::min<std::streamoff>(size, file_size - body);
            // Data bytes over bytes per second: 88200 at 176400 gives 0.5 s.
            return static_cast<float>(static_cast<double>(present) / byte_rate);
        }
        // Adds the padding byte for odd sizes: a chunk of 5 bytes moves on by 6. Each pass
        // advances at least the 8 header bytes, so the loop ends even on empty chunks.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

AudioClip AudioClip::named(std::string name) {
    AudioClip clip;
    if (name.empty()) return clip;
    clip.name = std::move(name);
    // Set before the lookup, so it stands when there is no file, which is not logged, or when the
    // file cannot be measured, which is.
    clip.length = kPlaceholderLength;
    if (const auto file = sound_file(clip.name)) {
        const bool ogg = file->extension() == ".ogg";
        if (const auto seconds = ogg ? ogg_length_seconds(*file) : wav_length_seconds(*file)) {
            clip.length = *seconds;
        } else {
            log().write("AUDIO: [" + clip.name + "] " + file->string() + " is not a readable " +
                        (ogg ? "Ogg Vorbis" : "WAV") + " file, using a silent clip of 1 s");
        }
    }
    return clip;
}

std::string FieldCodec<AudioClip>::from_json(const nlohmann::json& j, AudioClip& out, const RefResolver&) {
    if (j.is_null()) {
        out = AudioClip{};
        return {};
    }
    // Null was handled above as no clip; an empty string is an error and leaves `out` unchanged.
    if (!j.is_string() || j.get<std::string>().empty()) return detail::expected("a clip name or null", j);
    out = AudioClip::named(j.get<std::string>());
    return {};
}

}  // namespace av
