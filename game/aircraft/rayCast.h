#pragma once
// The water probe: every 0.5 s a ray straight down from the aircraft tells
// whether the nearest surface below is water.

#include <glm/vec3.hpp>

#include "platform/core/registry.h"

class rayCast : public av::Component {
public:
    static inline bool isWater = false;
    glm::vec3 myPos{0.0f};
    av::Ref<av::SceneObject> rayEmiter;

    void on_first_frame() override;
    void raycaster();

    static void bind(av::Binder<rayCast>& b);
};
