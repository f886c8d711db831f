#pragma once
// HTTPS GET on libcurl. Each download runs on a worker thread; its result is
// handed to its Download object on the main loop by poll(), so the game never
// blocks on the network and never shares a Download between threads.
// TLS peer and host verification stay on; a time-out and a cap on the reply's
// size end a slow or oversized download as a failure.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/http.h"

namespace av {

class CurlHttpClient final : public HttpClient {
public:
    struct Limits {
        double timeout_seconds = 10.0;          // whole transfer
        std::size_t max_body_bytes = 64 * 1024;  // larger replies fail
    };

    explicit CurlHttpClient(Limits limits);
    /// Aborts what is still running and joins the worker.
    ~CurlHttpClient() override;

    std::shared_ptr<Download> get(const std::string& url) override;
    void poll() override;

private:
    struct Job {
        std::shared_ptr<Download> download;  // touched on the main thread only
        std::string url;
        // Filled by the worker:
        bool ok = false;
        int status = 0;
        std::string body;
        std::string error;
    };

    void run_worker();
    void fetch(Job& job) const;

    const Limits limits_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queued_;
    std::vector<std::shared_ptr<Job>> finished_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace av
