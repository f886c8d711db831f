/*
 * Turns game time into a number of stereo frames, has the loopback engine mix them, limits the
 * result and appends it as 16-bit samples. The header is written twice: with zero sizes on
 * opening, to reserve its 44 bytes, and with the real sizes in finish(). The first error ends
 * recording, but finish() must still run to close the file.
 */
#include "platform/audio/audio_recorder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/openal_audio_engine.h"

namespace av {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
// A WAV file's sizes are 32-bit: stop short of 4 GiB (about 6.7 hours).
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 64;

void put16(std::array<char, 44>& h, std::size_t at, std::uint32_t v) {
    h[at] = static_cast<char>(v & 0xFF);
    h[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::array<char, 44>& h, std::size_t at, std::uint32_t v) {
    put16(h, at, v & 0xFFFF);
    put16(h, at + 2, v >> 16);
}

}  // namespace

AudioRecorder::AudioRecorder(OpenAlAudioEngine& engine, std::filesystem::path file)
    : engine_(engine), file_(std::move(file)), limiter_(kSampleRate, kCeilingDbfs, 0.25f) {
    if (!engine_.is_loopback()) {
        error_ = file_.string() + ": the audio engine is not a loopback engine, nothing to record";
        return;
    }
    out_.open(file_, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error_ = file_.string() + ": cannot be opened for writing";
        return;
    }
    write_header(0);
}

AudioRecorder::~AudioRecorder() {
    // The result is dropped here, so a caller who must know about a failed write calls finish()
    // itself.
    if (!finished_) finish();
}

void AudioRecorder::write_header(std::uint64_t data_bytes) {
    std::array<char, 44> h{};
    const std::string_view riff = "RIFF", wave = "WAVEfmt ", data = "data";
    std::copy(riff.begin(), riff.end(), h.begin());
    std::copy(wave.begin(), wave.end(), h.begin() + 8);
    std::copy(data.begin(), data.end(), h.begin() + 36);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data. The 64 bytes
    // spared in kMaxDataBytes keep this sum within 32 bits.
    put32(h, 4, static_cast<std::uint32_t>(36 + data_bytes));
    put32(h, 16, 16);  // fmt chunk size
    put16(h, 20, 1);   // integer PCM
    put16(h, 22, kChannels);
    put32(h, 24, kSampleRate);
    put32(h, 28, kSampleRate * kChannels * kBytesPerSample);
    put16(h, 32, kChannels * kBytesPerSample);
    put16(h, 34, 8 * kBytesPerSample);
    put32(h, 40, static_cast<std::uint32_t>(data_bytes));
    // This leaves the write position just after the header, so no samples may follow the second
    // call; finished_ sees to that in advance().
    out_.seekp(0);
    out_.write(h.data(), h.size());
}

void AudioRecorder::advance(double seconds) {
    // Written as a negated comparison so that NaN is refused too; once added, it would spoil the
    // running total for good.
    if (!error_.empty() || finished_ || !(seconds > 0.0)) return;
    seconds_ += seconds;
    // Rounding the total, not each step, keeps the error under one frame. Steps of 0.016 s are
    // 705.6 frames each: the totals 706, 1411 and 2117 give 706, 705 and 706 frames.
    const auto due = static_cast<std::uint64_t>(std::llround(seconds_ * kSampleRate));
    if (due <= frames_written_) return;
    const std::size_t frames = static_cast<std::size_t>(due - frames_written_);
    // Checked before rendering, so frames_written_ still matches the file and finish() can write a
    // correct header for what is there.
    if ((due * kChannels * kBytesPerSample) > kMaxDataBytes) {
        error_ = file_.string() + ": the recording reached the largest size a WAV file can hold";
        return;
    }
    mix_.assign(frames * kChannels, 0.0f);
    engine_.render_samples(mix_);
    limiter_.process(mix_);
    pcm_.resize(mix_.size());
    std::transform(mix_.begin(), mix_.end(), pcm_.begin(), [](float v) {
        // Scaling by 32767 keeps +1.0 inside the 16-bit range; 32768 would overflow it.
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    });
    // WAV is little-endian, as every machine this builds on.
    out_.write(reinterpret_cast<const char*>(pcm_.data()), static_cast<std::streamsize>(pcm_.size() * sizeof(std::int16_t)));
    if (!out_) error_ = file_.string() + ": writing the samples failed";
    frames_written_ = due;
}

bool AudioRecorder::finish() {
    if (finished_) return error_.empty();
    finished_ = true;
    if (!out_.is_open()) return false;
    write_header(frames_written_ * kChannels * kBytesPerSample);
    out_.close();
    // Closing flushes buffered samples, so a full disk may show up only here.
    if (!out_ && error_.empty()) error_ = file_.string() + ": writing the file failed";
    return error_.empty();
}

}  // namespace av
