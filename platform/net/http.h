#pragma once
// Text downloads by plain GET. A download is started on the main loop, runs
// elsewhere, and is finished (done() true) on the main loop; a timed routine
// awaits it with `co_await wait_until([d] { return d->done(); })`, where `d`
// is a raw pointer to a Download the routine keeps alive (see routine.h).

#include <map>
#include <memory>
#include <string>

namespace av {

struct Download {
    std::string url;
    bool finished = false;
    bool ok = false;     // finished with a 2xx status
    int status = 0;      // HTTP status, 0 when no reply came
    std::string body;
    std::string error;   // why it failed, for the log

    bool done() const { return finished; }
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::shared_ptr<Download> get(const std::string& url) = 0;
    /// Finishes downloads whose replies have arrived (called on the main loop once per frame).
    virtual void poll() {}
};

/// A client with no network: every download fails at once.
class OfflineHttpClient final : public HttpClient {
public:
    std::shared_ptr<Download> get(const std::string& url) override;
};

/// Canned replies for tests and scenarios, matched by the whole URL or by a
/// suffix of it (a path); a download with no canned reply fails at once.
class CannedHttpClient final : public HttpClient {
public:
    struct Reply {
        bool fail = false;  // no reply at all (a network failure)
        int status = 200;
        std::string body;
    };
    void add(std::string url_or_suffix, Reply reply) { replies_[std::move(url_or_suffix)] = std::move(reply); }
    std::shared_ptr<Download> get(const std::string& url) override;

private:
    std::map<std::string, Reply> replies_;
};

}  // namespace av
