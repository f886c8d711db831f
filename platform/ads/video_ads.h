#pragma once
// The engine vendor's video-ad network, with its default placement only:
// initialise once with a game identifier, ask whether an ad is ready, show it
// and learn how the view ended. The result arrives on the network's own thread.

#include <functional>

#include "platform/ads/ad_sdk.h"

namespace av {

/// How a shown video ended.
enum class VideoAdResult { Failed, Skipped, Finished };

/// "Failed", "Skipped" or "Finished".
const char* to_string(VideoAdResult result);

class VideoAdNetwork {
public:
    virtual ~VideoAdNetwork() = default;
    virtual bool is_initialized() const = 0;
    /// Starts the network for a game; it then fetches an ad by itself. An
    /// unset or empty game identifier leaves it uninitialised.
    virtual void initialize(const AdUnitId& game_id, bool test_mode) = 0;
    /// An ad of the default placement can be shown now.
    virtual bool is_ready() const = 0;
    /// Shows the default placement's ad; `on_result` (may be empty) learns how
    /// it ended. Shown when not ready, it fails at once. After a view the
    /// network fetches the next ad by itself.
    virtual void show(std::function<void(VideoAdResult)> on_result) = 0;
};

}  // namespace av
