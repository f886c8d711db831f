/*
 * Passes each frame's start to the HTTP client of the given world, through one shared stateless
 * object.
 */
#include "platform/net/download_polling.h"

#include "platform/net/http.h"

namespace av {
namespace {

class DownloadPolling final : public WorldSystem {
public:
    void before_frame(World& world) override { world.http().poll(); }
};

}  // namespace

WorldSystem& download_polling() {
    static DownloadPolling system;
    return system;
}

}  // namespace av
