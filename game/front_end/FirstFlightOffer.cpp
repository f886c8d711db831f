/*
 * Switches its own object off on the first frame once the stored unlock level exceeds 1; a missing
 * key counts as 1.
 */
#include "game/front_end/FirstFlightOffer.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

void FirstFlightOffer::on_first_frame() {
    const av::Prefs& prefs = world().prefs();
    const int unlocked = prefs.has_key("level_Unlocked") ? prefs.get_int("level_Unlocked") : 1;
    if (unlocked > 1) object().set_active(false);
}

void FirstFlightOffer::bind(av::Binder<FirstFlightOffer>&) {}

AV_REGISTER_COMPONENT(FirstFlightOffer)
