#pragma once
// The main page's shortcut for a new player: one press from the menu to the
// first level, through the same entry and loading as level selection. Shown
// only until a level has been completed ("level_Unlocked" still 1); decided
// when the menu loads, since levels unlock only in a level.

#include "platform/core/registry.h"

class FirstFlightOffer : public av::Component {
public:
    void on_first_frame() override;

    static void bind(av::Binder<FirstFlightOffer>& b);
};
