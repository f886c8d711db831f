/*
 * Sends a list of ad calls to the ads facade, one after another.
 */
#include "game/common/ad_requests.h"
#include "game/common/pref_keys.h"

#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace game {

void request_ads(av::World& world, std::initializer_list<AdRequest> requests) {
    for (AdRequest request : requests) {
        // Checked inside the loop, so a change of the preference between two requests already
        // counts for the second.
        if (game::pref::get(world.prefs(), game::pref::AdStatus) != "true") continue;
        if (AdsManager* facade = AdsManager::Instance(world)) (facade->*request)();
    }
}

}  // namespace game
