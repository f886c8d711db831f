/*
 * Downloads over libcurl on one worker thread, one at a time in the order asked. get() queues a
 * Job, the worker fills it in fetch(), and poll() copies the outcome into the caller's Download.
 * mutex_ guards both queues and is not held during a transfer, so a slow server does not block
 * get() or poll().
 */
#include "platform/net/curl_http_client.h"

#include "platform/net/network_http_client.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>

namespace av {
namespace {

struct Transfer {
    std::string* body;
    std::size_t cap;
    bool too_large = false;
    const std::atomic<bool>* stopping;
};

// Counts the bytes that really arrive, so the cap holds even when the server announces no length.
// A reply of exactly cap bytes still passes.
std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body->size() + n > t->cap) {
        t->too_large = true;
        return 0;  // aborts the transfer
    }
    t->body->append(data, n);
    return n;
}

// A non-zero result aborts the transfer, so the destructor need not sit out the time-out.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

// libcurl reads 0 as "no time-out": a positive time-out is at least 1 ms, and
// one beyond a day (or NaN) is held to a day, never converted out of range.
long timeout_milliseconds(double seconds) {
    constexpr double kLongest = 24.0 * 3600.0 * 1000.0;
    const double ms = std::ceil(seconds * 1000.0);
    // Negated because comparisons with NaN are false: ms > kLongest would let NaN through to the
    // cast.
    if (!(ms <= kLongest)) return static_cast<long>(kLongest);
    return ms < 1.0 ? 1L : static_cast<long>(ms);
}

// On the first download, not at start-up: setting up TLS costs time and
// memory a session that downloads nothing need not pay.
void init_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpClient::CurlHttpClient(Limits limits) : limits_(limits) {
    // Started in the body, once all members exist: the worker uses the mutex and the queues at
    // once.
    worker_ = std::thread([this] { run_worker(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        // Under the lock: a worker between its check and its wait must not miss the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Jobs still queued are dropped, and Downloads not yet handed over by poll() stay unfinished.
    worker_.join();
}

std::shared_ptr<Download> CurlHttpClient::get(const std::string& url) {
    auto download = std::make_shared<Download>();
    download->url = url;
    auto job = std::make_shared<Job>();
    job->download = download;
    job->url = url;
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(job);
    }
    wake_.notify_one();
    return download;
}

void CurlHttpClient::poll() {
    std::vector<std::shared_ptr<Job>> done;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that the lock is brief and the worker can go on adding results.
        done.swap(finished_);
    }
    // The worker leaves the Download alone; its results are written here, on the thread that calls
    // poll().
    for (const auto& job : done) {
        Download& d = *job->download;
        d.ok = job->ok;
        d.status = job->status;
        d.body = std::move(job->body);
        d.error = std::move(job->error);
        d.finished = true;
    }
}

void CurlHttpClient::run_worker() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (stopping_) return;
            job = queued_.front();
            queued_.pop_front();
        }
        fetch(*job);
        std::lock_guard lock(mutex_);
        // Failed jobs go here too, with error set, so their Downloads also finish.
        finished_.push_back(job);
    }
}

void CurlHttpClient::fetch(Job& job) const {
    init_curl_once();
    CURL* curl = curl_easy_init();
    if (!curl) {
        job.error = "cannot start a download";
        return;
    }
    Transfer transfer{&job.body, limits_.max_body_bytes, false, &stopping_};
    char error_text[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Only web downloads, whatever the URL says; redirects stay on HTTPS.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout_milliseconds(limits_.timeout_seconds));
    // Without this libcurl may use signals to time out name lookups, which is unsafe in a threaded
    // program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Refuses early when the announced length is too large; on_data covers the rest.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.max_body_bytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_data);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default; on_progress would never run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Aerovelt/1.0");

    const CURLcode result = curl_easy_perform(curl);
    // Stays 0 when no response came.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    job.status = static_cast<int>(status);
    // Tested first: an abort by on_data comes back as a plain write error, which would hide the
    // reason.
    if (transfer.too_large || result == CURLE_FILESIZE_EXCEEDED) {
        job.body.clear();
        job.error = "the reply is larger than " + std::to_string(limits_.max_body_bytes / 1024) + " KiB";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        job.body.clear();
        job.error = "no reply within " + std::to_string(limits_.timeout_seconds) + " s";
    } else if (result != CURLE_OK) {
        job.body.clear();
        job.error = error_text[0] ? error_text : curl_easy_strerror(result);
    } else if (status < 200 || status >= 300) {
        // The body is kept here, as the reply is complete; the branches above clear a partial one.
        job.error = "HTTP status " + std::to_string(status);
    } else {
        job.ok = true;
    }
}

}  // namespace av

namespace av {

std::unique_ptr<HttpClient> make_network_http_client(HttpLimits limits) {
    return std::make_unique<CurlHttpClient>(CurlHttpClient::Limits{limits.timeout_seconds, limits.max_body_bytes});
}

}  // namespace av
