#include "platform/ads/simulated_network.h"

#include <algorithm>

namespace av {
namespace {

// Frame times add up in floating point: work due within this of the clock is due.
constexpr double kDueTolerance = 1e-6;

}  // namespace

SimulatedNetwork::~SimulatedNetwork() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_worker_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void SimulatedNetwork::after(double delay_seconds, std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    scheduled_.emplace(std::pair{now_ + std::max(0.0, delay_seconds), next_serial_++}, std::move(work));
#ifndef __EMSCRIPTEN__
    if (!worker_.joinable()) worker_ = std::thread(&SimulatedNetwork::run_worker, this);
#endif
}

void SimulatedNetwork::advance_to(double now_seconds) {
    std::unique_lock lock(mutex_);
    now_ = std::max(now_, now_seconds);
    if (!has_due_work()) return;
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the due work runs here, on the main loop.
    run_due_work(lock);
#else
    working_ = true;
    wake_worker_.notify_one();
    worker_done_.wait(lock, [this] { return !working_; });
#endif
}

bool SimulatedNetwork::has_due_work() const {
    return !scheduled_.empty() && scheduled_.begin()->first.first <= now_ + kDueTolerance;
}

void SimulatedNetwork::run_due_work(std::unique_lock<std::mutex>& lock) {
    while (has_due_work()) {
        auto node = scheduled_.extract(scheduled_.begin());
        lock.unlock();
        node.mapped()();
        lock.lock();
    }
}

void SimulatedNetwork::run_worker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_worker_.wait(lock, [this] { return working_ || stopping_; });
        if (stopping_) return;
        run_due_work(lock);
        working_ = false;
        worker_done_.notify_all();
    }
}

}  // namespace av
