#pragma once
// Plays a run back from the window mode (the dialogs' REPLAY): this program
// again, as `aerovelt --replay FILE`, in a window of its own, so that the
// run on screen, its preferences and its ads stay exactly as they are.

#include <filesystem>
#include <vector>

#include <sys/types.h>

namespace av::app {

class ReplayLauncher {
public:
    ~ReplayLauncher();
    /// Starts the replay of `file`; says in the log what it did.
    void launch(const std::filesystem::path& file);
    /// Collects the replays that have ended (call once a frame).
    void reap();

private:
    std::vector<pid_t> running_;
};

}  // namespace av::app
