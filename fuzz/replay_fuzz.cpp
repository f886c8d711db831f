// The flight recording reader on one file's bytes: read it, and what it
// accepts holds together (an end record counts the frames read).

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto replay = av::app::parse_replay(bytes, error);
    if (!replay && error.empty()) __builtin_trap();
    if (replay && replay->end && replay->end->frames != replay->frames.size()) __builtin_trap();
    if (replay && replay->frames.size() > av::app::kMaxReplayFrames) __builtin_trap();
    if (replay && replay->end && replay->end->outcome_frames > replay->end->frames) __builtin_trap();
    return 0;
}
