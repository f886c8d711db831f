#pragma once
// Keeps information out from under the top banner: while ads are on
// ("AdStatus" is "true") and the ad facade holds a top banner (the standard
// or the adaptive one, both anchored at the top edge), the listed elements
// sit `top` reference pixels lower; otherwise where the scene puts them.
// Checked every frame, so the elements follow when ads go on or off.
//
// Scene file: {"class": "BannerSafeArea", "fields": {"top": 90,
//              "elements": ["Canvas/StorePanel/Title", "Canvas/StorePanel/Cash"]}}
// Each element needs a UiRect; an element without one is left where it is.

#include <vector>

#include "platform/core/registry.h"

class BannerSafeArea : public av::Component {
public:
    /// The tallest top banner, in reference pixels (the adaptive banner is 50 to 90).
    float top = 90.0f;
    std::vector<av::Ref<av::SceneObject>> elements;

    void on_activated() override;
    void on_frame() override;

    static void bind(av::Binder<BannerSafeArea>& b);

private:
    /// Moves the elements by the difference between `shift` and the shift applied so far.
    void apply(float shift);
    float applied_ = 0.0f;
};

/// Whether a banner may show at the top of the screen now.
bool top_banner_possible(av::World& world);
