#pragma once
// --audio-out FILE: the game's own mix recorded to a WAV file in step with
// its frames, through OpenAL Soft's loopback device instead of a sound card.
// The scenario runner, the screenshot mode and the window mode attach one
// before the first scene loads and call frame() after every world step.

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/audio/audio_recorder.h"

namespace av {
class OpenAlAudioEngine;
class World;
}  // namespace av

namespace av::app {

class AudioOut {
public:
    /// Gives `world` a loopback audio engine whose mix goes to `file`. Null,
    /// with `error` saying why, when OpenAL cannot or the file cannot be opened.
    static std::unique_ptr<AudioOut> attach(World& world, const std::string& file, std::string& error);

    /// The mix of the frame just run, `seconds` long.
    void frame(double seconds) { recorder_.advance(seconds); }
    /// Completes the file and says so in one line on `out` ("aerovelt: take.wav: 12.5 s of audio ...");
    /// false, with one line on `err`, when it could not be written.
    bool finish(std::ostream& out, std::ostream& err);

private:
    AudioOut(OpenAlAudioEngine& engine, const std::string& file) : recorder_(engine, file) {}
    AudioRecorder recorder_;
};

}  // namespace av::app
