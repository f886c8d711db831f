/*
 * Supplies two clients that answer without a network: get() hands back a Download that is already
 * finished, so a caller waiting on done() goes on at once and poll() has nothing to do. Refusals
 * share one helper, which leaves ok false and status 0.
 */
#include "platform/net/http.h"

namespace av {
namespace {

std::shared_ptr<Download> failed(const std::string& url, std::string why) {
    auto d = std::make_shared<Download>();
    d->url = url;
    d->finished = true;
    d->error = std::move(why);
    return d;
}

bool ends_with(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::shared_ptr<Download> OfflineHttpClient::get(const std::string& url) {
    return failed(url, "no network in this run");
}

std::shared_ptr<Download> CannedHttpClient::get(const std::string& url) {
    const Reply* reply = nullptr;
    if (const auto it = replies_.find(url); it != replies_.end()) {
        reply = &it->second;
    } else {
        std::size_t best = 0;
        for (const auto& [key, r] : replies_) {
            if (key.size() > best && ends_with(url, key)) {
                best = key.size();
                reply = &r;
            }
        }
    }
    if (!reply) return failed(url, "no canned reply");
    if (reply->fail) return failed(url, "canned failure");
    auto d = std::make_shared<Download>();
    d->url = url;
    d->finished = true;
    d->status = reply->status;
    d->ok = reply->status >= 200 && reply->status < 300;
    d->body = reply->body;
    if (!d->ok) d->error = "HTTP status " + std::to_string(reply->status);
    return d;
}

}  // namespace av
