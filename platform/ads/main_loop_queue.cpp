/*
 * Collects work under a lock and swaps the list out before running it, so running work can post
 * without deadlocking.
 */
#include "platform/ads/main_loop_queue.h"

namespace av {

void MainLoopQueue::post(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
}

void MainLoopQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(mutex_);
        batch.swap(posted_);
    }
    for (const auto& work : batch) work();
}

}  // namespace av
