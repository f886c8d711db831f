#include "game/ads/adInitialize.h"

#include <array>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/ads/AdsManager.h"
#include "game/common/game_settings.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/net/http.h"

namespace {

constexpr const char* kConfigPath = "/games_admob_ids/quenmarlo/aerovelt.json";
constexpr std::size_t kConfigValues = 10;

// Every piece between double quotes, empty ones too; the text before the first is piece 0.
std::vector<std::string> split_at_quotes(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t quote = text.find('"', start);
        pieces.push_back(text.substr(start, quote == std::string::npos ? std::string::npos : quote - start));
        if (quote == std::string::npos) return pieces;
        start = quote + 1;
    }
}

// The text values of the reply's first ten members, in order; none when the
// reply is not a JSON object whose first ten members all have text values.
std::optional<std::array<std::string, kConfigValues>> config_values(const std::string& reply) {
    const auto doc = nlohmann::ordered_json::parse(reply, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object() || doc.size() < kConfigValues) return std::nullopt;
    std::array<std::string, kConfigValues> values;
    std::size_t i = 0;
    for (const auto& member : doc.items()) {
        if (i == kConfigValues) break;
        if (!member.value().is_string()) return std::nullopt;
        values[i++] = member.value().get<std::string>();
    }
    return values;
}

std::string text_of(const av::AdUnitId& id) { return id.value_or(""); }

}  // namespace

std::string adInitialize::config_url(const std::string& endpoint) {
    const bool trailing_slash = !endpoint.empty() && endpoint.back() == '/';
    return (trailing_slash ? endpoint.substr(0, endpoint.size() - 1) : endpoint) + kConfigPath;
}

void adInitialize::on_first_frame() { start_routine(start_up()); }

av::Routine adInitialize::start_up() {
    world().set_time_scale(1.0f);
    if (!initializeOnce) co_return;  // this run's identifiers are handed over already

    const std::shared_ptr<av::Download> reply = world().http().get(config_url(game::game_settings().ad_config_endpoint));
    // g++ 12 destroys a lambda temporary in a co_await expression twice, so the
    // condition captures only a plain pointer; `reply` keeps the download alive.
    const av::Download* download = reply.get();
    co_await av::wait_until([download] { return download->done(); });

    av::log().write(reply->body);
    items = split_at_quotes(reply->body);
    if (!reply->ok) co_return;
    const auto values = config_values(reply->body);
    if (!values) co_return;

    BannerId = (*values)[1];
    BannerBigId = (*values)[2];
    BannerAdaptiveId = (*values)[3];
    InterstitialId = (*values)[4];
    admobRewardedVideo = (*values)[5];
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

void adInitialize::showSmallNativeAd() {}
void adInitialize::showmediumNativeAd() {}
void adInitialize::showlargeNativeAd() {}
void adInitialize::hideSmallNativeAd() {}
void adInitialize::hideMediumNativeAd() {}

void adInitialize::hideLargeNativeAd() { av::log().write("hide large native ad"); }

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
