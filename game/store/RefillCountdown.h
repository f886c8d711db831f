#pragma once
// The life-cash dialog's word on the timed refill: how long until the next
// one can be claimed, or that one is ready and how much it brings, so that
// "CLAIM REFILL" never fails silently. Read from the refill anchor the store
// keeps, twice a second.

#include <chrono>
#include <string>

#include "platform/core/registry.h"

class RefillCountdown : public av::Component {
public:
    void on_activated() override;
    void on_deactivated() override;
    void show();

    static void bind(av::Binder<RefillCountdown>& b);
};

/// "Next refill in 4:12", or "A refill of 10000 is ready: claim it".
std::string refill_countdown_text(std::chrono::seconds since_anchor);
