#pragma once
// The store's not-enough-cash alert held in view long enough to read. The
// store shows its alert for half a second; this notice, drawn in the same
// place and look, carries the alert's own text on for `hold` seconds from the
// alert's appearance and fades out over the last `fade` of them. A new alert
// starts it again. The alert itself is switched by the store alone.
//
// Scene file: {"class": "CashNotice", "fields": {"alert": "Canvas/StorePanel/AlertCash",
//              "alert_text": "Canvas/StorePanel/AlertCash/Text", "card": "Canvas/StorePanel/CashNotice/Card",
//              "text": "Canvas/StorePanel/CashNotice/Card/Text", "hold": 2.5, "fade": 0.5}}

#include <string>

#include "platform/core/registry.h"
#include "platform/ui/label.h"

class CashNotice : public av::Component {
public:
    av::Ref<av::SceneObject> alert;
    av::Ref<av::Label> alert_text;
    /// The notice's face (an Image) and its label (with a TextStyle).
    av::Ref<av::SceneObject> card;
    av::Ref<av::Label> text;
    /// Seconds from the alert's appearance until the notice is gone.
    float hold = 2.5f;
    /// Seconds of fading at the end of `hold`.
    float fade = 0.5f;

    void on_activated() override;
    void on_frame() override;
    std::string check_fields() const override;

    /// The notice's opacity `elapsed` seconds after the alert appeared: 1, then down to 0 over the last `fade`.
    static float opacity(float elapsed, float hold, float fade);

    static void bind(av::Binder<CashNotice>& b);

private:
    void show(bool visible, float alpha);

    float elapsed_ = -1.0f;  // since the alert appeared; below 0 while no notice is held
    bool alert_was_up_ = false;
};
