#pragma once
// The settings page over the menu's settings panel or the pause dialog:
// opened from either, it hides the one it came from and shows it again on
// its way back. It sits on an object that stays active; `page` is the child
// shown and hidden, `keys` the page of key bindings opened from it.
//
// While it shows, the back key is its own: it stops a wait for a new key,
// leaves the keys for the settings, and the settings for what they were
// opened from. The level controller leaves the key alone meanwhile
// (`open_page`), so that the back key never resumes a flight under the page.

#include <string>

#include "platform/core/ref.h"
#include "platform/core/registry.h"

class SettingsPage : public av::Component {
public:
    /// The page on screen; null while none is.
    static inline av::Ref<SettingsPage> open_page;

    av::Ref<av::SceneObject> page;
    av::Ref<av::SceneObject> keys;

    /// Hides the object at `from` (a scene path) and shows this page.
    void open(const std::string& from);
    /// Hides this page and shows what it was opened from.
    void close();
    /// From the settings to the key bindings and back.
    void open_keys();
    void close_keys();

    void on_after_frame() override;
    void on_deactivated() override;

    static void bind(av::Binder<SettingsPage>& b);

private:
    void show(av::SceneObject* shown, av::SceneObject* hidden);
    av::Ref<av::SceneObject> from_;
};
