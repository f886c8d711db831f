#include "platform/audio/audio_engine.h"

namespace av {

AudioEngine::AudioEngine() = default;
AudioEngine::~AudioEngine() = default;

}  // namespace av
