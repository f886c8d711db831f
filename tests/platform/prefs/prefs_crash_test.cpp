// A writer killed at an arbitrary moment must leave a file that opens and
// holds everything its completed saves promised.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/prefs/prefs_file.h"
#include "tests/platform/prefs/temp_dir.h"

namespace av {
namespace {

namespace fs = std::filesystem;

// The child: counts up from what the file holds, saving two keys each step and
// reporting each counter value once its save has returned. Runs until killed.
[[noreturn]] void run_writer(const fs::path& path, int report_fd) {
    auto prefs = open_prefs_file(path);
    for (int counter = prefs->get_int("counter") + 1;; ++counter) {
        prefs->set_int("counter", counter);
        prefs->set_string("label", "saved " + std::to_string(counter));
        prefs->save();
        if (write(report_fd, &counter, sizeof counter) != sizeof counter) _exit(1);
    }
}

// Reads one report; false at end of stream.
bool read_report(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(PrefsCrashTest, KilledWriterLeavesEverySavedValue) {
    struct Round {
        int reports_before_kill;
        useconds_t then_wait_us;
    };
    const std::vector<Round> rounds = {{1, 0}, {3, 137}, {25, 600}, {60, 2500}, {120, 41}};

    TempDir dir;
    const fs::path path = dir.path() / "prefs.sqlite3";
    for (const Round& round : rounds) {
        SCOPED_TRACE("kill after " + std::to_string(round.reports_before_kill) + " saves");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            run_writer(path, fds[1]);
        }
        close(fds[1]);

        int last_saved = 0;
        int value = 0;
        for (int i = 0; i < round.reports_before_kill && read_report(fds[0], value); ++i) last_saved = value;
        usleep(round.then_wait_us);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (read_report(fds[0], value)) last_saved = value;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        ASSERT_GT(last_saved, 0) << "the writer never reported a save";

        const std::size_t log_from = log().lines().size();
        auto prefs = open_prefs_file(path);
        EXPECT_FALSE(log().contains("PREFS:", log_from)) << "the killed writer's file did not open cleanly";
        const int counter = prefs->get_int("counter");
        EXPECT_GE(counter, last_saved);
        EXPECT_EQ(prefs->get_string("label"), "saved " + std::to_string(counter)) << "a save arrived only in part";
    }
}

}  // namespace
}  // namespace av
