#pragma once
// The HUD's altitude: the chosen aircraft's height above sea level, as the
// flight controller measures it, in whole metres ("ALT 120 m").

#include <string>

#include "platform/core/registry.h"

class AltitudeReadout : public av::Component {
public:
    void on_frame() override;

    static void bind(av::Binder<AltitudeReadout>& b);
};

std::string altitude_text(float metres);
