/*
 * Starts this same executable again as a child process for each replay and remembers its process
 * id. An ended child stays a zombie until it is waited for, so reap() has to be called regularly
 * to clear the list.
 */
#include "app/replay/replay_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/log/log.h"
#include "platform/scenes/content.h"

extern char** environ;

namespace av::app {

// Does not wait: replays still playing outlive the launcher.
ReplayLauncher::~ReplayLauncher() { reap(); }

void ReplayLauncher::launch(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        log().write("REPLAY: cannot find this program to play " + file.filename().string() + ": " + ec.message());
        return;
    }
    // The arguments go to the program as they are: no shell reads them.
    std::vector<std::string> args = {self.string(), "--replay", file.string(), "--content", content_dir().string()};
    // These pointers reach into the strings of `args`, which must stay unchanged until the spawn
    // returns.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (const int error = posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ); error != 0) {
        log().write("REPLAY: cannot start the replay of " + file.filename().string() + ": " + std::strerror(error));
        return;
    }
    running_.push_back(pid);
    log().write("REPLAY: playing " + file.filename().string() + " in a window of its own");
}

void ReplayLauncher::reap() {
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [](pid_t pid) {
                                      int status = 0;
                                      // WNOHANG gives 0 while the child runs, so it stays listed;
                                      // its pid or -1 drops it.
                                      return waitpid(pid, &status, WNOHANG) != 0;
                                  }),
                   running_.end());
}

}  // namespace av::app
