#pragma once
// The HTTP client of this build's network: libcurl on a worker thread on the
// desktop (curl_http_client.h), the browser's fetch in the browser
// (browser_http_client.cpp). Both finish downloads in poll(), on the main loop.

#include <cstddef>
#include <memory>

#include "platform/net/http.h"

namespace av {

struct HttpLimits {
    double timeout_seconds = 10.0;          // whole transfer
    std::size_t max_body_bytes = 64 * 1024;  // larger replies fail
};

std::unique_ptr<HttpClient> make_network_http_client(HttpLimits limits);

}  // namespace av
