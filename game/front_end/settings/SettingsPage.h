#pragma once
// The settings page over the menu's settings panel or the pause dialog:
// opened from either, it hides the one it came from and shows it again on
// its way back. It sits on an object that stays active; `page` is the child
// shown and hidden.

#include <string>

#include "platform/core/ref.h"
#include "platform/core/registry.h"

class SettingsPage : public av::Component {
public:
    av::Ref<av::SceneObject> page;

    /// Hides the object at `from` (a scene path) and shows this page.
    void open(const std::string& from);
    /// Hides this page and shows what it was opened from.
    void close();

    static void bind(av::Binder<SettingsPage>& b);

private:
    av::Ref<av::SceneObject> from_;
};
