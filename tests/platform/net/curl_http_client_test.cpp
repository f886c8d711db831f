// The HTTPS client against small HTTP servers of the test's own on loopback:
// a good reply, an error status, a server that never answers, an oversized
// reply, and URLs that are not web downloads.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/net/curl_http_client.h"

namespace {

/// Accepts connections on 127.0.0.1 and answers each with `reply(request)`;
/// an empty reply holds the connection open without answering.
class LoopbackServer {
public:
    // The port is left at 0, so the system picks a free one, and getsockname reads it back for
    // url(). The socket is listening before the thread starts, so a client may connect as soon as
    // the constructor returns.
    explicit LoopbackServer(std::function<std::string(const std::string&)> reply) : reply_(std::move(reply)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 4);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // stop_ is set first, so that a connection held open without an answer leaves its sleep loop.
    // Shutting down the listening socket makes a blocked accept fail on Linux, which ends serve().
    // The join must come before the members that the thread uses are destroyed.
    ~LoopbackServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    // Runs on thread_ and handles one connection at a time: one left unanswered keeps later ones
    // waiting until the server stops.
    void serve() {
        while (!stop_) {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            // One recv is taken as the whole request, which is enough for a short GET. An error or
            // a closed connection gives reply_ an empty string.
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            const std::string answer = reply_(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0));
            if (answer.empty()) {
                while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            } else {
                std::size_t sent = 0;
                while (sent < answer.size()) {
                    // send may take only part of a large reply, so the loop carries on from sent.
                    // With MSG_NOSIGNAL, a client that hangs up early causes an error return
                    // instead of a SIGPIPE that would end the test process.
                    const ssize_t k = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                    if (k <= 0) break;
                    sent += static_cast<std::size_t>(k);
                }
            }
            close(client);
        }
    }

    std::function<std::string(const std::string&)> reply_;
    int fd_ = -1;
    int port_ = 0;
    // Written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::string http_reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

/// Polls like the main loop does until the download is done (or a generous bound passes).
void wait_for(av::CurlHttpClient& client, const av::Download& d) {
    // 3000 polls 5 ms apart come to at least 15 s. Running out is not reported here, so callers
    // assert done() themselves.
    for (int i = 0; i < 3000 && !d.done(); ++i) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

av::CurlHttpClient::Limits quick_limits() {
    av::CurlHttpClient::Limits limits;
    limits.timeout_seconds = 0.5;
    return limits;
}

TEST(CurlHttpClient, GoodReplyArrivesOnlyThroughPoll) {
    LoopbackServer server([](const std::string& request) {
        // rfind from position 0 can match only at the start, which makes it a prefix test.
        return request.rfind("GET /config.json ", 0) == 0 ? http_reply(200, R"({"a":"b"})") : http_reply(404, "");
    });
    av::CurlHttpClient client(quick_limits());
    const auto d = client.get(server.url("/config.json"));
    // Gives the reply time to arrive; without the wait, done() could be false merely because the
    // transfer was still running.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(d->done()) << "a result must wait for the main loop's poll";
    wait_for(client, *d);
    ASSERT_TRUE(d->done());
    EXPECT_TRUE(d->ok);
    EXPECT_EQ(d->status, 200);
    EXPECT_EQ(d->body, R"({"a":"b"})");
}

TEST(CurlHttpClient, FailuresEndAsFailedDownloads) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> reply;
        // Only a part of the message, looked for with find.
        const char* error;
    };
    const Case cases[] = {
        {"error status", [](const std::string&) { return http_reply(500, "oops"); }, "HTTP status 500"},
        {"never answers", [](const std::string&) { return std::string(); }, "no reply within"},
        {"10 MiB reply", [](const std::string&) { return http_reply(200, std::string(10 * 1024 * 1024, 'x')); },
         "larger than 64 KiB"},
    };
    for (const Case& c : cases) {
        LoopbackServer server(c.reply);
        av::CurlHttpClient client(quick_limits());
        const auto d = client.get(server.url("/x"));
        wait_for(client, *d);
        ASSERT_TRUE(d->done()) << c.name;
        EXPECT_FALSE(d->ok) << c.name;
        EXPECT_NE(d->error.find(c.error), std::string::npos) << c.name << ": " << d->error;
    }
}

TEST(CurlHttpClient, ATimeOutUnderAMillisecondStillEndsTheDownload) {
    // Rounded down to 0 ms it would read as "no time-out" and wait for ever.
    LoopbackServer server([](const std::string&) { return std::string(); });
    av::CurlHttpClient::Limits limits;
    limits.timeout_seconds = 0.0001;
    av::CurlHttpClient client(limits);
    const auto d = client.get(server.url("/stall"));
    wait_for(client, *d);
    ASSERT_TRUE(d->done());
    EXPECT_NE(d->error.find("no reply within"), std::string::npos) << d->error;
}

TEST(CurlHttpClient, OnlyWebUrlsAreFetched) {
    av::CurlHttpClient client(quick_limits());
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not a url"}) {
        const auto d = client.get(url);
        wait_for(client, *d);
        ASSERT_TRUE(d->done()) << url;
        EXPECT_FALSE(d->ok) << url;
        EXPECT_TRUE(d->body.empty()) << url;
    }
}

TEST(CurlHttpClient, DestroyingTheClientAbortsAHangingDownload) {
    LoopbackServer server([](const std::string&) { return std::string(); });
    av::CurlHttpClient::Limits limits;
    limits.timeout_seconds = 30;
    auto client = std::make_unique<av::CurlHttpClient>(limits);
    const auto d = client->get(server.url("/hang"));
    // Lets the request get under way, so that the reset meets a download in progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    client.reset();  // must return well before the 30 s time-out
    // d is read after the client is gone, so the download must outlive the client that started it.
    EXPECT_FALSE(d->done());
}

}  // namespace
