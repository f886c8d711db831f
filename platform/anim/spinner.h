#pragma once
// Turns its object steadily about one of its own axes on game time: a
// turntable, a display model, a slow beacon. Stops while the time scale is 0
// or the object is inactive.
//
// Scene file: {"class": "Spinner", "fields": {"degrees_per_second": 20, "axis": [0, 1, 0]}}

#include <glm/vec3.hpp>

#include "platform/core/registry.h"

namespace av {

class Spinner : public Component {
public:
    /// Turning rate; negative turns the other way.
    float degrees_per_second = 20.0f;
    /// In the object's own axes; need not be unit length (zero: no turn).
    glm::vec3 axis{0.0f, 1.0f, 0.0f};

    void on_frame() override;

    static void bind(Binder<Spinner>& b);
};

}  // namespace av
