#pragma once
// The direction indicator: every frame it turns about its z axis by the angle
// between the aircraft's position (as a direction from the world origin) and
// each route target's forward direction; the last target decides.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/registry.h"

class indictorDir : public av::Component {
public:
    std::vector<av::Ref<av::SceneObject>> targets;  // route targets; their forward directions are used
    av::Ref<av::SceneObject> player_obj;            // the aircraft
    glm::vec3 player{0.0f};                         // the aircraft's last world position
    float angleVal = 0.0f;                          // the last angle, degrees

    void on_frame() override;

    static void bind(av::Binder<indictorDir>& b);
};
