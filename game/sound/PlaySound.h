#pragma once
// The sound player of a scene: every short effect of the game is one clip
// played once at the player's position, only while sound effects are on; the
// long-running sources (music, aircraft, flight) are started and paused as
// groups by the switches of MyAudioSettings.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

class PlaySound : public av::Component {
public:
    static inline av::Ref<PlaySound> instance;
    std::vector<av::Ref<av::AudioSource>> awakeAudioSources;
    std::vector<av::Ref<av::AudioSource>> PlaneAudioSources;
    std::vector<av::Ref<av::AudioSource>> FlyAudioSources;
    av::AudioClip buttonClickSound;
    av::AudioClip typing_Sound;
    av::AudioClip explosionSound;
    av::AudioClip splashSound;
    av::AudioClip collectSound;
    av::AudioClip star_Sound;
    av::AudioClip landing_in;
    av::AudioClip landing_out;
    av::AudioClip LandedSuccessfully;
    av::AudioClip mission_complete;
    av::AudioClip mission_failed;
    av::AudioClip follow_route_line;
    av::AudioClip out_of_route;
    av::AudioClip pass_through_squares;
    av::AudioClip slow_speed_down;
    av::AudioClip increase_speed;
    av::AudioClip Welldone;
    av::AudioClip brake;
    av::AudioClip lovely_seaside;
    av::AudioClip dont_worry;
    av::AudioClip oh_my_gosh;
    av::AudioClip the_engine_is_almost_to_blow;

    void on_created() override;
    void on_first_frame() override;

    void startDelay();
    void BgMusicCheck();
    void PlaneSoundCheck();
    void flySoundCheck();
    void PauseBgMusic();
    /// Pauses the flight sources; flySoundCheck starts them again.
    void flySound_Pause();
    void UpdateValuesFromPrefs();

    /// Plays `clip` once on `audioSrc` (or starts the source when `loop`), only
    /// while effects are on; falls back to the source's own clip.
    static void PlayEffect(av::AudioSource* audioSrc, const av::AudioClip& clip, float volume, bool loop);
    static void PlayOneShot(av::AudioSource* audioSrc, const av::AudioClip& clip, float volume, bool loop);
    void PlayClipAtPoint(const av::AudioClip& clip, const glm::vec3& position, float volume);

    void PlayButtonSound();
    void play_Typing_Sound1();
    void PlayCrashSound();
    void PlaysplashSound();
    void PlayCollectSound();
    void PlayStarSound();
    void PlayGearInSound();
    void PlayGearOutSound();
    void PlayLandedSuccessfullySound();
    void PlayCompleteSound();
    void PlayFailedSound();
    void PlayFollowRouteSound();
    void PlayOutOfRouteSound();
    void PlayPassThroughSound();
    void PlaySlowSpeedSound();
    void PlayIncreaseSpeedSound();
    void PlayWelldoneSound();
    void PlayBrakeSound();
    void PlayLovely_seaside_Sound();
    void PlayDont_WorrySound();
    void PlayO_myGoshSound();
    void PlayThe_Engine_blownSound();

    static void bind(av::Binder<PlaySound>& b);

private:
    /// One effect at the player's position with volume soundEffects (or `volume`).
    void play_effect(const av::AudioClip& clip, float volume);
    void play_effect(const av::AudioClip& clip);
};
