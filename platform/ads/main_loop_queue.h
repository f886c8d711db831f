#pragma once
// Hands work from an SDK's thread to the main loop. Any thread posts; the
// main loop drains once per frame (AdNetworks::poll, from the ad_polling system) and
// runs the work there, in the order it was posted.

#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/ref.h"

namespace av {

class MainLoopQueue {
public:
    /// Safe from any thread.
    void post(std::function<void()> work);
    /// Runs what was posted before this call, on the calling thread. Work
    /// posted meanwhile waits for the next drain.
    void drain();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

/// An SDK event handler that runs `method` of `target` on the main loop, with
/// copies of the event's arguments, if `target` still exists by then.
template <class T, class... A>
std::function<void(A...)> on_main_loop(MainLoopQueue& queue, T& target, void (T::*method)(A...)) {
    return [&queue, self = Ref<T>(&target), method](A... args) {
        queue.post([self, method, ... copies = std::decay_t<A>(args)] {
            if (T* t = self.get()) (t->*method)(copies...);
        });
    };
}

}  // namespace av
