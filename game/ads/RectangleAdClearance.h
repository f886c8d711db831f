#pragma once
// Keeps an element clear of the medium-rectangle ad in the lower-left corner:
// while ads are on ("AdStatus" is "true") and the ad facade holds the
// rectangle, the element on this object moves right just far enough that its
// left edge is `margin` reference pixels past the rectangle's right edge
// wherever its lower edge is below the rectangle's top; otherwise it sits
// where the scene puts it. The rectangle's size is fixed in the ad's own
// density-independent pixels (ad_density) while the UI scales with the
// screen, so whether they meet depends on the screen's shape: on 16:9 and
// the phones' shapes the flight's chart clears it, on a 4:3 tablet it would
// not. Checked every frame.
//
// Scene file: {"class": "RectangleAdClearance", "fields": {"margin": 12}} beside the element's UiRect.

#include <string>

#include "platform/core/registry.h"

class RectangleAdClearance : public av::Component {
public:
    /// Reference pixels between the rectangle and the element.
    float margin = 12.0f;

    void on_activated() override;
    void on_frame() override;
    std::string check_fields() const override;

    static void bind(av::Binder<RectangleAdClearance>& b);

private:
    float applied_ = 0.0f;  // reference pixels moved so far
};

/// Whether the medium rectangle may show in the lower-left corner now.
bool rectangle_ad_possible(av::World& world);
