#pragma once
// A propeller seen as a player sees one: its blades while the aircraft stands
// or taxis slowly, a faint disc once it moves faster than `blur_speed` over
// the ground (a spinning propeller drawn at 60 frames a second would strobe).
// `blades` and `disc` name children of this object.

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/registry.h"

class PropellerBlur : public av::Component {
public:
    std::string blades = "Blades";
    std::string disc = "Disc";
    float blur_speed = 8.0f;  // m/s

    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<PropellerBlur>& b);

private:
    void show(bool blurred);
    glm::vec3 last_position_{0.0f};
};
