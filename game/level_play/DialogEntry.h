#pragma once
// How a dialog comes on screen: the screen behind it dims and its content
// rises into place, optionally after a wait (a failed dialog waits for the
// crash to play out). The dialog object is active from the moment it is
// switched on; only what it draws waits. Until the content has come in it is
// scaled to nothing, so its buttons cannot be pressed by a stray touch.
//
// The dialog object's own Image is the shade over the screen (`shade`, faded
// to `shade_alpha`); its children are the card and its content, moved
// together. Runs on real time, so that a dialog shown at time scale 0 (the
// pause) comes in as well.
//
// Scene file: {"class": "DialogEntry", "fields": {"shade": "FailedDialogue", "delay": 0}}

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/registry.h"
#include "platform/ui/image.h"

class DialogEntry : public av::Component {
public:
    av::Ref<av::Image> shade;
    float shade_alpha = 0.6f;
    /// Seconds from activation until the content starts to come in.
    float delay = 0.0f;
    /// Seconds the content takes to rise into place.
    float duration = 0.25f;
    /// Reference pixels the content rises by.
    float rise = 60.0f;
    /// Comes in by itself when activated; false: a controller calls `enter_after`.
    bool auto_enter = true;

    void on_activated() override;
    void on_frame() override;

    /// Starts the entry again: hidden now, in after `seconds`.
    void enter_after(float seconds);
    /// The content is in place (or has started to come in).
    bool entered() const { return wait_left_ <= 0.0f; }
    /// Closes the dialog (a control's "not now").
    void close();

    static void bind(av::Binder<DialogEntry>& b);

private:
    void pose(float progress);

    float wait_left_ = 0.0f;
    float progress_ = 1.0f;  // 0: hidden, 1: in place
    std::vector<glm::vec3> rest_;  // each child's local position in place
};
