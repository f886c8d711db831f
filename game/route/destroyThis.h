#pragma once
// A temporary effect object that removes itself 6 s of game time after its first frame.

#include "platform/core/registry.h"

class destroyThis : public av::Component {
public:
    void on_first_frame() override;

    /// Removes the effect object (timed call).
    void destroyMe();

    static void bind(av::Binder<destroyThis>& b);
};
