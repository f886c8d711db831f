/*
 * Connects a loopback audio engine, the world and a recorder, then closes the recording and
 * reports its length. The world ends up owning the engine that the recorder was built on.
 */
#include "app/audio_out.h"

#include <iomanip>
#include <ostream>
#include <sstream>

#include "platform/audio/openal_audio_engine.h"
#include "platform/core/world.h"

namespace av::app {

std::unique_ptr<AudioOut> AudioOut::attach(World& world, const std::string& file, std::string& error) {
    std::unique_ptr<OpenAlAudioEngine> engine = OpenAlAudioEngine::open_loopback(AudioRecorder::kSampleRate, error);
    if (!engine) {
        // The right-hand side is built first, so the engine's own reason is kept inside the longer
        // message.
        error = "cannot record the sound to " + file + ": " + error;
        return nullptr;
    }
    std::unique_ptr<AudioOut> out(new AudioOut(*engine, file));
    if (!out->recorder_.error().empty()) {
        error = "cannot record the sound: " + out->recorder_.error();
        return nullptr;
    }
    // Taken before the move, which leaves `engine` null while the object stays where it is.
    OpenAlAudioEngine& sounding = *engine;
    world.set_audio(std::move(engine));
    world.add_system(SystemSlot::Audio, sounding);
    return out;
}

bool AudioOut::finish(std::ostream& out, std::ostream& err) {
    if (!recorder_.finish()) {
        err << "aerovelt: " << recorder_.error() << '\n';
        return false;
    }
    // Formatting in a separate stream keeps `fixed` and the precision from sticking to the
    // caller's.
    std::ostringstream line;
    line << "aerovelt: " << recorder_.file().string() << ": " << std::fixed << std::setprecision(2)
         << recorder_.seconds_written() << " s of sound, " << AudioRecorder::kSampleRate << " Hz stereo\n";
    out << line.str();
    return true;
}

}  // namespace av::app
