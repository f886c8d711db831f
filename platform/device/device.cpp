#include "platform/device/device.h"

#include <sys/wait.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/log/log.h"

namespace av {
namespace {

bool starts_with_no_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

// Only web links, and only plain printable ASCII: no spaces, no control
// characters, nothing an opener could read as an option or a second argument.
bool is_web_link(std::string_view url) {
    const std::size_t scheme = starts_with_no_case(url, "https://") ? 8 : starts_with_no_case(url, "http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    return std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

#ifdef __EMSCRIPTEN__
// Opens the link in a new tab of the browser (which may hold it back as a pop-up).
EM_JS(void, open_in_new_tab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

bool launch_opener(const std::string& url) {
    open_in_new_tab(url.c_str());
    return true;
}
#else
// Starts xdg-open on the link without waiting for it. The opener runs in a
// grandchild, so that it never lingers as a zombie of the game; the child in
// between exits at once and is reaped here. Between fork and exec only
// async-signal-safe calls are made: other threads may hold locks.
bool launch_opener(const std::string& url) {
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        log().write(std::string("DEVICE: cannot start the link opener: ") + std::strerror(errno));
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            close_range(3, ~0u, 0);  // the game's files and sockets stay with the game
            execvp(program, argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}
#endif

// The link as it may go into the log: one line, control characters shown as '?'.
std::string printable(std::string_view text) {
    std::string out(text);
    std::replace_if(out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7f; }, '?');
    return out;
}

}  // namespace

Device::Device() = default;
Device::~Device() = default;

bool Device::open_link(const std::string& url) {
    if (!is_web_link(url)) {
        log().write("DEVICE: refused to open \"" + printable(url) + "\": only plain http and https links are opened");
        return false;
    }
    last_link_ = url;
    if (headless_) {
        log().write("DEVICE: open link (headless, not opened): " + url);
        return true;
    }
    log().write("DEVICE: open link: " + url);
    return launch_opener(url);
}

void Device::share_text(const std::string& text) {
    last_shared_text_ = text;
    log().write("DEVICE: share text: " + printable(text));
}

}  // namespace av
