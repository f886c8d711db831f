#pragma once
// A waiting display that fills a circular progress image over eight seconds
// and then loads the menu. The opening splash and the loading displays that
// lead back to the menu both use it.

#include "platform/core/registry.h"
#include "platform/ui/image.h"

class SplashManager : public av::Component {
public:
    av::Ref<av::Image> circularSilder;

    void on_first_frame() override;
    void on_frame() override;
    void load_level();

    static void bind(av::Binder<SplashManager>& b);

private:
    float loadingTime = 0.0f;
    float tempLoadingTime = 0.0f;
    bool menu_requested_ = false;  // one menu load per display
};
