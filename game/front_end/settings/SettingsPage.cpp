#include "game/front_end/settings/SettingsPage.h"

#include "game/sound/PlaySound.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

void SettingsPage::open(const std::string& from) {
    av::SceneObject* behind = world().find(from);
    if (!behind) av::log().write("SETTINGS: the settings page was opened from \"" + from + "\", which is no live object");
    from_.reset(behind);
    if (behind) behind->set_active(false);
    if (page) page->set_active(true);
    if (PlaySound::instance) PlaySound::instance->PlayButtonSound();
}

void SettingsPage::close() {
    if (page) page->set_active(false);
    if (av::SceneObject* behind = from_.get()) behind->set_active(true);
    from_.reset();
    if (PlaySound::instance) PlaySound::instance->PlayButtonSound();
}

void SettingsPage::bind(av::Binder<SettingsPage>& b) {
    b.field("page", &SettingsPage::page);
    b.method("open", &SettingsPage::open);
    b.method("close", &SettingsPage::close);
}

AV_REGISTER_COMPONENT(SettingsPage)
