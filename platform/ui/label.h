#pragma once
// A text label: its text and font size. Drawn by the renderer in window mode.

#include <string>

#include "platform/core/registry.h"

namespace av {

class Label : public Component {
public:
    std::string text;
    int font_size = 24;

    static void bind(Binder<Label>& b);
};

}  // namespace av
