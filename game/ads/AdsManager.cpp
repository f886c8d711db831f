/*
 * Carries the game's ad calls to AdMob and the video-ad network, and turns what they report back
 * into new loads, log lines and rewards. One component registers itself as the shared instance;
 * the init calls then fill the pointers that the show, hide and request calls test before use. Ad
 * events and the result of a rewarded video wait in the main loop's queue, and their handlers show
 * a waiting interstitial, ask for the next ad, credit the player in the preferences or just log.
 * The interstitial and the rewarded video are requested again after each close, so that a later
 * show can find one ready.
 */
#include "game/ads/AdsManager.h"
#include "game/common/pref_keys.h"

#include <charconv>

#include "game/common/balance.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace {

// The reward amount as decimal text: 10 as "10", 2.5 as "2.5".
std::string amount_text(double amount) {
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same double and adds no terminating
    // zero, so the string has to be cut at the returned end: 2.5 fills three characters and end is
    // buffer + 3. Such a text is at most 24 characters long for a 64-bit double, so 32 are enough.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, amount).ptr;
    return std::string(buffer, end);
}

}  // namespace

// --- instance and life ---------------------------------------------------------

AdsManager* AdsManager::Instance(av::World& world) {
    // The world is searched only while nothing is registered; after that the stored reference
    // answers. This also serves a caller that arrives before on_created() has registered a facade.
    if (!_instance) {
        if (auto* found = world.find_component<AdsManager>()) found->register_as_instance();
    }
    return _instance.get();
}

// Both ways of registering come through here, so the shared reference and the request to keep the
// object are made together. A facade registered without being kept would go away with its scene.
void AdsManager::register_as_instance() {
    _instance.reset(this);
    world().keep_on_scene_load(object());
}

void AdsManager::on_created() {
    const av::Screen& screen = world().screen();
    // Worked out once from the screen as it is now, so it must come before
    // initAdmobAdaptiveBanner() reads it. Turning the screen later does not change it.
    adaptiveSize = av::AdMobSize::anchored_adaptive(screen.width, av::orientation_of(screen));
    // Three cases: with no facade registered this one takes the place; with another one registered
    // this whole object is removed, not just the component; and if Instance() has already
    // registered this very one, neither branch runs.
    if (!_instance) {
        register_as_instance();
    } else if (_instance.get() != this) {
        world().remove(object());
    }
}

av::AdNetworks& AdsManager::ads() const { return world().ads(); }

// --- banners ---------------------------------------------------------------------

std::unique_ptr<av::AdMobBannerView> AdsManager::make_banner(const av::AdUnitId& id, av::AdMobSize size,
                                                             av::AdMobPosition position) const {
    // The caller owns the returned view. It is hidden straight after its load is requested, so a
    // banner appears only once its show method is called.
    auto banner = ads().admob().create_banner_view(id, size, position);
    banner->load_ad(createAdRequest());
    banner->hide();
    return banner;
}

void AdsManager::initAdmobBanner(const av::AdUnitId& admobID) {
    // The new view is made first and then replaces the old one, which the unique_ptr deletes. A
    // second call therefore ends with a hidden banner even if the old one was showing. The other
    // two banners work the same way.
    bannerView = make_banner(admobID, av::AdMobSize::banner(), av::AdMobPosition::Top);
}

void AdsManager::initBigAdmobBanner(const av::AdUnitId& admobID) {
    bannerView2 = make_banner(admobID, av::AdMobSize::medium_rectangle(), av::AdMobPosition::BottomLeft);
}

void AdsManager::initAdmobAdaptiveBanner(const av::AdUnitId& admobID) {
    AdaptiveBanner = make_banner(admobID, adaptiveSize, av::AdMobPosition::Top);
}

void AdsManager::showBanner() {
    if (bannerView) bannerView->show();
}

void AdsManager::hideBanner() {
    if (bannerView) bannerView->hide();
}

void AdsManager::showBigBanner() {
    if (bannerView2) bannerView2->show();
}

void AdsManager::hideBigBanner() {
    if (bannerView2) bannerView2->hide();
}

void AdsManager::showAdaptiveBanner() {
    if (AdaptiveBanner) AdaptiveBanner->show();
}

void AdsManager::hideAdaptiveBanner() {
    if (AdaptiveBanner) AdaptiveBanner->hide();
}

// --- interstitial ------------------------------------------------------------------

void AdsManager::initAdmobInterstitial(const av::AdUnitId& interstitialID) {
    // Each call makes a new interstitial, so its handlers are subscribed once per object. The
    // rewarded video is one shared SDK object and needs a guard against subscribing twice.
    interstitial = ads().admob().create_interstitial(interstitialID);
    interstitial->load_ad(createAdRequest());
    av::MainLoopQueue& main_loop = ads().main_loop();
    interstitial->on_ad_closed().subscribe(av::on_main_loop(main_loop, "admob.interstitial.closed", *this, &AdsManager::admobClosed));
    interstitial->on_ad_loaded().subscribe(av::on_main_loop(main_loop, "admob.interstitial.loaded", *this, &AdsManager::HandleInterstitialLoaded));
}

void AdsManager::requestInterstitial() {
    if (interstitial) interstitial->load_ad(createAdRequest());
}

void AdsManager::ShowInterstitail() {
    if (!interstitial) return;
    if (interstitial->is_loaded()) {
        interstitial->show();
    } else {
        // Remembers the request across the load: HandleInterstitialLoaded() reads this flag and
        // shows the ad. The flag is set before the load is asked for, so it is in place whenever
        // the loaded event is handled.
        showAdmobInsterstitial = true;
        requestInterstitial();
    }
}

void AdsManager::HideAdmobInterstitial() { showAdmobInsterstitial = false; }

// Differs from ShowInterstitail() only when nothing is loaded: it asks for an ad but leaves the
// waiting flag alone, so the ad is not shown on arrival unless an earlier call is still waiting.
void AdsManager::ShowAdmobHeyzap() {
    if (!interstitial) return;
    if (interstitial->is_loaded()) {
        interstitial->show();
    } else {
        requestInterstitial();
    }
}

void AdsManager::admobClosed() {
    av::log().write("interstitial closed.");
    // Loads the next ad without showing it, since the waiting flag is normally false by now.
    requestInterstitial();
}

void AdsManager::HandleInterstitialLoaded() {
    if (!showAdmobInsterstitial) return;
    // Cleared before showing, so one request gives one ad. Traced: ShowInterstitail() sets the
    // flag, the load ends and the ad is shown, the player closes it, admobClosed() loads another,
    // and that one finds the flag false and stays ready for the next call.
    showAdmobInsterstitial = false;
    if (interstitial) interstitial->show();
}

// --- rewarded video ------------------------------------------------------------------

void AdsManager::RequestRewardBasedVideo(const av::AdUnitId& rewardedID) {
    // The reloads in ShowRewardBasedVideo() and HandleRewardBasedVideoClosed() pass this same
    // member, so the reference may name the field that is being assigned.
    rewardedVideoID = rewardedID;
    // Has to be read before the next line sets the pointer; afterwards the test would be false
    // every time and no handler would be subscribed.
    const bool first_request = rewardBasedVideo == nullptr;
    rewardBasedVideo = &ads().admob().rewarded_video();
    if (first_request) {
        // Once per run: handlers added again would run once more per event.
        av::MainLoopQueue& main_loop = ads().main_loop();
        av::AdMobRewardedVideo& v = *rewardBasedVideo;
        v.on_ad_loaded().subscribe(av::on_main_loop(main_loop, "admob.rewarded.loaded", *this, &AdsManager::HandleRewardBasedVideoLoaded));
        v.on_ad_failed_to_load().subscribe(
            av::on_main_loop(main_loop, "admob.rewarded.failed_to_load", *this, &AdsManager::HandleRewardBasedVideoFailedToLoad));
        v.on_ad_opening().subscribe(av::on_main_loop(main_loop, "admob.rewarded.opening", *this, &AdsManager::HandleRewardBasedVideoOpened));
        v.on_ad_started().subscribe(av::on_main_loop(main_loop, "admob.rewarded.started", *this, &AdsManager::HandleRewardBasedVideoStarted));
        v.on_ad_rewarded().subscribe(av::on_main_loop(main_loop, "admob.rewarded.rewarded", *this, &AdsManager::HandleRewardBasedVideoRewarded));
        v.on_ad_closed().subscribe(av::on_main_loop(main_loop, "admob.rewarded.closed", *this, &AdsManager::HandleRewardBasedVideoClosed));
    }
    // Runs on every call, first or not; the unit goes with the load because the shared SDK object
    // is not created for one unit, as banners and interstitials are.
    rewardBasedVideo->load_ad(createAdRequest(), rewardedVideoID);
}

av::AdMobRequest AdsManager::createAdRequest() const { return {}; }

void AdsManager::ShowRewardBasedVideo() {
    if (!rewardBasedVideo) return;
    if (rewardBasedVideo->is_loaded()) {
        rewardBasedVideo->show();
    } else {
        // Nothing remembers that a show was wanted, so unlike the interstitial the video does not
        // start when the load ends; the player has to ask again.
        RequestRewardBasedVideo(rewardedVideoID);
        av::log().write("Reward based video ad is not ready yet.");
    }
}

void AdsManager::HandleRewardBasedVideoLoaded() { av::log().write("HandleRewardBasedVideoLoaded event received."); }

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    av::log().write("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdsManager::HandleRewardBasedVideoOpened() { av::log().write("HandleRewardBasedVideoOpened event received"); }

void AdsManager::HandleRewardBasedVideoStarted() { av::log().write("HandleRewardBasedVideoStarted event received"); }

void AdsManager::HandleRewardBasedVideoRewarded(const av::AdMobReward& reward) {
    av::log().write("HandleRewardBasedVideoRewarded event received for " + amount_text(reward.amount) + " " +
                    reward.type);
    // The amount and type go to the log only. What the game receives is the GetReward preference
    // set to "true", saved at once so that it survives the end of the program.
    game::pref::set(world().prefs(), game::pref::GetReward, "true");
    world().prefs().save();
}

void AdsManager::HandleRewardBasedVideoClosed() {
    av::log().write("HandleRewardBasedVideoClosed event received");
    // Reloads after any close, whether or not a reward event came.
    RequestRewardBasedVideo(rewardedVideoID);
}

// --- video-ad network --------------------------------------------------------------------

void AdsManager::InitVidnetadd(const av::AdUnitId& _vidnetid) {
    av::VideoAdNetwork& video = ads().video_ads();
    // The first identifier wins: once the network is initialized, a call with another one changes
    // nothing.
    if (!video.is_initialized()) video.initialize(_vidnetid, false);
}

void AdsManager::show_video_if_ready() {
    av::VideoAdNetwork& video = ads().video_ads();
    // The empty callback means that no result comes back, so these showings never reach
    // HandleShowResult() and earn no coins. If no video is ready the call does nothing and is not
    // made up for later.
    if (video.is_ready()) video.show({});
}

void AdsManager::ShowVidnetADS() { show_video_if_ready(); }

void AdsManager::showVidnet() { show_video_if_ready(); }

void AdsManager::Levelpaused() { show_video_if_ready(); }

// Falls back to the interstitial, which may appear some time after this call if it still has to
// load.
void AdsManager::showVidnetAdmob() {
    av::VideoAdNetwork& video = ads().video_ads();
    if (video.is_ready()) {
        video.show({});
    } else {
        ShowInterstitail();
    }
}

void AdsManager::Levelcomplete() { showVidnetAdmob(); }

void AdsManager::showRewardedVidnet() {
    // Checks first so that a missing video passes silently; calling ShowRewardedVidnetADS()
    // directly writes a log line in that case.
    if (ads().video_ads().is_ready()) ShowRewardedVidnetADS();
}

void AdsManager::ShowRewardedVidnetADS() {
    av::VideoAdNetwork& video = ads().video_ads();
    if (video.is_ready()) {
        // The only showing with a result callback, and so the only way to the coins in
        // HandleShowResult().
        video.show(av::on_main_loop(ads().main_loop(), "video.show_result", *this, &AdsManager::HandleShowResult));
    } else {
        av::log().write("VidnetAD Failed to Fetch");
    }
}

void AdsManager::HandleShowResult(av::VideoAdResult result) {
    const std::string name = av::to_string(result);
    av::log().write(name);
    if (result == av::VideoAdResult::Finished) {
        av::log().write("Watched full Video . Result was :: " + name);
        av::Prefs& prefs = world().prefs();
        // Only a video watched to the end pays: with 1000 coins stored, add_balance is called with
        // 1000 and 250 and its result becomes the new balance. Any other result just writes a log
        // line.
        game::pref::set(prefs, game::pref::Coins, game::add_balance(game::pref::get(prefs, game::pref::Coins), 250));
    } else {
        av::log().write("No award given. Result was :: " + name);
    }
}

// --- entry points without effect ------------------------------------------------------------

void AdsManager::InitAppLovin(const std::string&) {}
void AdsManager::LoadApLovinRewardedVideo() {}
void AdsManager::ShowApLovinRewardedVideo() {}
void AdsManager::LoadAppLovin() {}
void AdsManager::ShowAppLovin() {}
void AdsManager::InitHeyzap(const std::string&) {}
void AdsManager::heyzapShow() {}
void AdsManager::showHeyzap() {}
void AdsManager::showTestSuite() {}
// Failing or quitting a level shows no ad, whereas Levelpaused() and Levelcomplete() do.
void AdsManager::levelfailed() {}
void AdsManager::Levelquit() {}

// Gives members the text names by which they can be reached, odd spellings included; renaming a
// C++ member does not require changing its string. The SDK event handlers are absent because they
// are subscribed directly by member pointer.
void AdsManager::bind(av::Binder<AdsManager>& b) {
    b.shared("_instance", &AdsManager::_instance);
    b.field("showAdmobInsterstitial", &AdsManager::showAdmobInsterstitial);
    b.field("rewardedVideoID", &AdsManager::rewardedVideoID);

    b.method("initAdmobBanner", &AdsManager::initAdmobBanner);
    b.method("initBigAdmobBanner", &AdsManager::initBigAdmobBanner);
    b.method("initAdmobAdaptiveBanner", &AdsManager::initAdmobAdaptiveBanner);
    b.method("showBanner", &AdsManager::showBanner);
    b.method("hideBanner", &AdsManager::hideBanner);
    b.method("showBigBanner", &AdsManager::showBigBanner);
    b.method("hideBigBanner", &AdsManager::hideBigBanner);
    b.method("showAdaptiveBanner", &AdsManager::showAdaptiveBanner);
    b.method("hideAdaptiveBanner", &AdsManager::hideAdaptiveBanner);

    b.method("initAdmobInterstitial", &AdsManager::initAdmobInterstitial);
    b.method("requestInterstitial", &AdsManager::requestInterstitial);
    b.method("ShowInterstitail", &AdsManager::ShowInterstitail);
    b.method("HideAdmobInterstitial", &AdsManager::HideAdmobInterstitial);
    b.method("ShowAdmobHeyzap", &AdsManager::ShowAdmobHeyzap);

    b.method("RequestRewardBasedVideo", &AdsManager::RequestRewardBasedVideo);
    b.method("ShowRewardBasedVideo", &AdsManager::ShowRewardBasedVideo);

    b.method("InitVidnetadd", &AdsManager::InitVidnetadd);
    b.method("ShowVidnetADS", &AdsManager::ShowVidnetADS);
    b.method("showVidnet", &AdsManager::showVidnet);
    b.method("Levelpaused", &AdsManager::Levelpaused);
    b.method("showVidnetAdmob", &AdsManager::showVidnetAdmob);
    b.method("Levelcomplete", &AdsManager::Levelcomplete);
    b.method("showRewardedVidnet", &AdsManager::showRewardedVidnet);
    b.method("ShowRewardedVidnetADS", &AdsManager::ShowRewardedVidnetADS);

    b.method("InitAppLovin", &AdsManager::InitAppLovin);
    b.method("LoadApLovinRewardedVideo", &AdsManager::LoadApLovinRewardedVideo);
    b.method("ShowApLovinRewardedVideo", &AdsManager::ShowApLovinRewardedVideo);
    b.method("LoadAppLovin", &AdsManager::LoadAppLovin);
    b.method("ShowAppLovin", &AdsManager::ShowAppLovin);
    b.method("InitHeyzap", &AdsManager::InitHeyzap);
    b.method("heyzapShow", &AdsManager::heyzapShow);
    b.method("showHeyzap", &AdsManager::showHeyzap);
    b.method("showTestSuite", &AdsManager::showTestSuite);
    b.method("levelfailed", &AdsManager::levelfailed);
    b.method("Levelquit", &AdsManager::Levelquit);
}

AV_REGISTER_COMPONENT(AdsManager)
