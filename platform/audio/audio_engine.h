#pragma once
// The audio output: a backend that plays clips (silent in headless runs).
// Filled in by the audio module.

namespace av {

class AudioEngine {
public:
    AudioEngine();
    ~AudioEngine();
};

}  // namespace av
