#pragma once
// The gear button's caption while the gear is down ("GEAR DOWN"); the
// button's own "GEAR UP" notice covers the other state.

#include <string>

#include "platform/core/registry.h"

class GearCaption : public av::Component {
public:
    std::string down_text = "GEAR DOWN";

    void on_frame() override;

    static void bind(av::Binder<GearCaption>& b);
};
