#pragma once
// Spins its object by one degree per frame and blinks a title picture every 0.3 s.

#include "platform/core/registry.h"

class rotateloading : public av::Component {
public:
    av::Ref<av::SceneObject> loadingtitle_img;

    void on_first_frame() override;
    void on_frame() override;
    void on();
    void off();

    static void bind(av::Binder<rotateloading>& b);
};
