/*
 * Sends the given requests in order through the ads facade.
 */
#include "game/common/ad_requests.h"

#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace game {

void request_ads(av::World& world, std::initializer_list<AdRequest> requests) {
    for (AdRequest request : requests) {
        // Preference and facade are looked up again for each request, so a change made by one
        // applies to the next.
        if (world.prefs().get_string("AdStatus") != "true") continue;
        if (AdsManager* facade = AdsManager::Instance(world)) (facade->*request)();
    }
}

}  // namespace game
