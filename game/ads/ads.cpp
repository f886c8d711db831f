/*
 * Passes each button press on to one of two ad controllers and keeps no state of its own. The
 * audience-network methods read the class-wide `FacebookAdsManager::_instance`, while the others
 * ask `AdsManager::Instance` for a controller through this component's world on each press. When
 * either yields a null pointer, the press does nothing.
 */
#include "game/ads/ads.h"

#include "game/ads/AdsManager.h"
#include "game/ads/FacebookAdsManager.h"

void ads::ShowFacebookBanner() {
    // This button goes through ChangePosition, unlike the other two audience-network buttons,
    // which call a show method.
    if (FacebookAdsManager* c = FacebookAdsManager::_instance.get()) c->ChangePosition();
}

void ads::ShowinterstitialFacebook() {
    if (FacebookAdsManager* c = FacebookAdsManager::_instance.get()) c->ShowFacebookInterstitial();
}

void ads::ShowRewardedFacebook() {
    if (FacebookAdsManager* c = FacebookAdsManager::_instance.get()) c->ShowFacebookRewardedVideo();
}

void ads::ShowadmobBanner() {
    if (AdsManager* f = AdsManager::Instance(world())) f->showBanner();
}

void ads::ShowadmobadaptiveBanner() {
    if (AdsManager* f = AdsManager::Instance(world())) f->showAdaptiveBanner();
}

void ads::ShowAdmobBigBanner() {
    if (AdsManager* f = AdsManager::Instance(world())) f->showBigBanner();
}

void ads::Showinterstitial() {
    if (AdsManager* f = AdsManager::Instance(world())) f->ShowInterstitail();
}

void ads::ShowAdmobRewarded() {
    if (AdsManager* f = AdsManager::Instance(world())) f->ShowRewardBasedVideo();
}

void ads::bind(av::Binder<ads>& b) {
    // The bound names repeat the method names letter for letter, mixed capitals included.
    b.method("ShowFacebookBanner", &ads::ShowFacebookBanner);
    b.method("ShowinterstitialFacebook", &ads::ShowinterstitialFacebook);
    b.method("ShowRewardedFacebook", &ads::ShowRewardedFacebook);
    b.method("ShowadmobBanner", &ads::ShowadmobBanner);
    b.method("ShowadmobadaptiveBanner", &ads::ShowadmobadaptiveBanner);
    b.method("ShowAdmobBigBanner", &ads::ShowAdmobBigBanner);
    b.method("Showinterstitial", &ads::Showinterstitial);
    b.method("ShowAdmobRewarded", &ads::ShowAdmobRewarded);
}

AV_REGISTER_COMPONENT(ads)
