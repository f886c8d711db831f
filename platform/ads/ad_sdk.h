#pragma once
// What the ad SDK interfaces share: identifiers that may still be unset,
// events the SDKs raise on their own threads, and the screen orientation the
// banners are sized and placed for.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/input/input.h"

namespace av {

/// An ad unit, placement or game identifier as the downloaded ad configuration
/// supplies it; unset (null) until the configuration has arrived. An SDK given
/// an unset or empty identifier fails the request.
using AdUnitId = std::optional<std::string>;

/// Unset reads and writes as JSON null.
template <>
struct FieldCodec<AdUnitId> {
    static const char* type_name() { return "ad unit id"; }
    static nlohmann::json to_json(const AdUnitId& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); }
    static std::string from_json(const nlohmann::json& j, AdUnitId& out, const RefResolver&) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return detail::expected("a string or null", j);
        out = j.get<std::string>();
        return {};
    }
    static RefTarget target(const AdUnitId&, int) { return {}; }
};

/// True when the identifier is set to something an SDK can request.
inline bool is_usable(const AdUnitId& id) { return id && !id->empty(); }

/// The handlers of one SDK event. Handlers are added on the main loop; the SDK
/// raises the event on a thread of its own, so a handler that touches game
/// state must hand its work to the main loop first (see main_loop_queue.h).
/// Adding a handler twice makes it run twice, as with the SDKs' own events.
template <class... A>
class AdEvent {
public:
    void subscribe(std::function<void(A...)> handler) {
        const std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }

    /// Calls every handler in the order they were added.
    void raise(A... args) const {
        std::vector<std::function<void(A...)>> handlers;
        {
            const std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (const auto& h : handlers) h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void(A...)>> handlers_;
};

/// Unknown until something has looked at the screen.
enum class ScreenOrientation { Unknown, Portrait, Landscape };

/// A screen wider than high is landscape; any other, portrait.
inline ScreenOrientation orientation_of(const Screen& screen) {
    return screen.width > screen.height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

}  // namespace av
