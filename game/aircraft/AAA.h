#pragma once
// The start component of the first scene: loads build index 1 three seconds
// after its first frame.

#include "platform/core/registry.h"

class AAA : public av::Component {
public:
    void on_first_frame() override;
    /// Loads the scene with build index 1.
    void Up();

    static void bind(av::Binder<AAA>& b);
};
