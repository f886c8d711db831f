#pragma once
// Simulated ad networks behind the SDK interfaces: the networks of headless
// runs, tests and scenarios. Each network answers a load after a configurable
// delay, filling it or failing it, and raises its events on a worker thread
// of its own (see simulated_network.h); the time is the run's unscaled time.
//
// Every ad has a name that says what it is:
//   admob.banner  admob.medium_rectangle  admob.adaptive_banner  (by size)
//   admob.interstitial  admob.rewarded
//   audience.banner  audience.interstitial  audience.rewarded
//   video                                   (the video-ad network)
// Loads are configured per name. Tests and scenarios see which ads exist and
// which are visible, read back the SDK calls the game made, and act for the
// player on a full-screen ad on screen: close it, watch it to the end, skip
// it, have it fail, or leave its screen without closing it.
//
// What the player does:
//   AdMob interstitial, any ending: closed.
//   AdMob rewarded video: finished: rewarded, then closed; any other: closed.
//   Audience Network full-screen ads: finished (rewarded video): the server's
//     verdict, then closed; any ending but leaving: closed; then, for all, the
//     ad's screen is destroyed.
//   Video-ad network: finished, skipped (also for close and leave) or failed.
// Events that follow a show (AdMob's opening and start) and every ending are
// raised at the next frame; an Audience Network ad logs its impression once it
// has been on screen for a second.
//
// Scenario files reach the simulation through one step verb, {"ads": {...}},
// with exactly one of:
//   "configure": {NAME or "all": {"fill": bool, "delay": seconds, "error": text,
//                 "valid": bool, "server_validates": bool,
//                 "reward_type": text, "reward_amount": number}}
//                 ("all" first, then the names; keys left out keep their value)
//   "close" | "finish" | "skip" | "fail" | "leave": NAME   (a full-screen ad on screen)
//   "click": NAME                                           (a visible ad)
//   "visible": [NAME, ...]   the visible ads, in any order
//   "calls": ["NAME.VERB", ...]  the SDK calls since the last "calls" step, in order
// The player's actions take effect at the next frame.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/ad_networks.h"
#include "platform/ads/simulated_network.h"

namespace av {

/// How a simulated network answers loads of one kind of ad.
struct AdFill {
    bool fill = true;               // a load succeeds; false: it fails with `error`
    double delay_seconds = 0.5;     // from the request to its answer, in unscaled seconds
    std::string error = "No fill";  // the failure's message
    bool valid = true;              // Audience Network: the validity test of a loaded ad
    bool server_validates = true;   // Audience Network rewarded video: the server's verdict
    std::string reward_type = "coins";  // AdMob rewarded video: the reward
    double reward_amount = 10.0;
};

/// How the player ends a full-screen ad on screen.
enum class AdEnding { Close, Finish, Skip, Fail, Leave };

/// One check made by a scenario step, for the runner's report.
struct AdScriptCheck {
    std::string what;
    nlohmann::json expected;
    nlohmann::json actual;
    bool ok = false;
};

class SimulatedAdNetworks final : public AdNetworks {
public:
    /// Every ad name, in the order above.
    static const std::vector<std::string>& ad_names();

    SimulatedAdNetworks();
    ~SimulatedAdNetworks() override;

    AdMob& admob() override;
    AudienceNetwork& audience_network() override;
    VideoAdNetwork& video_ads() override;

    // Configuration and inspection are for the main loop.

    /// How later loads of the ads called `name` are answered; "all": every
    /// name. False for an unknown name.
    bool configure(std::string_view name, const AdFill& fill);
    /// The fill of a known name.
    const AdFill& fill_of(std::string_view name) const;

    struct AdState {
        std::string name;
        AdUnitId unit;
        bool loaded = false;   // a full-screen ad: loaded and not yet shown
        bool visible = false;  // a banner: loaded and shown; a full-screen ad: on screen
        std::string position;  // a banner's: "top", "bottom-left", "bottom", "x,y"; else empty
        /// A banner's size as the SDK was given it, in density-independent
        /// pixels: AdMob's width and height (adaptive: for the full width);
        /// the Audience Network's height only (width 0: the full width).
        int width = 0;
        int height = 0;
        /// A full-screen ad on screen: unscaled seconds since it was shown; else 0.
        double seconds_on_screen = 0.0;
    };
    /// The ads that exist (created and not destroyed), oldest first.
    std::vector<AdState> ads() const;
    /// The state of the newest ad called `name`; null when none exists.
    std::unique_ptr<AdState> find(std::string_view name) const;
    /// Names of the visible ads, oldest first.
    std::vector<std::string> visible() const;
    /// The SDK calls the game made since the last take, as "NAME.VERB"
    /// (create, load, show, hide, destroy; audience.initialize, video.initialize).
    std::vector<std::string> take_calls();

    /// The player ends the full-screen ad called `name`; false when none is on screen.
    bool end_shown(std::string_view name, AdEnding ending);
    /// The player taps the visible ad called `name`; false when none is visible.
    bool click(std::string_view name);

    /// Runs the body of a scenario file's "ads" step (see above), adding the
    /// checks it makes. Returns what is wrong with the step; empty when fine.
    std::string run_script(const nlohmann::json& step, std::vector<AdScriptCheck>& checks);

protected:
    void advance_networks(double now_seconds) override;

private:
    struct Ad;
    class AdMobSim;
    class AdMobBannerSim;
    class AdMobInterstitialSim;
    class AdMobRewardedSim;
    class AudienceSim;
    template <class Interface>
    class AudienceAdSim;
    class AudienceAdViewSim;
    template <class Interface>
    class AudienceFullScreenSim;
    class AudienceRewardedSim;
    class VideoSim;

    std::shared_ptr<Ad> make_ad(const std::string& name, AdUnitId unit);
    void record_call(const Ad& ad, std::string_view verb);
    SimulatedNetwork& network_of(const Ad& ad);
    bool is_loaded(const Ad& ad) const;
    /// Puts a loaded full-screen ad on screen, using the load up; false when none is loaded.
    bool put_on_screen(Ad& ad);
    void dispose(Ad& ad);
    /// Starts a load of `ad`; a later load of the same ad replaces it.
    void load(const std::shared_ptr<Ad>& ad);
    /// Raises an event of `ad` on its network's worker (now, or at the next
    /// advance for raise_soon). An Audience Network ad registered with an
    /// object has it handed to the main loop; a disposed ad raises nothing.
    void emit(const std::shared_ptr<Ad>& ad, const std::function<void(Ad&)>& raise);
    void raise_soon(const std::shared_ptr<Ad>& ad, std::function<void(Ad&)> raise);
    void raise_after(const std::shared_ptr<Ad>& ad, double delay_seconds, std::function<void(Ad&)> raise);
    /// The newest ad called `name` that is not disposed and passes `test`; with mutex_ held.
    std::shared_ptr<Ad> find_ad(std::string_view name, bool (*test)(const Ad&)) const;
    AdState state_of(const Ad& ad) const;  // with mutex_ held

    // Guards every Ad and the call record; never held while an event is raised.
    mutable std::mutex mutex_;
    std::vector<std::weak_ptr<Ad>> ads_;
    std::vector<std::string> calls_;
    bool audience_initialized_ = false;
    double now_seconds_ = 0.0;  // the networks' clock at the last advance

    // Read and written on the main loop only.
    std::map<std::string, AdFill, std::less<>> fills_;

    std::unique_ptr<AdMobSim> admob_;
    std::unique_ptr<AudienceSim> audience_;
    std::unique_ptr<VideoSim> video_;

    // Last, so the workers stop before anything their work touches goes.
    SimulatedNetwork admob_network_;
    SimulatedNetwork audience_network_;
    SimulatedNetwork video_network_;
};

}  // namespace av
