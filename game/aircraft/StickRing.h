#pragma once
// The ring the stick's handle rests in: kept round the handle's rest
// rectangle (Aircraft_Handle::rest_rect), which the joystick sizes by the
// screen's width, so that on every screen shape the handle rests in the
// ring's middle and travels within it. Sets the UiRect on its own object,
// whose parent must fill the screen (a grouping object with no UiRect does).
//
// Scene file: {"class": "StickRing"} beside the ring's UiRect and Image.

#include "platform/core/registry.h"

class StickRing : public av::Component {
public:
    void on_frame() override;

    static void bind(av::Binder<StickRing>& b);
};
