#pragma once
// A line chart on a UI rectangle: series of values drawn as lines across the
// rectangle's width, and upright marks at points along it (events). The data
// is the game's to set in code; the scene gives the look. Drawn by the
// renderer in window mode over the object's Image, if it has one.
//
// Scene file: {"class": "LineChart", "fields": {"line_width": 2.5, "margin": [8, 6]}}

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/registry.h"

namespace av {

class LineChart : public Component {
public:
    struct Series {
        glm::vec4 color{1.0f};     // RGBA in 0..1
        std::vector<float> values;  // 0 at the bottom, 1 at the top; evenly spread, first at the left edge, last at the right
    };
    struct Mark {
        float at = 0.0f;           // 0 left .. 1 right
        glm::vec4 color{1.0f};
    };

    /// Lines' width, reference pixels (scaled with the UI).
    float line_width = 2.0f;
    /// Marks' width, reference pixels.
    float mark_width = 2.0f;
    /// Space kept free inside the rectangle, reference pixels, per side (x, y).
    glm::vec2 margin{6.0f, 6.0f};

    std::vector<Series> series;
    std::vector<Mark> marks;

    static void bind(Binder<LineChart>& b);
};

}  // namespace av
