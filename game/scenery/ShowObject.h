#pragma once
// Lets a control open or close a panel: `show` and `hide` switch `target` on
// and off (the scenes bind them to buttons).

#include "platform/core/registry.h"

class ShowObject : public av::Component {
public:
    av::Ref<av::SceneObject> target;

    void show();
    void hide();

    static void bind(av::Binder<ShowObject>& b);
};
