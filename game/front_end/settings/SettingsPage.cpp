/*
 * Switches the screen between the object the settings were opened from, the settings page and the
 * key page. The changes go through show(), which hides one object, shows the other and plays the
 * click. open() also remembers the origin in from_ and claims the shared open_page; close() uses
 * the first to go back and gives up the second.
 */
#include "game/front_end/settings/SettingsPage.h"

#include "game/front_end/settings/KeysPage.h"
#include "game/sound/PlaySound.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"

namespace {

bool shows(const av::Ref<av::SceneObject>& o) { return o && o->active_in_hierarchy(); }

}  // namespace

void SettingsPage::show(av::SceneObject* shown, av::SceneObject* hidden) {
    if (hidden) hidden->set_active(false);
    if (shown) shown->set_active(true);
    if (PlaySound::instance) PlaySound::instance->PlayButtonSound();
}

void SettingsPage::open(const std::string& from) {
    av::SceneObject* behind = world().find(from);
    // A wrong path is only logged: the page still opens, from_ stays empty, and close() then hides
    // the page with nothing to show in its place.
    if (!behind) av::log().write("SETTINGS: the settings page was opened from \"" + from + "\", which is no live object");
    from_.reset(behind);
    if (keys) keys->set_active(false);
    show(page.get(), behind);
    open_page.reset(this);
}

void SettingsPage::close() {
    if (keys) keys->set_active(false);
    show(from_.get(), page.get());
    from_.reset();
    // Released only if this page holds it, so that another page's claim survives.
    if (open_page.get() == this) open_page.reset();
}

void SettingsPage::open_keys() { show(keys.get(), page.get()); }
void SettingsPage::close_keys() { show(page.get(), keys.get()); }

// After every component's frame: the level controller, which leaves the back
// key alone while a page is open, must still find this one open in the frame
// of the press, or it would resume the flight.
void SettingsPage::on_after_frame() {
    if (!world().input().back_pressed() || open_page.get() != this) return;
    if (shows(keys)) {
        KeysPage* waiting = keys->get_component<KeysPage>();
        if (waiting && waiting->waiting()) {
            waiting->cancel();
        } else {
            close_keys();
        }
    } else if (shows(page)) {
        close();
    }
}

void SettingsPage::on_deactivated() {
    // Covers a page switched off without close(); a claim left behind would keep
    // Game_Manager::on_frame() ignoring the back key.
    if (open_page.get() == this) open_page.reset();
}

void SettingsPage::bind(av::Binder<SettingsPage>& b) {
    b.shared("open_page", &SettingsPage::open_page);
    b.field("page", &SettingsPage::page);
    b.field("keys", &SettingsPage::keys);
    b.method("open", &SettingsPage::open);
    b.method("close", &SettingsPage::close);
    b.method("open_keys", &SettingsPage::open_keys);
    b.method("close_keys", &SettingsPage::close_keys);
}

AV_REGISTER_COMPONENT(SettingsPage)
