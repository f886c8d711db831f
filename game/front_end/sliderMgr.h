#pragma once
// The loading display of a scene (on the object named "SliderMgr"): cycles
// three loading pictures every 0.2 s and, on request, shows the display whose
// SplashManager then loads the menu.

#include <vector>

#include "platform/core/registry.h"

class sliderMgr : public av::Component {
public:
    av::Ref<av::SceneObject> loadingSlider;
    static inline int levelIndex = 1;
    std::vector<av::Ref<av::SceneObject>> loading_images;

    void on_first_frame() override;
    void change_images();
    void enableSlider(int levelIndex);

    static void bind(av::Binder<sliderMgr>& b);

private:
    int img_number = 0;
};
