#pragma once
// Ad requests as the screens make them: only while the preference "AdStatus"
// is exactly "true", and only when a facade exists.

#include <initializer_list>

#include "game/ads/AdsManager.h"

namespace game {

using AdRequest = void (AdsManager::*)();

/// Makes the requests in order, each after checking "AdStatus" and the facade.
void request_ads(av::World& world, std::initializer_list<AdRequest> requests);

}  // namespace game
