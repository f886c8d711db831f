#pragma once
// The ad networks of a run, a World service (World::ads): AdMob, the Audience
// Network and the engine vendor's video-ad network, and the queue on which
// their events reach the main loop.

#include "platform/ads/admob.h"
#include "platform/ads/audience_network.h"
#include "platform/ads/main_loop_queue.h"
#include "platform/ads/video_ads.h"

namespace av {

class AdNetworks {
public:
    virtual ~AdNetworks() = default;

    virtual AdMob& admob() = 0;
    virtual AudienceNetwork& audience_network() = 0;
    virtual VideoAdNetwork& video_ads() = 0;

    /// Where event handlers hand their work to the main loop.
    MainLoopQueue& main_loop() { return main_loop_; }

    /// Once per frame, on the main loop (ad_polling.h): lets the networks raise
    /// what is due by `now_seconds` of unscaled run time (loads finish while
    /// the game is paused), then runs the work handed to the main loop.
    void poll(double now_seconds) {
        advance_networks(now_seconds);
        main_loop_.drain();
    }

protected:
    virtual void advance_networks(double now_seconds) = 0;

private:
    MainLoopQueue main_loop_;
};

}  // namespace av
