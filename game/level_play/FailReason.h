#pragma once
// The line of the failed dialog that says why it is showing, and the
// controls that fit that reason: at the low-fuel stop the dialog is a fuel
// offer (title, reason, refuel or decline) and keeps nothing of a failure;
// after a failure it offers no fuel and waits for the crash to play out
// before its content comes in (through the dialog's DialogEntry).
//
// Sits on the dialog's reason label. The reason is read again every frame
// while the dialog shows: a low-fuel stop left unanswered can still end in
// an empty tank and a crash, and the dialog then turns into the failure.

#include <optional>
#include <vector>

#include "game/level_play/DialogEntry.h"
#include "game/level_play/fail_cause.h"
#include "platform/core/registry.h"
#include "platform/ui/label.h"

class FailReason : public av::Component {
public:
    av::Ref<av::Label> title;
    av::Ref<DialogEntry> entry;
    /// Shown only while fuel is offered.
    std::vector<av::Ref<av::SceneObject>> fuel_offer;
    /// Shown only after a failure (leave, restart, the life-cash bonus).
    std::vector<av::Ref<av::SceneObject>> leave_controls;

    void on_activated() override;
    void on_frame() override;
    void on_deactivated() override;

    static void bind(av::Binder<FailReason>& b);

private:
    void show_current_reason();

    std::optional<game::FailCause> shown_;
};
