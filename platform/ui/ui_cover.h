#pragma once
// A picture made for one screen shape, on a screen of any other: keeps its
// object's UiRect covering the parent's rectangle (the screen for an object
// with no UiRect above it) at the shape `aspect`, centred on it, so that the
// picture is never stretched; what does not fit is cut off at two opposite
// edges. Set on every frame, so a resized window follows.
//
// Scene file, a 16:9 backdrop:
//   {"class": "UiCover", "fields": {"aspect": 1.7778}} beside its UiRect and Image

#include <string>

#include "platform/core/registry.h"

namespace av {

class UiCover : public Component {
public:
    /// Width over height of the picture; above 0.
    float aspect = 16.0f / 9.0f;

    void on_frame() override;
    std::string check_fields() const override;

    static void bind(Binder<UiCover>& b);
};

}  // namespace av
