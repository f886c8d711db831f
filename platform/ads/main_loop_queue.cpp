/*
 * Collects work under a mutex and runs it on the draining thread, noting the named events it
 * delivers. During a replay, named posts are dropped and drain passes recorded events to the
 * handlers stored by name, after the unnamed work. Only posted_ and replaying_ are locked; the
 * rest belongs to the main loop.
 */
#include "platform/ads/main_loop_queue.h"

#include "platform/log/log.h"

namespace av {

void MainLoopQueue::post(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    posted_.push_back({std::nullopt, std::move(work)});
}

void MainLoopQueue::post_event(AdEventRecord event, std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    // Checked under the lock that start_replay takes, so no named event can slip in after its
    // purge.
    if (replaying_) return;
    posted_.push_back({std::move(event), std::move(work)});
}

void MainLoopQueue::set_handler(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

void MainLoopQueue::drain() {
    std::vector<Work> batch;
    {
        const std::lock_guard lock(mutex_);
        // Swapped out so that the work runs with the mutex free; a callback that posts would
        // otherwise deadlock.
        batch.swap(posted_);
    }
    for (Work& work : batch) {
        if (work.event) delivered_.push_back(std::move(*work.event));
        work.run();
    }
    for (AdEventRecord& event : std::exchange(to_replay_, {})) {
        const auto handler = handlers_.find(event.name);
        if (handler == handlers_.end()) {
            log().write("ADS: the recorded event " + event.name + " has no handler in this run; not delivered");
        } else if (!handler->second(event.args)) {
            log().write("ADS: the recorded event " + event.name + " has arguments its handler does not take; not delivered");
        } else {
            delivered_.push_back(std::move(event));
        }
    }
}

std::vector<AdEventRecord> MainLoopQueue::take_delivered() { return std::exchange(delivered_, {}); }

void MainLoopQueue::start_replay() {
    const std::lock_guard lock(mutex_);
    replaying_ = true;
    std::erase_if(posted_, [](const Work& w) { return w.event.has_value(); });
    to_replay_.clear();
    delivered_.clear();
}

void MainLoopQueue::replay_events(std::vector<AdEventRecord> events) { to_replay_ = std::move(events); }

}  // namespace av
