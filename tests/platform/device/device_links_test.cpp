// Opening links and sharing a text: only web links are accepted, headless
// nothing leaves the process, and the desktop opener gets the link as its one
// argument, untouched by any shell.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/device/device.h"
#include "platform/log/log.h"

namespace av {
namespace {

namespace fs = std::filesystem;

TEST(DeviceLinksTest, OnlyPlainWebLinksAreAcceptedAndRecorded) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.quenmarlo.aerovelt", true},
        {"http://example.com/", true},
        {"HTTPS://EXAMPLE.COM/Path", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nsecond line", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Device device;
        device.open_link("https://earlier.example/");
        EXPECT_EQ(device.open_link(c.url), c.accepted);
        EXPECT_EQ(device.last_link(), c.accepted ? std::string(c.url) : "https://earlier.example/");
    }
}

TEST(DeviceLinksTest, HeadlessLinksAndSharedTextsAreOnlyRecordedAndLogged) {
    Device device;
    ASSERT_TRUE(device.headless());  // a device starts headless
    const std::size_t from = log().lines().size();

    EXPECT_TRUE(device.open_link("https://example.com/page"));
    EXPECT_TRUE(log().contains("https://example.com/page", from));

    device.share_text("https://store.example/store/apps/details?id=pkg");
    EXPECT_EQ(device.last_shared_text(), "https://store.example/store/apps/details?id=pkg");
    EXPECT_TRUE(log().contains("https://store.example/store/apps/details?id=pkg", from));
}

TEST(DeviceLinksTest, RefusedLinksAreLoggedOnOneLine) {
    Device device;
    const std::size_t from = log().lines().size();
    EXPECT_FALSE(device.open_link("ftp://x\ny"));
    ASSERT_EQ(log().lines().size(), from + 1);
    EXPECT_NE(log().lines().back().find("ftp://x?y"), std::string::npos);
}

// A stand-in xdg-open on PATH that appends one line per run: how many
// arguments it got, then the first one. Shell characters in a link must
// arrive as they are.
class FakeOpener {
public:
    FakeOpener() {
        dir_ = fs::temp_directory_path() / ("aerovelt_opener_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        out_ = dir_ / "runs";
        const fs::path script = dir_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s %s\\n' \"$#\" \"$1\" >> \"" << out_.string() << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        old_path_ = path ? path : "";
        setenv("PATH", (dir_.string() + ":" + old_path_).c_str(), 1);
    }
    ~FakeOpener() {
        setenv("PATH", old_path_.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    /// Every run so far, once a run whose line holds `marker` has been written
    /// (the opener runs detached from the game); empty if none came.
    std::string runs_until(const std::string& marker) const {
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(out_);
            std::stringstream s;
            s << in.rdbuf();
            if (s.str().find(marker) != std::string::npos) return s.str();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {};
    }

private:
    fs::path dir_;
    fs::path out_;
    std::string old_path_;
};

TEST(DeviceLinksTest, TheDesktopOpenerGetsTheLinkAsItsOneArgument) {
    const std::string url = "https://example.com/?q=$(touch%20x);id&x='a'|b`c`";
    FakeOpener opener;
    Device device;
    device.set_headless(false);
    ASSERT_TRUE(device.open_link(url));
    EXPECT_EQ(opener.runs_until(url), "1 " + url + "\n");
}

TEST(DeviceLinksTest, NoOpenerRunsForARefusedLinkOrWhileHeadless) {
    FakeOpener opener;
    Device device;
    EXPECT_TRUE(device.open_link("https://example.com/headless"));
    device.set_headless(false);
    EXPECT_FALSE(device.open_link("file:///etc/passwd"));
    // The opener was reachable all along: the one accepted link is its only run.
    ASSERT_TRUE(device.open_link("https://example.com/last"));
    EXPECT_EQ(opener.runs_until("/last"), "1 https://example.com/last\n");
}

}  // namespace
}  // namespace av
