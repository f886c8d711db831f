#include "game/ads/AdsManager.h"

#include "platform/core/world.h"

AdsManager* AdsManager::Instance(av::World& world) {
    if (!_instance) {
        if (auto* found = world.find_component<AdsManager>()) found->register_as_instance();
    }
    return _instance.get();
}

void AdsManager::register_as_instance() {
    _instance.reset(this);
    world().keep_on_scene_load(object());
}

void AdsManager::on_created() {
    if (!_instance) {
        register_as_instance();
    } else if (_instance.get() != this) {
        world().remove(object());
    }
}

void AdsManager::bind(av::Binder<AdsManager>& b) {
    b.shared("_instance", &AdsManager::_instance);
    b.method("showBanner", &AdsManager::showBanner);
    b.method("hideBanner", &AdsManager::hideBanner);
    b.method("showBigBanner", &AdsManager::showBigBanner);
    b.method("hideBigBanner", &AdsManager::hideBigBanner);
    b.method("showAdaptiveBanner", &AdsManager::showAdaptiveBanner);
    b.method("hideAdaptiveBanner", &AdsManager::hideAdaptiveBanner);
    b.method("ShowInterstitail", &AdsManager::ShowInterstitail);
    b.method("ShowRewardBasedVideo", &AdsManager::ShowRewardBasedVideo);
}

AV_REGISTER_COMPONENT(AdsManager)
