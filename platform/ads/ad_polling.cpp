/*
 * Passes the world's unscaled time to its ad networks' poll before each frame, through one shared
 * stateless system.
 */
#include "platform/ads/ad_polling.h"

#include "platform/ads/ad_networks.h"

namespace av {
namespace {

class AdPolling final : public WorldSystem {
public:
    void before_frame(World& world) override { world.ads().poll(world.unscaled_time()); }
};

}  // namespace

WorldSystem& ad_polling() {
    static AdPolling system;
    return system;
}

}  // namespace av
