// HTTP GET through the browser's fetch (emscripten_fetch). The browser runs
// the transfer; its reply arrives on the main thread between frames and is
// handed to its Download in poll(), as on the desktop. A server on another
// origin must send CORS headers (Access-Control-Allow-Origin) or the browser
// withholds the reply, which then fails like a network error.

#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/network_http_client.h"

namespace av {
namespace {

class BrowserHttpClient final : public HttpClient {
public:
    explicit BrowserHttpClient(HttpLimits limits) : limits_(limits) {}

    /// Aborts what is still running; its callbacks then find no client.
    ~BrowserHttpClient() override {
        for (auto& [fetch, job] : running_) {
            fetch->userData = nullptr;
            emscripten_fetch_close(fetch);
        }
    }

    std::shared_ptr<Download> get(const std::string& url) override {
        auto download = std::make_shared<Download>();
        download->url = url;
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(limits_.timeout_seconds * 1000.0);
        attr.userData = this;
        attr.onsuccess = &BrowserHttpClient::on_done;
        attr.onerror = &BrowserHttpClient::on_done;
        if (emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str())) {
            running_[fetch] = download;
        } else {
            download->error = "cannot start a download";
            finished_.push_back(download);
        }
        return download;
    }

    void poll() override {
        std::vector<std::shared_ptr<Download>> done;
        done.swap(finished_);
        for (const auto& d : done) d->finished = true;
    }

private:
    static void on_done(emscripten_fetch_t* fetch) {
        if (auto* self = static_cast<BrowserHttpClient*>(fetch->userData)) self->finish(fetch);
        emscripten_fetch_close(fetch);
    }

    void finish(emscripten_fetch_t* fetch) {
        const auto found = running_.find(fetch);
        if (found == running_.end()) return;
        Download& d = *found->second;
        d.status = fetch->status;
        const auto bytes = static_cast<std::size_t>(fetch->numBytes);
        if (d.status == 0) {
            // No reply: the network, the time-out, or a reply the browser withheld (CORS).
            d.error = fetch->statusText[0] ? fetch->statusText : "no reply (network error, time-out or no CORS headers)";
        } else if (bytes > limits_.max_body_bytes) {
            d.error = "the reply is larger than " + std::to_string(limits_.max_body_bytes / 1024) + " KiB";
        } else {
            d.body.assign(fetch->data, bytes);
            if (d.status >= 200 && d.status < 300) {
                d.ok = true;
            } else {
                d.error = "HTTP status " + std::to_string(d.status);
            }
        }
        finished_.push_back(found->second);
        running_.erase(found);
    }

    const HttpLimits limits_;
    std::unordered_map<emscripten_fetch_t*, std::shared_ptr<Download>> running_;
    std::vector<std::shared_ptr<Download>> finished_;
};

}  // namespace

std::unique_ptr<HttpClient> make_network_http_client(HttpLimits limits) {
    return std::make_unique<BrowserHttpClient>(limits);
}

}  // namespace av
