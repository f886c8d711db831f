/*
 * Loads and shows a banner, an interstitial and a rewarded video from the Audience Network and
 * reports their state in three labels. The SDK is initialized on creation; after the first frame a
 * delayed ID() copies the placement identifiers from adInitialize and loads all three ads, and
 * RetryID() keeps checking until every identifier is set. From then on the SDK's events drive the
 * work: they update the labels and the flags isLoaded and didClose, which the interstitial and the
 * rewarded video share, and each close requests a new ad.
 */
#include "game/ads/FacebookAdsManager.h"
#include "game/common/pref_keys.h"

#include "game/ads/adInitialize.h"
#include "game/common/balance.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace {

using Position = av::AudienceNetworkAdPosition;

const char* validity(const av::AudienceNetworkAd& ad) { return ad.is_valid() ? "valid" : "invalid"; }

}  // namespace

void FacebookAdsManager::set_label(const av::Ref<av::Label>& label, std::string text) {
    // Labels are optional: with none assigned the text is dropped and the ads work as before.
    if (av::Label* l = label.get()) l->text = std::move(text);
}

// True only when all three identifiers are present; with one or two set, the retries go on.
bool FacebookAdsManager::placements_set() {
    return adInitialize::FacebookBannerId && adInitialize::FacebookInterstitialId &&
           adInitialize::FacebookRewardedVideo;
}

// Done on creation, so the SDK is initialized before the delayed ID() creates the first ad.
void FacebookAdsManager::on_created() { world().ads().audience_network().initialize(); }

void FacebookAdsManager::on_first_frame() {
    // Set without looking for an earlier instance, so the last component to reach its first frame
    // is the one registered.
    _instance.reset(this);
    invoke("ID", 0.5f);
}

void FacebookAdsManager::on_frame() {
    // value_or supplies a text while an identifier is unset, as it may be until ID() has copied
    // it.
    av::log().write("FacebookBannerId_: " + FBBannerID.value_or(""));
    av::log().write("FBInterstitialID_: " + FBInterstitialID.value_or(""));
    av::log().write("FBRewardedID_: " + FBRewardedID.value_or(""));
}

void FacebookAdsManager::ID() {
    FBBannerID = adInitialize::FacebookBannerId;
    FBInterstitialID = adInitialize::FacebookInterstitialId;
    FBRewardedID = adInitialize::FacebookRewardedVideo;
    LoadBanner();
    LoadInterstitial();
    LoadRewardedVideo();
    // The loads above run even when identifiers are missing, and this starts the check that
    // repeats them. Example, counted from the first frame: ID() runs at 0.5, RetryID() looks at
    // about 1.0 and again at 1.5. Identifiers that arrive at 1.2 are found at 1.5, and ID() then
    // copies them and loads all three ads afresh.
    if (!placements_set()) invoke("RetryID", 0.5f);
}

void FacebookAdsManager::RetryID() {
    if (placements_set()) {
        // ID() starts no further check now that every identifier is set, so the chain of retries
        // ends here.
        ID();
    } else {
        invoke("RetryID", 0.5f);
    }
}

// --- banner -------------------------------------------------------------------------

void FacebookAdsManager::LoadBanner() {
    // Releases the old banner before the new one is made, so this component never holds two.
    adView.reset();
    set_label(statusLabelBanner, "Loading Banner...");
    adView = world().ads().audience_network().create_ad_view(FBBannerID, av::kAudienceNetworkBannerHeight);
    adView->register_with(object());
    adView->on_loaded().subscribe([this] {
        // Notes the orientation the banner was loaded in, so that on_rect_resized() acts only on a
        // later change.
        currentScreenOrientation = av::orientation_of(world().screen());
        set_label(statusLabelBanner, std::string("Banner loaded and is ") + (adView ? validity(*adView) : "invalid") + ".");
    });
    adView->on_failed().subscribe([this](const std::string& error) {
        set_label(statusLabelBanner, "Banner failed to load with error: " + error);
    });
    adView->on_impression_logged().subscribe([this] { set_label(statusLabelBanner, "Banner logged impression."); });
    adView->on_clicked().subscribe([this] { set_label(statusLabelBanner, "Banner clicked."); });
    // Comes after all the subscriptions, so no event of this load can be missed. The other two ads
    // keep the same order.
    adView->load_ad();
    // Every load puts the banner back at the bottom and records that, whatever ChangePosition()
    // had chosen.
    SetAdViewPosition(Position::Bottom);
}

void FacebookAdsManager::SetAdViewPosition(av::AudienceNetworkAdPosition adPosition) {
    switch (adPosition) {
        case Position::Custom:
            if (adView) adView->show(0.0, 100.0);
            break;
        case Position::Top:
        case Position::Bottom:
            if (adView) adView->show(adPosition);
            break;
        default:
            // Returns before the assignment below, so an unknown value never becomes the current
            // position.
            return;  // not a position
    }
    // Recorded even when there is no banner to move, so ChangePosition() still steps on.
    currentAdViewPosition = adPosition;
}

// Steps from custom to top to bottom and back to custom. LoadBanner() leaves the banner at the
// bottom, so the first call after a load moves it to the custom point and the second to the top.
void FacebookAdsManager::ChangePosition() {
    switch (currentAdViewPosition) {
        case Position::Custom:
            SetAdViewPosition(Position::Top);
            break;
        case Position::Top:
            SetAdViewPosition(Position::Bottom);
            break;
        case Position::Bottom:
            SetAdViewPosition(Position::Custom);
            break;
    }
}

void FacebookAdsManager::on_rect_resized() {
    const av::ScreenOrientation orientation = av::orientation_of(world().screen());
    // A resize that keeps the orientation needs no work. After a turn from landscape to portrait
    // the banner is shown once more at its current position; the new orientation is then stored,
    // and further resizes in portrait stop here.
    if (!adView || orientation == currentScreenOrientation) return;
    SetAdViewPosition(currentAdViewPosition);
    currentScreenOrientation = orientation;
}

// --- interstitial ----------------------------------------------------------------------

void FacebookAdsManager::LoadInterstitial() {
    set_label(statusLabelInterstitial, "Loading interstitial ad...");
    // A new ad object is made for each load and gets its own handlers, so they do not pile up over
    // repeated loads.
    interstitialAd = world().ads().audience_network().create_interstitial(FBInterstitialID);
    interstitialAd->register_with(object());
    interstitialAd->on_loaded().subscribe([this] {
        av::log().write("Interstitial ad loaded.");
        isLoaded = true;
        didClose = false;
        set_label(statusLabelInterstitial, std::string("Ad loaded and is ") +
                                               (interstitialAd ? validity(*interstitialAd) : "invalid") +
                                               ". Click show to present!");
    });
    interstitialAd->on_failed().subscribe([this](const std::string& error) {
        av::log().write("Interstitial ad failed to load with error: " + error);
        set_label(statusLabelInterstitial, "Interstitial ad failed to load. Check console for details.");
    });
    interstitialAd->on_impression_logged().subscribe([] { av::log().write("Interstitial ad logged impression."); });
    interstitialAd->on_clicked().subscribe([] { av::log().write("Interstitial ad clicked."); });
    interstitialAd->on_closed().subscribe([this] {
        av::log().write("Interstitial ad did close.");
        // Set before the ad is released and the next one requested, so that the handler for a
        // destroyed activity can tell a normal close from an activity that simply ended.
        didClose = true;
        interstitialAd.reset();
        LoadInterstitial();
    });
    interstitialAd->on_activity_destroyed().subscribe([this] {
        if (didClose) return;
        av::log().write("Interstitial activity destroyed without being closed first.");
        av::log().write("Game should resume.");
    });
    interstitialAd->load_ad();
}

void FacebookAdsManager::ShowFacebookInterstitial() {
    // Needs both the flag and the ad's own answer. Showing clears the flag, so a second call
    // before another load has finished takes the other branch.
    if (isLoaded && interstitialAd && interstitialAd->is_loaded()) {
        interstitialAd->show();
        isLoaded = false;
        set_label(statusLabelInterstitial, "");
    } else {
        set_label(statusLabelInterstitial, "InterStitial Ad not loaded. Click load to request an ad.");
        // Replaces the ad object held, even one still loading, and does not show the new ad when
        // it arrives; that takes another call.
        LoadInterstitial();
    }
}

// --- rewarded video ---------------------------------------------------------------------

void FacebookAdsManager::LoadRewardedVideo() {
    set_label(statusLabelRewarded, "Loading rewardedVideo ad...");
    rewardedVideoAd = world().ads().audience_network().create_rewarded_video(FBRewardedID);
    rewardedVideoAd->register_with(object());
    rewardedVideoAd->on_loaded().subscribe([this] {
        av::log().write("RewardedVideo ad loaded.");
        isLoaded = true;
        didClose = false;
        set_label(statusLabelRewarded, std::string("Ad loaded and is ") +
                                           (rewardedVideoAd ? validity(*rewardedVideoAd) : "invalid") +
                                           ". Click show to present!");
    });
    rewardedVideoAd->on_failed().subscribe([this](const std::string& error) {
        av::log().write("RewardedVideo ad failed to load with error: " + error);
        set_label(statusLabelRewarded, "RewardedVideo ad failed to load. Check console for details.");
    });
    rewardedVideoAd->on_impression_logged().subscribe([] { av::log().write("RewardedVideo ad logged impression."); });
    rewardedVideoAd->on_clicked().subscribe([] { av::log().write("RewardedVideo ad clicked."); });
    // The two validation events only write to the log; the coins are handled in the close handler.
    rewardedVideoAd->on_reward_validated().subscribe([] { av::log().write("Rewarded video ad validated by server"); });
    rewardedVideoAd->on_reward_not_validated().subscribe(
        [] { av::log().write("Rewarded video ad not validated, or no response from server"); });
    rewardedVideoAd->on_closed().subscribe([this] {
        av::log().write("Rewarded video ad did close.");
        didClose = true;
        // Runs before the next load is requested; GetReward() itself decides by scene whether
        // anything is credited.
        GetReward();
        rewardedVideoAd.reset();
        LoadRewardedVideo();
    });
    rewardedVideoAd->on_activity_destroyed().subscribe([this] {
        if (didClose) return;
        av::log().write("Rewarded video activity destroyed without being closed first.");
        av::log().write("Game should resume. User should not get a reward.");
    });
    rewardedVideoAd->load_ad();
}

void FacebookAdsManager::ShowFacebookRewardedVideo() {
    if (isLoaded && rewardedVideoAd && rewardedVideoAd->is_loaded()) {
        rewardedVideoAd->show();
        isLoaded = false;
        set_label(statusLabelRewarded, "");
    } else {
        set_label(statusLabelRewarded, "Rewarded Ad not loaded. Click load to request an ad.");
        LoadRewardedVideo();
    }
}

void FacebookAdsManager::GetReward() {
    // Coins are credited only in the scene with index 3, so a change in the order of scenes
    // affects this test. With 120 stored there, add_balance is called with 120 and 50. The balance
    // is kept under BRISKWAY_COINS, not under the Coins entry that AdsManager uses.
    if (world().scenes().current_index() != 3) return;
    av::Prefs& prefs = world().prefs();
    const int coins = game::pref::get(prefs, game::pref::BRISKWAY_COINS);
    game::pref::set(prefs, game::pref::BRISKWAY_COINS, game::add_balance(coins, 50));
}

void FacebookAdsManager::NextScene() { world().scenes().load("AdViewScene"); }

// The ads' handlers hold a plain pointer to this component, so the ads are released here and not
// left to call into it after it is gone.
void FacebookAdsManager::on_destroyed() {
    adView.reset();
    av::log().write("AdViewTest was destroyed!");
    interstitialAd.reset();
    av::log().write("InterstitialAdTest was destroyed!");
    rewardedVideoAd.reset();
    av::log().write("rewardedVideoAdTest was destroyed!");
}

// invoke() is given "ID" and "RetryID" as text, so those two names must stay the same here and in
// the calls, or the delayed start and the retries would not find their methods.
void FacebookAdsManager::bind(av::Binder<FacebookAdsManager>& b) {
    b.field("isLoaded", &FacebookAdsManager::isLoaded);
    b.field("didClose", &FacebookAdsManager::didClose);
    b.field("statusLabelBanner", &FacebookAdsManager::statusLabelBanner);
    b.field("statusLabelInterstitial", &FacebookAdsManager::statusLabelInterstitial);
    b.field("statusLabelRewarded", &FacebookAdsManager::statusLabelRewarded);
    b.field("currentAdViewPosition", &FacebookAdsManager::currentAdViewPosition);
    b.field("currentScreenOrientation", &FacebookAdsManager::currentScreenOrientation);
    b.shared("_instance", &FacebookAdsManager::_instance);
    b.field("FBBannerID", &FacebookAdsManager::FBBannerID);
    b.field("FBInterstitialID", &FacebookAdsManager::FBInterstitialID);
    b.field("FBRewardedID", &FacebookAdsManager::FBRewardedID);

    b.method("ID", &FacebookAdsManager::ID);
    b.method("RetryID", &FacebookAdsManager::RetryID);
    b.method("LoadBanner", &FacebookAdsManager::LoadBanner);
    b.method("LoadInterstitial", &FacebookAdsManager::LoadInterstitial);
    b.method("LoadRewardedVideo", &FacebookAdsManager::LoadRewardedVideo);
    b.method("SetAdViewPosition", &FacebookAdsManager::SetAdViewPosition);
    b.method("ChangePosition", &FacebookAdsManager::ChangePosition);
    b.method("ShowFacebookInterstitial", &FacebookAdsManager::ShowFacebookInterstitial);
    b.method("ShowFacebookRewardedVideo", &FacebookAdsManager::ShowFacebookRewardedVideo);
    b.method("GetReward", &FacebookAdsManager::GetReward);
    b.method("NextScene", &FacebookAdsManager::NextScene);
}

AV_REGISTER_COMPONENT(FacebookAdsManager)
