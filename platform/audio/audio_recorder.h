#pragma once
// Records what a loopback OpenAL engine mixes to a 16-bit stereo WAV file, in
// step with the game's frames: after each frame, advance(frame seconds)
// renders exactly the samples that frame lasted (counted from the start, so
// rounding never drifts). The master goes through a limiter first. With no
// sound card and no real-time clock involved, the same frames give the same
// file byte for byte.
//
//   auto engine = OpenAlAudioEngine::open_loopback(AudioRecorder::kSampleRate, error);
//   AudioRecorder recorder(*engine, "take.wav");   // check recorder.error()
//   world.set_audio(std::move(engine)); ...        // the recorder keeps a reference
//   each frame: world.step(dt); recorder.advance(dt);
//   recorder.finish();                             // sizes in the header; false on a write error

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/master_limiter.h"

namespace av {

class OpenAlAudioEngine;

class AudioRecorder {
public:
    static constexpr int kSampleRate = 44100;
    /// The limiter's ceiling: peaks stay below −1 dBFS.
    static constexpr float kCeilingDbfs = -1.2f;

    /// Opens `file` for writing; error() says when it cannot. `engine` must be
    /// a loopback engine and outlive the recorder.
    AudioRecorder(OpenAlAudioEngine& engine, std::filesystem::path file);
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    /// Empty while all is well; else what went wrong, naming the file.
    const std::string& error() const { return error_; }
    /// Renders and writes the mix of the next `seconds`.
    void advance(double seconds);
    /// Completes the WAV header; false (see error()) when the file could not be written.
    bool finish();

    const std::filesystem::path& file() const { return file_; }
    std::uint64_t frames_written() const { return frames_written_; }
    double seconds_written() const { return static_cast<double>(frames_written_) / kSampleRate; }

private:
    void write_header(std::uint64_t data_bytes);

    OpenAlAudioEngine& engine_;
    std::filesystem::path file_;
    std::ofstream out_;
    MasterLimiter limiter_;
    std::string error_;
    double seconds_ = 0.0;
    std::uint64_t frames_written_ = 0;
    std::vector<float> mix_;
    std::vector<std::int16_t> pcm_;
    bool finished_ = false;
};

}  // namespace av
