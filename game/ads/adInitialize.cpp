/*
 * A routine started on the first frame fetches the configuration over HTTP, waits for it without
 * blocking the frame loop, parses it with read_ad_config_reply and, on success, fills the
 * identifier fields and passes six of them to the AdsManager facade. The static initializeOnce
 * gates this: it turns false only after a complete set has been stored, so a failed attempt leaves
 * the next component free to try. The wrappers that reach the facade look it up per call and do
 * nothing when there is none.
 */
#include "game/ads/adInitialize.h"

#include <memory>
#include <utility>

#include "game/ads/AdsManager.h"
#include "game/ads/ad_config_reply.h"
#include "game/common/game_settings.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/log/printable.h"
#include "platform/net/http.h"

namespace {

constexpr const char* kConfigPath = "/games_admob_ids/quenmarlo/aerovelt.json";

// An identifier that is not set is logged as an empty text.
std::string text_of(const av::AdUnitId& id) { return id.value_or(""); }

// Why a download failed, in words, for the log.
std::string failure_of(const av::Download& d) {
    // An error text wins over the status, and is escaped so that control characters in it cannot
    // break up the log line. Status 0 without an error text is reported as no reply.
    if (!d.error.empty()) return av::escape_controls(d.error);
    return d.status != 0 ? "HTTP status " + std::to_string(d.status) : "no reply";
}

}  // namespace

std::string adInitialize::config_url(const std::string& endpoint) {
    // One trailing slash is dropped because kConfigPath starts with its own, so an endpoint with
    // or without it gives the same address. The empty check comes first because back() is
    // undefined on an empty string; an empty endpoint yields the bare path.
    const bool trailing_slash = !endpoint.empty() && endpoint.back() == '/';
    return (trailing_slash ? endpoint.substr(0, endpoint.size() - 1) : endpoint) + kConfigPath;
}

void adInitialize::on_first_frame() { start_routine(start_up()); }

av::Routine adInitialize::start_up() {
    // Set before the early return, so each component's start restores normal speed even when the
    // identifiers were fetched earlier and time had been slowed or stopped.
    world().set_time_scale(1.0f);
    if (!initializeOnce) co_return;  // this run's identifiers are handed over already

    const std::shared_ptr<av::Download> reply = world().http().get(config_url(game::game_settings().ad_config_endpoint));
    // g++ 12 destroys a lambda temporary in a co_await expression twice, so the
    // condition captures only a plain pointer; `reply` keeps the download alive.
    const av::Download* download = reply.get();
    // The routine resumes once the download reports done, whether it succeeded or failed;
    // reply->ok tells the two apart below.
    co_await av::wait_until([download] { return download->done(); });

    // Logging and splitting come before the ok check, so the body of an error reply still shows in
    // the log and in items.
    av::log().write(ad_config_log_line(reply->body));
    AdConfigReply read = read_ad_config_reply(reply->body);
    items = std::move(read.pieces);
    if (!reply->ok) {
        av::log().write("ADS: cannot download the ad configuration: " + failure_of(*reply));
        co_return;
    }
    const auto& values = read.values;
    // Returning here leaves initializeOnce true and the identifier fields as they were.
    if (!values) co_return;

    // Indexes 1 to 9 are in range because the array has kAdConfigValues, 10, entries. The order of
    // the members in the document decides which field gets which text; their names are not looked
    // at.
    BannerId = (*values)[1];
    BannerBigId = (*values)[2];
    BannerAdaptiveId = (*values)[3];
    InterstitialId = (*values)[4];
    admobRewardedVideo = (*values)[5];
    // These three are static and outlive this object, so they can still be read after the scene
    // has changed; the other identifiers belong to this instance.
    FacebookBannerId = (*values)[6];
    FacebookInterstitialId = (*values)[7];
    FacebookRewardedVideo = (*values)[8];
    vidnetid = (*values)[9];
    initializeOnce = false;

    av::log().write("BannerId : " + text_of(BannerId));
    av::log().write("BannerBigId : " + text_of(BannerBigId));
    av::log().write("BannerAdaptiveId : " + text_of(BannerAdaptiveId));
    av::log().write("InterstitialId : " + text_of(InterstitialId));
    av::log().write("admobRewardedVideo : " + text_of(admobRewardedVideo));
    av::log().write("FacebookBannerId : " + text_of(FacebookBannerId));
    av::log().write("FacebookInterstitialId : " + text_of(FacebookInterstitialId));
    av::log().write("FacebookRewardedVideo : " + text_of(FacebookRewardedVideo));
    hand_over();
}

// Each call looks the facade up again, as the wrappers do.
void adInitialize::hand_over() {
    if (AdsManager* f = AdsManager::Instance(world())) f->initAdmobBanner(BannerId);
    if (AdsManager* f = AdsManager::Instance(world())) f->initBigAdmobBanner(BannerBigId);
    if (AdsManager* f = AdsManager::Instance(world())) f->initAdmobAdaptiveBanner(BannerAdaptiveId);
    if (AdsManager* f = AdsManager::Instance(world())) f->initAdmobInterstitial(InterstitialId);
    if (AdsManager* f = AdsManager::Instance(world())) f->InitVidnetadd(vidnetid);
    if (AdsManager* f = AdsManager::Instance(world())) f->RequestRewardBasedVideo(admobRewardedVideo);
}

// --- wrappers ----------------------------------------------------------------------

void adInitialize::showAdmobBanner() {
    if (AdsManager* f = AdsManager::Instance(world())) f->showBanner();
}

void adInitialize::hideAdmobBanner() {
    if (AdsManager* f = AdsManager::Instance(world())) f->hideBanner();
}

void adInitialize::ShowAdaptiveBanner() {
    if (AdsManager* f = AdsManager::Instance(world())) f->showAdaptiveBanner();
}

void adInitialize::HideAdaptiveBanner() {
    if (AdsManager* f = AdsManager::Instance(world())) f->hideAdaptiveBanner();
}

void adInitialize::showAdmobInterstitial() {
    if (AdsManager* f = AdsManager::Instance(world())) f->ShowInterstitail();
}

void adInitialize::hideInterstitial() {
    if (AdsManager* f = AdsManager::Instance(world())) f->HideAdmobInterstitial();
}

void adInitialize::requestAdmobRewarded() {
    // Repeats the request made by hand_over, with the identifier this instance holds.
    if (AdsManager* f = AdsManager::Instance(world())) f->RequestRewardBasedVideo(admobRewardedVideo);
}

void adInitialize::showAdmobRewarded() {
    if (AdsManager* f = AdsManager::Instance(world())) f->ShowRewardBasedVideo();
}

void adInitialize::showVidnetAD() {
    if (AdsManager* f = AdsManager::Instance(world())) f->ShowVidnetADS();
}

void adInitialize::showApplovinAD() {
    if (AdsManager* f = AdsManager::Instance(world())) f->ShowApLovinRewardedVideo();
}

void adInitialize::showHeyzap() {
    if (AdsManager* f = AdsManager::Instance(world())) f->heyzapShow();
}

void adInitialize::showTestSuite() {
    if (AdsManager* f = AdsManager::Instance(world())) f->showTestSuite();
}

// The native-ad operations do not reach the facade: five are empty and the last only writes a log
// line, yet bind still exposes them by name.
void adInitialize::showSmallNativeAd() {}
void adInitialize::showmediumNativeAd() {}
void adInitialize::showlargeNativeAd() {}
void adInitialize::hideSmallNativeAd() {}
void adInitialize::hideMediumNativeAd() {}

void adInitialize::hideLargeNativeAd() { av::log().write("hide large native ad"); }

// Instance fields are bound with field and static ones with shared, matching how each is declared;
// a new member needs its own line here to be bound.
void adInitialize::bind(av::Binder<adInitialize>& b) {
    b.field("BannerId", &adInitialize::BannerId);
    b.field("BannerBigId", &adInitialize::BannerBigId);
    b.field("BannerAdaptiveId", &adInitialize::BannerAdaptiveId);
    b.field("InterstitialId", &adInitialize::InterstitialId);
    b.field("vidnetid", &adInitialize::vidnetid);
    b.field("admobRewardedVideo", &adInitialize::admobRewardedVideo);
    b.shared("FacebookBannerId", &adInitialize::FacebookBannerId);
    b.shared("FacebookInterstitialId", &adInitialize::FacebookInterstitialId);
    b.shared("FacebookRewardedVideo", &adInitialize::FacebookRewardedVideo);
    b.shared("initializeOnce", &adInitialize::initializeOnce);
    b.field("items", &adInitialize::items);

    b.method("showAdmobBanner", &adInitialize::showAdmobBanner);
    b.method("hideAdmobBanner", &adInitialize::hideAdmobBanner);
    b.method("ShowAdaptiveBanner", &adInitialize::ShowAdaptiveBanner);
    b.method("HideAdaptiveBanner", &adInitialize::HideAdaptiveBanner);
    b.method("showAdmobInterstitial", &adInitialize::showAdmobInterstitial);
    b.method("hideInterstitial", &adInitialize::hideInterstitial);
    b.method("requestAdmobRewarded", &adInitialize::requestAdmobRewarded);
    b.method("showAdmobRewarded", &adInitialize::showAdmobRewarded);
    b.method("showVidnetAD", &adInitialize::showVidnetAD);
    b.method("showApplovinAD", &adInitialize::showApplovinAD);
    b.method("showHeyzap", &adInitialize::showHeyzap);
    b.method("showTestSuite", &adInitialize::showTestSuite);
    b.method("showSmallNativeAd", &adInitialize::showSmallNativeAd);
    b.method("showmediumNativeAd", &adInitialize::showmediumNativeAd);
    b.method("showlargeNativeAd", &adInitialize::showlargeNativeAd);
    b.method("hideSmallNativeAd", &adInitialize::hideSmallNativeAd);
    b.method("hideMediumNativeAd", &adInitialize::hideMediumNativeAd);
    b.method("hideLargeNativeAd", &adInitialize::hideLargeNativeAd);
}

AV_REGISTER_COMPONENT(adInitialize)
