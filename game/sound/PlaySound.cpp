/*
 * Gates the scene's sound by the static switches of MyAudioSettings. Long-running sources are
 * handled in three groups, which the check methods start or pause when called; a changed switch
 * does not reach them by itself. Short effects run from the Play…Sound methods through play_effect
 * to PlayClipAtPoint, which tests the effects switch at the moment of each call. Startup loads the
 * music switch, then starts the groups after a short delay, and other components reach the player
 * through `instance`.
 */
#include "game/common/pref_keys.h"
#include "game/sound/PlaySound.h"

#include "game/sound/MyAudioSettings.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/world.h"
#include "platform/device/random.h"
#include "platform/prefs/prefs.h"

namespace {

// Applies one decision to a whole group. Empty references are skipped, and pausing, unlike
// starting, also reaches sources that are not live.
void start_or_pause(const std::vector<av::Ref<av::AudioSource>>& sources, bool start) {
    for (const auto& source : sources) {
        if (!source) continue;
        // The sources of the aircraft not flown sit on inactive objects and cannot start.
        if (start) {
            if (!source->is_live()) continue;
            source->play();
        } else {
            source->pause();
        }
    }
}

}  // namespace

void PlaySound::on_created() {
    // The player created last becomes the shared one, replacing any earlier instance.
    instance.reset(this);
    av::Prefs& prefs = world().prefs();
    // Only the music switch is loaded here; the effects switch keeps its current static value
    // until UpdateValuesFromPrefs or MyAudioSettings loads it.
    game::pref::load(prefs, game::pref::BackgroundSound, MyAudioSettings::background);
}

// The string is the name registered in bind, so renaming the method means changing both places.
void PlaySound::on_first_frame() { invoke("startDelay", 0.1f); }

void PlaySound::startDelay() {
    BgMusicCheck();
    PlaneSoundCheck();
    flySoundCheck();
    // Raised only after the three groups have been started or paused by their switches.
    world().audio().set_listener_volume(1.0f);
}

// Only the value 1 starts the music; any other value pauses it.
void PlaySound::BgMusicCheck() { start_or_pause(awakeAudioSources, MyAudioSettings::background == 1); }

// The aircraft and flight groups share the effects switch but are separate lists, so that
// flySound_Pause can silence the flight group alone.
void PlaySound::PlaneSoundCheck() { start_or_pause(PlaneAudioSources, MyAudioSettings::soundEffects == 1); }

void PlaySound::flySoundCheck() { start_or_pause(FlyAudioSources, MyAudioSettings::soundEffects == 1); }

// Pauses whatever the switch says and leaves its value alone, so a later BgMusicCheck starts the
// music again if it is on.
void PlaySound::PauseBgMusic() { start_or_pause(awakeAudioSources, false); }

void PlaySound::flySound_Pause() { start_or_pause(FlyAudioSources, false); }

// Refreshes the values only. Sources already running keep their state until the matching check
// method is called, whereas the next short effect obeys the new value at once.
void PlaySound::UpdateValuesFromPrefs() {
    av::Prefs& prefs = world().prefs();
    game::pref::load(prefs, game::pref::BackgroundSound, MyAudioSettings::background);
    game::pref::load(prefs, game::pref::SFX, MyAudioSettings::soundEffects);
}

void PlaySound::PlayEffect(av::AudioSource* audioSrc, const av::AudioClip& clip, float volume, bool loop) {
    if (MyAudioSettings::soundEffects != 1 || !audioSrc) return;
    // A looping request starts the source as it is set up: `clip` and `volume` have no effect on
    // this path.
    if (loop) {
        audioSrc->play();
        return;
    }
    // With neither a valid clip passed in nor one on the source, the call stays silent.
    const av::AudioClip& chosen = clip.is_valid() ? clip : audioSrc->clip();
    if (chosen.is_valid()) audioSrc->play_one_shot(chosen, volume);
}

// Follows the same rules as PlayEffect, so with `loop` set it starts the source itself and is no
// one-shot.
void PlaySound::PlayOneShot(av::AudioSource* audioSrc, const av::AudioClip& clip, float volume, bool loop) {
    PlayEffect(audioSrc, clip, volume, loop);
}

// Every Play…Sound method and the one-shots of FlightSounds end here, so this one test of switch
// and clip covers them all. A clip that is not set is skipped silently.
void PlaySound::PlayClipAtPoint(const av::AudioClip& clip, const glm::vec3& position, float volume) {
    if (MyAudioSettings::soundEffects == 1 && clip.is_valid()) world().audio().play_clip_at_point(clip, position, volume);
}

// Uses the position of the player's own object at the time of the call.
void PlaySound::play_effect(const av::AudioClip& clip, float volume) {
    PlayClipAtPoint(clip, transform().position(), volume);
}

// The switch doubles as the volume: 1 plays at full volume, and at 0 PlayClipAtPoint has already
// refused the clip.
void PlaySound::play_effect(const av::AudioClip& clip) {
    play_effect(clip, static_cast<float>(MyAudioSettings::soundEffects));
}

// Each of these wrappers ties one clip to a method without arguments, which is the form bind
// registers by name.
void PlaySound::PlayButtonSound() { play_effect(buttonClickSound); }
// The volume is drawn anew on each call, between 0.2 and 0.3, so repeated typing sounds differ
// slightly in loudness.
void PlaySound::play_Typing_Sound1() { play_effect(typing_Sound, world().random().range(0.2f, 0.3f)); }
void PlaySound::PlayCrashSound() { play_effect(explosionSound); }
void PlaySound::PlaysplashSound() { play_effect(splashSound); }
void PlaySound::PlayCollectSound() { play_effect(collectSound); }
void PlaySound::PlayStarSound() { play_effect(star_Sound); }
void PlaySound::PlayGearInSound() { play_effect(landing_in); }
void PlaySound::PlayGearOutSound() { play_effect(landing_out); }
void PlaySound::PlayLandedSuccessfullySound() { play_effect(LandedSuccessfully); }
void PlaySound::PlayCompleteSound() { play_effect(mission_complete); }
void PlaySound::PlayFailedSound() { play_effect(mission_failed); }
void PlaySound::PlayFollowRouteSound() { play_effect(follow_route_line); }
void PlaySound::PlayOutOfRouteSound() { play_effect(out_of_route); }
void PlaySound::PlayPassThroughSound() { play_effect(pass_through_squares); }
void PlaySound::PlaySlowSpeedSound() { play_effect(slow_speed_down); }
void PlaySound::PlayIncreaseSpeedSound() { play_effect(increase_speed); }
void PlaySound::PlayWelldoneSound() { play_effect(Welldone); }
// Passes a fixed volume of 0.7 instead of the switch value; the effects switch still decides
// whether it plays.
void PlaySound::PlayBrakeSound() { play_effect(brake, 0.7f); }
void PlaySound::PlayLovely_seaside_Sound() { play_effect(lovely_seaside); }
void PlaySound::PlayDont_WorrySound() { play_effect(dont_worry); }
void PlaySound::PlayO_myGoshSound() { play_effect(oh_my_gosh); }
void PlaySound::PlayThe_Engine_blownSound() { play_effect(the_engine_is_almost_to_blow); }

void PlaySound::bind(av::Binder<PlaySound>& b) {
    // A static member belongs to the class and not to one object, hence shared() here and field()
    // for the rest.
    b.shared("instance", &PlaySound::instance);
    b.field("awakeAudioSources", &PlaySound::awakeAudioSources);
    b.field("PlaneAudioSources", &PlaySound::PlaneAudioSources);
    b.field("FlyAudioSources", &PlaySound::FlyAudioSources);
    b.field("buttonClickSound", &PlaySound::buttonClickSound);
    b.field("typing_Sound", &PlaySound::typing_Sound);
    b.field("explosionSound", &PlaySound::explosionSound);
    b.field("splashSound", &PlaySound::splashSound);
    b.field("collectSound", &PlaySound::collectSound);
    b.field("star_Sound", &PlaySound::star_Sound);
    b.field("landing_in", &PlaySound::landing_in);
    b.field("landing_out", &PlaySound::landing_out);
    b.field("LandedSuccessfully", &PlaySound::LandedSuccessfully);
    b.field("mission_complete", &PlaySound::mission_complete);
    b.field("mission_failed", &PlaySound::mission_failed);
    b.field("follow_route_line", &PlaySound::follow_route_line);
    b.field("out_of_route", &PlaySound::out_of_route);
    b.field("pass_through_squares", &PlaySound::pass_through_squares);
    b.field("slow_speed_down", &PlaySound::slow_speed_down);
    b.field("increase_speed", &PlaySound::increase_speed);
    b.field("Welldone", &PlaySound::Welldone);
    b.field("brake", &PlaySound::brake);
    b.field("lovely_seaside", &PlaySound::lovely_seaside);
    b.field("dont_worry", &PlaySound::dont_worry);
    b.field("oh_my_gosh", &PlaySound::oh_my_gosh);
    b.field("the_engine_is_almost_to_blow", &PlaySound::the_engine_is_almost_to_blow);

    // startDelay has to be registered for the timed call in on_first_frame. PlayEffect,
    // PlayOneShot and PlayClipAtPoint take arguments and are not registered, so C++ code calls
    // them directly.
    b.method("startDelay", &PlaySound::startDelay);
    b.method("BgMusicCheck", &PlaySound::BgMusicCheck);
    b.method("PlaneSoundCheck", &PlaySound::PlaneSoundCheck);
    b.method("flySoundCheck", &PlaySound::flySoundCheck);
    b.method("PauseBgMusic", &PlaySound::PauseBgMusic);
    b.method("flySound_Pause", &PlaySound::flySound_Pause);
    b.method("UpdateValuesFromPrefs", &PlaySound::UpdateValuesFromPrefs);
    b.method("PlayButtonSound", &PlaySound::PlayButtonSound);
    b.method("play_Typing_Sound1", &PlaySound::play_Typing_Sound1);
    b.method("PlayCrashSound", &PlaySound::PlayCrashSound);
    b.method("PlaysplashSound", &PlaySound::PlaysplashSound);
    b.method("PlayCollectSound", &PlaySound::PlayCollectSound);
    b.method("PlayStarSound", &PlaySound::PlayStarSound);
    b.method("PlayGearInSound", &PlaySound::PlayGearInSound);
    b.method("PlayGearOutSound", &PlaySound::PlayGearOutSound);
    b.method("PlayLandedSuccessfullySound", &PlaySound::PlayLandedSuccessfullySound);
    b.method("PlayCompleteSound", &PlaySound::PlayCompleteSound);
    b.method("PlayFailedSound", &PlaySound::PlayFailedSound);
    b.method("PlayFollowRouteSound", &PlaySound::PlayFollowRouteSound);
    b.method("PlayOutOfRouteSound", &PlaySound::PlayOutOfRouteSound);
    b.method("PlayPassThroughSound", &PlaySound::PlayPassThroughSound);
    b.method("PlaySlowSpeedSound", &PlaySound::PlaySlowSpeedSound);
    b.method("PlayIncreaseSpeedSound", &PlaySound::PlayIncreaseSpeedSound);
    b.method("PlayWelldoneSound", &PlaySound::PlayWelldoneSound);
    b.method("PlayBrakeSound", &PlaySound::PlayBrakeSound);
    b.method("PlayLovely_seaside_Sound", &PlaySound::PlayLovely_seaside_Sound);
    b.method("PlayDont_WorrySound", &PlaySound::PlayDont_WorrySound);
    b.method("PlayO_myGoshSound", &PlaySound::PlayO_myGoshSound);
    b.method("PlayThe_Engine_blownSound", &PlaySound::PlayThe_Engine_blownSound);
}

AV_REGISTER_COMPONENT(PlaySound)
