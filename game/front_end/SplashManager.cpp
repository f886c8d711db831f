#include "game/front_end/SplashManager.h"

#include "platform/core/world.h"

namespace {

constexpr float kFillPerSecond = 0.125f;
constexpr float kLoadFill = 0.98f;

}  // namespace

void SplashManager::on_first_frame() { world().keep_on_scene_load(object()); }

void SplashManager::on_frame() {
    if (circularSilder && circularSilder->enabled()) {
        loadingTime += world().dt();
        tempLoadingTime = loadingTime * kFillPerSecond;
        circularSilder->set_fill(tempLoadingTime);
    }
    // The menu is requested the first time the fill reaches the window, even
    // when a long frame carried it past 1 at once.
    if (circularSilder && circularSilder->fill() >= kLoadFill && !menu_requested_) {
        menu_requested_ = true;
        load_level();
    }
}

void SplashManager::load_level() { world().scenes().load("Menu"); }

void SplashManager::bind(av::Binder<SplashManager>& b) {
    b.field("circularSilder", &SplashManager::circularSilder);
    b.method("load_level", &SplashManager::load_level);
}

AV_REGISTER_COMPONENT(SplashManager)
