#pragma once
// A sound resource by name. The sound itself is content/sounds/NAME.wav (in
// the browser build, which ships its sounds compressed, content/sounds/NAME.ogg),
// or for music (which always ships compressed) content/music/NAME.ogg; a
// clip whose file is missing is a silent placeholder of 1 s, so a scene may
// name sounds that are not made yet. Scene files write a clip as its name:
//   "clip": "engine_loop"        "plane_audios": ["engine_loop", "engine_boost"]
// and null for no clip.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/field_codec.h"

namespace av {

struct AudioClip {
    /// The resource name ("engine_loop"); empty: no clip.
    std::string name;
    /// Seconds.
    float length = 0.0f;

    bool is_valid() const { return !name.empty(); }

    /// The clip of that name: its length read from its file (sound_file)
    /// when that exists, otherwise 1 s. An empty
    /// name gives no clip.
    static AudioClip named(std::string name);

    bool operator==(const AudioClip&) const = default;
};

/// content/sounds/NAME.wav, else content/sounds/NAME.ogg, else
/// content/music/NAME.ogg, when that file
/// exists (and NAME stays inside the content directory).
std::optional<std::filesystem::path> sound_file(const std::string& clip_name);

/// The duration of a WAV file in seconds, from its "fmt " and "data" chunks;
/// nullopt when the file cannot be read as WAV.
std::optional<float> wav_length_seconds(const std::filesystem::path& path);

template <>
struct FieldCodec<AudioClip> {
    static const char* type_name() { return "audio clip"; }
    static nlohmann::json to_json(const AudioClip& c) {
        return c.is_valid() ? nlohmann::json(c.name) : nlohmann::json(nullptr);
    }
    static std::string from_json(const nlohmann::json& j, AudioClip& out, const RefResolver&);
    static RefTarget target(const AudioClip&, int) { return {}; }
};

}  // namespace av
