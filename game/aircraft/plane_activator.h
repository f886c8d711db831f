#pragma once
// The per-level activator of the chosen aircraft, with the mission timer.

#include "platform/core/registry.h"

class plane_activator : public av::Component {
public:
    static inline av::Ref<plane_activator> instance;
    static inline bool is_missionTimeOver = false;  // the mission timer ran out
    bool buttonHold = false;                        // the hold control is held

    static void bind(av::Binder<plane_activator>& b);
};
