// Mission outcome: completion pays cash by the checkpoints collected, shows
// stars, may add a life-cash bonus and unlocks the level; failure shows why.

#include "game/aircraft/collisionDetect.h"
#include "game/aircraft/plane_activator.h"
#include "game/common/ad_requests.h"
#include "game/common/balance.h"
#include "game/common/pref_keys.h"
#include "game/level_play/Game_Manager.h"
#include "game/route/destroy_this.h"
#include "game/sound/PlaySound.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace {

// What a completion pays for a number of checkpoints.
struct Reward {
    // Added to the flight's score, and through it to the saved `p_Cash`.
    int cash;
    int stars;
    // Seconds from completion to each star sound, one entry per star.
    std::vector<float> star_sound_delays;
    // Added to the life cash in `health_Index`, a separate balance from `cash`.
    int life_cash_bonus;
};

// Picks the row for a checkpoint count; 4 to 7 share the last one, so 6 reads row 4. Other counts
// give null, and the caller then pays nothing. The table is static, so the pointer stays valid
// after the return.
const Reward* reward_for(int checkpoints) {
    static const Reward rewards[] = {
        {5000, 1, {0.1f}, 0},               // 0
        {7000, 1, {0.1f}, 0},               // 1
        {9000, 2, {0.1f, 0.4f}, 0},         // 2
        {13000, 2, {0.1f, 0.4f}, 10000},    // 3
        {15000, 3, {0.1f, 0.5f, 0.7f}, 20000},  // 4 to 7
    };
    if (checkpoints < 0 || checkpoints > 7) return nullptr;
    return &rewards[checkpoints < 4 ? checkpoints : 4];
}

}  // namespace

// Pays out, saves and swaps the flight for the complete dialog. It must run once per flight, since
// each call adds the reward to `current_score` and that sum to `score`. With 3 checkpoints and a
// `current_score` of 0, the flight earns 13000 cash, two stars and 10000 life cash.
void Game_Manager::mission_complete() {
    if (PlaySound* s = PlaySound::instance.get()) {
        s->flySound_Pause();
        s->PlayCompleteSound();
    }
    av::Prefs& prefs = world().prefs();
    // Read before the reward is looked up, because the value is written back below even when no
    // row matches; the saved life cash then stays as it was.
    add_health_val = game::pref::get(prefs, game::pref::health_Index);

    if (const Reward* reward = reward_for(sprite_obj_count)) {
        current_score = game::add_balance(current_score, reward->cash);
        // Bounded by the list as well as the reward, so a scene with fewer star objects shows
        // those it has.
        for (int i = 0; i < reward->stars && static_cast<std::size_t>(i) < stars_on_Complete.size(); ++i) {
            if (stars_on_Complete[static_cast<std::size_t>(i)]) stars_on_Complete[static_cast<std::size_t>(i)]->set_active(true);
        }
        for (float delay : reward->star_sound_delays) invoke("mission_complete_Reward", delay);
        add_health_val = game::add_balance(add_health_val, reward->life_cash_bonus);
        if (lifeCash) lifeCash->text = std::to_string(reward->life_cash_bonus);
    }

    // The saved level only ever rises here: replaying level 3 with 7 stored leaves 7.
    if (game::pref::get(prefs, game::pref::level_Unlocked) < current_Level) {
        game::pref::set(prefs, game::pref::level_Unlocked, current_Level);
    }
    current_Level_unlocked = current_Level;

    score = game::add_balance(score, current_score);
    game::pref::set(prefs, game::pref::health_Index, add_health_val);
    game::pref::set(prefs, game::pref::p_Cash, score);

    if (gamePlay) gamePlay->set_active(false);
    if (completeDialogue) completeDialogue->set_active(true);
    if (joyStick) joyStick->set_active(false);
    // Falls after the last star sound, which comes at 0.7 seconds at the latest.
    invoke("mission_complete_Welldone", 0.96f);
    // Shows what this flight earned, not the total in `score`.
    if (cashEarned) cashEarned->text = std::to_string(current_score);
    world().set_time_scale(1.0f);
    game::request_ads(world(), {&AdsManager::hideBanner, &AdsManager::showAdaptiveBanner, &AdsManager::showBigBanner,
                                &AdsManager::ShowRewardBasedVideo});
}

// Picks the reason to show, then swaps the flight for the failed dialog. Apart from the ad
// request, every step runs again on a repeated call.
void Game_Manager::mission_Failed() {
    const bool crashed = collisionDetect::isWaterDetected || collisionDetect::environment_collision;
    // A crash counts as a wrong landing only while the tank is not empty, but a checkpoint counter
    // of 5 or less does so whatever the fuel. With a level of -1 and a counter of 6, a crash shows
    // the fuel text instead, unless the mission time is over. When neither branch applies, no
    // reason is shown.
    if ((crashed && fuel_index >= 0) || destroy_this::CheckPoint_counter <= 5) {
        if (Wrong_Landing) Wrong_Landing->set_active(true);
    } else if (fuel_index < 0 && !plane_activator::is_missionTimeOver) {
        if (fuel_end_text) fuel_end_text->set_active(true);
    }
    if (PlaySound* s = PlaySound::instance.get()) {
        s->flySound_Pause();
        s->PlayFailedSound();
    }
    if (gamePlay) gamePlay->set_active(false);
    if (joyStick) joyStick->set_active(false);
    if (failedDialogue) failedDialogue->set_active(true);
    // Keeps repeated calls from asking for the ads again.
    if (onFailedCallOnce) {
        onFailedCallOnce = false;
        game::request_ads(world(), {&AdsManager::hideBanner, &AdsManager::showAdaptiveBanner,
                                    &AdsManager::showBigBanner, &AdsManager::ShowRewardBasedVideo});
    }
}

void Game_Manager::mission_complete_Welldone() {
    if (PlaySound* s = PlaySound::instance.get()) s->PlayWelldoneSound();
}

void Game_Manager::mission_complete_Reward() {
    if (PlaySound* s = PlaySound::instance.get()) s->PlayStarSound();
}
