#pragma once
// The flight recording file (.avr): everything a level run read, frame by
// frame, so that the run can be simulated again. All numbers little-endian.
//
//   header   "AVRPLAY\0", u32 format version, u32 header length, the header's
//            fields (below; the ad facade's parts last, a byte), u32 CRC-32 of those fields
//   blocks   'B', u32 payload length, payload (frame records: a flags byte,
//            then what changed or happened: time, presses, touches, axes,
//            acceleration, ad events), u32 CRC-32;
//            each may be followed by a track section 'T' of the same form
//            whose payload is the aircraft's track points of those frames
//            (f32 time, 3 × f32 position, 4 × f32 rotation x y z w, u8 rings),
//            which a ghost flies; a replay does not need them
//   end      'E', u32 length, outcome, u64 frames, u64 outcome frames, f64
//            seconds, 3 × f64 position, u32 rings, u64 state checksum, u32 CRC-32
//
// A block is written every half second of flight, so a killed run loses at
// most that; a file that stops inside a block or before its end record reads
// as cut short. Anything else that is not as written is refused.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/ads/main_loop_queue.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/control_press.h"

namespace av::app {

/// 2: each frame also holds the ad events that reached the game in it, and
/// a run is recorded on for a play-out after its outcome.
inline constexpr std::uint32_t kReplayFormatVersion = 2;
inline constexpr std::uintmax_t kMaxReplayFileBytes = 16ull * 1024 * 1024;
/// The most frames a recording holds (over four hours at 60 frames a second);
/// the recorder stops a run's recording there, cut short.
inline constexpr std::size_t kMaxReplayFrames = 1'000'000;

/// How a recorded run ended. Unfinished: the level was left, or the game
/// closed, before the mission had an outcome.
enum class FlightOutcome : std::uint8_t { Complete = 1, Failed = 2, Unfinished = 3 };
const char* outcome_name(FlightOutcome outcome);

/// What the run started from.
struct ReplayHeader {
    std::string level;             // the level's scene name
    std::int64_t clock_seconds = 0;  // the local clock at the first frame, seconds since 1970
    int screen_width = 0;          // pixels
    int screen_height = 0;         // pixels
    PrefEntries prefs;             // the preference store at the first frame
    std::uint8_t ad_facade = 0;    // the ad facade's parts at the first frame (ad_facade_parts.h)
};

/// One frame: its length and the input the game read in it.
struct ReplayFrame {
    float seconds = 0.0f;  // the frame's real (unscaled) time
    std::vector<ControlPress> presses;  // controls the keys worked, in order, before the touches
    std::vector<Touch> touches;
    bool touches_to_ui = false;  // the touches also reached the UI (buttons, sliders)
    bool back_pressed = false;
    std::vector<std::pair<std::string, float>> axes;  // every axis, by name
    glm::vec3 acceleration{0.0f, 0.0f, -1.0f};        // g
    std::vector<AdEventRecord> ad_events;  // the named ad events the frame delivered (main_loop_queue.h), in order
};

/// Where the aircraft was at a moment of the run (a ghost flies these).
struct TrackPoint {
    float seconds = 0.0f;        // frame time since the run's first frame
    glm::vec3 position{0.0f};    // metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint8_t rings = 0;      // rings passed by then
};

/// The state a run ended in, to check a replay against. The recording goes on
/// for a play-out after the outcome (the crash, the roll-out); everything
/// here but `frames` describes the state at the outcome's frame.
struct FlightEnd {
    FlightOutcome outcome = FlightOutcome::Complete;
    std::uint64_t frames = 0;          // every frame recorded, the play-out's too
    std::uint64_t outcome_frames = 0;  // the frames up to and including the outcome's
    double seconds = 0.0;         // frame time flown to the outcome
    glm::dvec3 position{0.0};     // the aircraft's, in metres
    std::uint32_t rings = 0;
    std::uint64_t state_checksum = 0;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    std::vector<TrackPoint> track;  // in time order
    std::optional<FlightEnd> end;  // none: the recording was cut short
};

/// Reads a recording from its bytes; an error text saying what is wrong and
/// where when they are not one this build wrote.
std::optional<Replay> parse_replay(const std::string& bytes, std::string& error);
/// Reads the file at `path` (a regular file of at most kMaxReplayFileBytes).
std::optional<Replay> read_replay_file(const std::filesystem::path& path, std::string& error);

/// Writes a recording as the run goes.
class ReplayWriter {
public:
    /// Throws std::runtime_error when the file cannot be made.
    ReplayWriter(const std::filesystem::path& path, const ReplayHeader& header);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void add(const ReplayFrame& frame);
    void add(const TrackPoint& point);
    /// Writes the frames held back so far as one block.
    void flush();
    /// Writes the end record and closes the file.
    void finish(const FlightEnd& end);
    const std::filesystem::path& path() const { return path_; }
    std::uintmax_t bytes_written() const { return bytes_written_; }

private:
    void write(const std::string& bytes);

    std::filesystem::path path_;
    std::ofstream out_;
    std::string pending_;  // frame records not yet in a block
    std::string pending_track_;  // track points not yet in a track section
    ReplayFrame previous_;
    std::uintmax_t bytes_written_ = 0;
    bool finished_ = false;
};

/// CRC-32 (IEEE) of `bytes`.
std::uint32_t crc32(const std::string& bytes);

}  // namespace av::app
