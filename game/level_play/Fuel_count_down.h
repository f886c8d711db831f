#pragma once
// The resume countdown after a declined fuel offer: shows 3, 2, 1 and hides
// itself 2 s of game time after it appeared.

#include "platform/core/registry.h"
#include "platform/ui/label.h"

class Fuel_count_down : public av::Component {
public:
    av::Ref<av::SceneObject> fuel_counter_bg;
    av::Ref<av::Label> count_down_text;
    float count_down_time = 3.0f;

    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<Fuel_count_down>& b);
};
