#pragma once
// The worker thread of one simulated ad network. Work is scheduled on the
// network's clock, which the main loop moves forward once per frame; the
// worker runs what has come due and the main loop waits for it before the
// frame goes on. So events really arrive on another thread, as with a real
// SDK, yet a headless run stays repeatable frame for frame. The browser build
// has no threads; there the main loop runs the due work itself.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace av {

class SimulatedNetwork {
public:
    SimulatedNetwork() = default;
    SimulatedNetwork(const SimulatedNetwork&) = delete;
    SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;
    /// Drops what is still scheduled and joins the worker.
    ~SimulatedNetwork();

    /// Runs `work` on the worker once the clock has moved `delay_seconds` past
    /// its current time (0: at the next advance). Work due at the same time
    /// runs in the order it was scheduled. Safe from any thread.
    void after(double delay_seconds, std::function<void()> work);
    /// Moves the clock to `now_seconds` (never back) and waits while the
    /// worker runs everything due by then, including work that comes due
    /// meanwhile. The worker thread starts with the first work scheduled.
    void advance_to(double now_seconds);

private:
    bool has_due_work() const;  // with mutex_ held
    void run_due_work(std::unique_lock<std::mutex>& lock);  // with `lock` on mutex_, which it lets go around each piece
    void run_worker();

    std::mutex mutex_;
    std::condition_variable wake_worker_;
    std::condition_variable worker_done_;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> scheduled_;
    std::uint64_t next_serial_ = 0;
    double now_ = 0.0;
    bool working_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace av
