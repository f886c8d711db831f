#pragma once
// Hands work from an SDK's thread to the main loop. Any thread posts; the
// main loop drains once per frame (AdNetworks::poll, from the ad_polling system) and
// runs the work there, in the order it was posted.
//
// The events of handlers made with on_main_loop are named ("admob.rewarded.rewarded")
// and carry their arguments as text, so that a flight recording can keep
// which of them reached the game in each frame (take_delivered) and a replay
// can deliver those at the same frames instead of what the networks post
// (replay_events).

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ads/ad_event_args.h"
#include "platform/core/ref.h"

namespace av {

/// A named ad event as it reached the main loop.
struct AdEventRecord {
    std::string name;               // "NETWORK.AD.EVENT", e.g. "admob.rewarded.closed"
    std::vector<std::string> args;  // the handler's arguments, as ad_event_args.h writes them

    friend bool operator==(const AdEventRecord&, const AdEventRecord&) = default;
};

class MainLoopQueue {
public:
    /// Runs a recorded event's arguments through its handler; false when they do not decode.
    using Handler = std::function<bool(const std::vector<std::string>&)>;

    /// Safe from any thread.
    void post(std::function<void()> work);
    /// Work of a named event; safe from any thread. While replaying it is dropped.
    void post_event(AdEventRecord event, std::function<void()> work);
    /// Main loop: the handler a replayed event of `name` runs; a later one replaces it.
    void set_handler(const std::string& name, Handler handler);

    /// Runs what was posted before this call, on the calling thread. Work
    /// posted meanwhile waits for the next drain. While replaying, runs the
    /// events given to replay_events instead of the named work posted.
    void drain();

    /// The named events drains ran since the last take, in order.
    std::vector<AdEventRecord> take_delivered();

    /// From now on named work posted is dropped: the events come from a recording.
    void start_replay();
    /// The recorded events the next drain delivers, in order (a handler missing
    /// or arguments that do not decode are logged and skipped).
    void replay_events(std::vector<AdEventRecord> events);

private:
    struct Work {
        std::optional<AdEventRecord> event;
        std::function<void()> run;
    };

    std::mutex mutex_;
    std::vector<Work> posted_;
    bool replaying_ = false;
    // Main loop only.
    std::map<std::string, Handler, std::less<>> handlers_;
    std::vector<AdEventRecord> delivered_;
    std::vector<AdEventRecord> to_replay_;
};

/// An SDK event handler that runs `method` of `target` on the main loop, with
/// copies of the event's arguments, if `target` still exists by then. The
/// event is named `event` in recordings; a replay delivers it by that name.
template <class T, class... A>
std::function<void(A...)> on_main_loop(MainLoopQueue& queue, std::string event, T& target, void (T::*method)(A...)) {
    Ref<T> self(&target);
    queue.set_handler(event, [self, method](const std::vector<std::string>& args) {
        if (args.size() != sizeof...(A)) return false;
        std::tuple<std::decay_t<A>...> values;
        const bool decoded = std::apply(
            [&args](auto&... v) {
                std::size_t i = 0;
                return (decode_ad_event_arg(args[i++], v) && ...);
            },
            values);
        if (!decoded) return false;
        if (T* t = self.get()) std::apply([t, method](auto&... v) { (t->*method)(v...); }, values);
        return true;
    });
    return [&queue, event = std::move(event), self, method](A... args) {
        AdEventRecord record{event, {encode_ad_event_arg(args)...}};
        queue.post_event(std::move(record), [self, method, ... copies = std::decay_t<A>(args)] {
            if (T* t = self.get()) (t->*method)(copies...);
        });
    };
}

}  // namespace av
