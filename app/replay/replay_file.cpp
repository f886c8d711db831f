/*
 * Defines the binary form of a flight recording and both directions of its traffic. ReplayWriter
 * puts out a checksummed header, then sections of frames and track points, then an end record;
 * parse_replay walks the same layout back into a Replay. Frames are stored as changes against the
 * one before, so both sides must carry the same previous frame through the whole file. Each encode
 * function has a decode function that must read the same fields in the same order and widths. A
 * file that stops in the middle of its sections still yields what was complete.
 */
#include "app/replay/replay_file.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "app/replay/ad_facade_parts.h"
#include "platform/scenes/json_text.h"

namespace av::app {
namespace {

// All eight bytes are compared, the closing zero included.
constexpr char kMagic[8] = {'A', 'V', 'R', 'P', 'L', 'A', 'Y', '\0'};
// The byte each section starts with: frames, the end record, track points. The end record must be
// the last section.
constexpr char kBlockTag = 'B';
constexpr char kEndTag = 'E';
constexpr char kTrackTag = 'T';

// Limits a file from elsewhere is held to.
constexpr std::size_t kMaxHeaderBytes = 1024 * 1024;
// Holds for a section's payload. The writer flushes at half of this, which leaves room for the
// frame that crosses the mark.
constexpr std::size_t kMaxBlockBytes = 1024 * 1024;
constexpr std::size_t kMaxLevelName = 64;
constexpr std::size_t kMaxPrefs = 4096;
constexpr std::size_t kMaxPrefKey = 256;
constexpr std::size_t kMaxPrefText = 64 * 1024;
constexpr std::size_t kMaxTouches = 32;
constexpr std::size_t kMaxAxes = 16;
constexpr std::size_t kMaxAxisName = 64;
constexpr int kMaxScreenSide = 16384;  // as --size allows a window

// An unset bit means one of two things. For seconds, axes and acceleration it means "as in the
// previous frame"; for touches, presses and ad events it means "none". kTouchesToUi and kBack are
// themselves the value and have no data behind them.
enum FrameFlag : std::uint8_t {
    kSeconds = 1 << 0,
    kTouches = 1 << 1,
    kTouchesToUi = 1 << 2,
    kBack = 1 << 3,
    kAxes = 1 << 4,
    kAcceleration = 1 << 5,
    kPresses = 1 << 6,
    kAdEvents = 1 << 7,
};
// All eight bits are taken, so one more flag needs a wider field and a new format version.
constexpr std::uint8_t kKnownFlags = 0xff;
constexpr std::size_t kMaxPresses = 16;
constexpr std::size_t kMaxPressObject = 128;
constexpr std::size_t kMaxAdEvents = 32;
constexpr std::size_t kMaxAdEventName = 64;
constexpr std::size_t kMaxAdEventArgs = 4;
// Too large for one byte, so argument lengths are written as 16 bits, while the names and counts
// within a frame use 8.
constexpr std::size_t kMaxAdEventArg = 1024;

// The cast matters where char is signed: a byte of a UTF-8 letter, 0x80 or above, would be
// negative and pass for a control character.
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// An event name as the game's handlers give them: "admob.rewarded.closed".
bool ad_event_name_ok(const std::string& name) {
    if (name.empty() || name.size() > kMaxAdEventName) return false;
    for (const char c : name) {
        // The casts are needed because the cctype functions are undefined for negative values
        // other than EOF.
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
    }
    return true;
}

static_assert(std::endian::native == std::endian::little, "the recording is written as the machine holds numbers");

// Appends values back to back with no padding or tags, so the order of the put calls is the
// format. Callers name the type at each put, which keeps the width in the file fixed even if a
// field's type changes.
class Bytes {
public:
    template <class T>
    void put(T value) {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        out.append(raw, sizeof(T));
    }
    // A 32-bit length and then the bytes, with no terminator: "Level1" takes 4 + 6 = 10 bytes.
    void put_text(const std::string& s) {
        put<std::uint32_t>(static_cast<std::uint32_t>(s.size()));
        out += s;
    }
    std::string out;
};

// The content breaks the format; the whole recording is refused with this text.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The bytes ran out. Thrown among the sections it means a run that stopped while writing, and
// parse_replay keeps what came before, so code that reads inside a verified section must turn it
// into a FormatError.
struct CutShort {};

// Reads values from the range at_ to end_ of a string it only refers to, so the string must
// outlive it. Each read first checks that enough bytes are left and throws CutShort if not.
class Reader {
public:
    Reader(const std::string& bytes, std::size_t at, std::size_t end) : bytes_(bytes), at_(at), end_(end) {}
    template <class T>
    T get() {
        need(sizeof(T));
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    std::string get_text(std::size_t limit, const char* what) {
        const auto n = get<std::uint32_t>();
        // The limit comes before the check for remaining bytes, so an absurd length is reported as
        // a format error and nothing is allocated for it.
        if (n > limit) throw FormatError(std::string(what) + " of " + std::to_string(n) + " bytes (at most " + std::to_string(limit) + ")");
        need(n);
        std::string s = bytes_.substr(at_, n);
        at_ += n;
        return s;
    }
    // Keeps NaN and infinity out of the replayed input. NaN would also slip through range checks,
    // since its comparisons are false.
    float get_finite(const char* what) {
        const float f = get<float>();
        if (!std::isfinite(f)) throw FormatError(std::string(what) + " is not a finite number");
        return f;
    }
    std::size_t at() const { return at_; }
    std::size_t left() const { return end_ - at_; }

private:
    void need(std::size_t n) const {
        // Subtracting cannot wrap because at_ never passes end_; adding n to at_ could.
        if (end_ - at_ < n) throw CutShort{};
    }
    const std::string& bytes_;
    std::size_t at_;
    std::size_t end_;
};

// decode_header reads these fields in this order; a change here needs the same change there and a
// new format version.
std::string encode_header(const ReplayHeader& h) {
    Bytes b;
    b.put_text(h.level);
    b.put<std::int64_t>(h.clock_seconds);
    b.put<std::int32_t>(h.screen_width);
    b.put<std::int32_t>(h.screen_height);
    b.put<std::uint32_t>(static_cast<std::uint32_t>(h.prefs.size()));
    for (const auto& [key, value] : h.prefs) {
        b.put_text(key);
        // A type byte goes ahead of the value: 0 for a 32-bit integer, 1 for a text.
        if (const int* i = std::get_if<int>(&value)) {
            b.put<std::uint8_t>(0);
            b.put<std::int32_t>(*i);
        } else {
            b.put<std::uint8_t>(1);
            b.put_text(std::get<std::string>(value));
        }
    }
    b.put<std::uint8_t>(h.ad_facade);
    return b.out;
}

// Only letters, digits, '_', '-' and spaces pass, so a name with a slash or a dot, such as
// "../Level1", is refused.
bool level_name_ok(const std::string& name) {
    if (name.empty() || name.size() > kMaxLevelName) return false;
    for (const char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ')) return false;
    }
    return true;
}

// Expects a reader bounded to the header alone: the check for leftover bytes at the end relies on
// it. A key that occurs twice keeps its last value.
ReplayHeader decode_header(Reader& r) {
    ReplayHeader h;
    h.level = r.get_text(kMaxLevelName, "the level name");
    if (!level_name_ok(h.level)) throw FormatError("the level name is not a scene name");
    h.clock_seconds = r.get<std::int64_t>();
    h.screen_width = r.get<std::int32_t>();
    h.screen_height = r.get<std::int32_t>();
    if (h.screen_width <= 0 || h.screen_width > kMaxScreenSide || h.screen_height <= 0 || h.screen_height > kMaxScreenSide) {
        throw FormatError("the screen size is outside 1 to " + std::to_string(kMaxScreenSide) + " pixels");
    }
    const auto count = r.get<std::uint32_t>();
    if (count > kMaxPrefs) throw FormatError("more than " + std::to_string(kMaxPrefs) + " stored preferences");
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string key = r.get_text(kMaxPrefKey, "a preference key");
        const auto type = r.get<std::uint8_t>();
        if (type == 0) {
            h.prefs[key] = r.get<std::int32_t>();
        } else if (type == 1) {
            h.prefs[key] = r.get_text(kMaxPrefText, "a preference text");
        } else {
            throw FormatError("a preference of unknown type " + std::to_string(type));
        }
    }
    h.ad_facade = r.get<std::uint8_t>();
    // The known parts fill the low six bits, so a value with bit 6 or 7 set, such as 0x40, is
    // refused.
    if (h.ad_facade & ~kAllAdFacadeParts) throw FormatError("the header names ad facade parts this build lacks");
    if (r.left() != 0) throw FormatError("the header is longer than its fields");
    return h;
}

// Writes a flag byte and then only what the flags announce, so a frame with no touches, presses or
// ad events and otherwise like the last one costs a single byte. The data follows in the order
// seconds, presses, touches, axes, acceleration, ad events, which is not the order of the bits;
// decode_frame depends on it.
void encode_frame(Bytes& b, const ReplayFrame& f, const ReplayFrame& previous) {
    std::uint8_t flags = 0;
    // Exact comparison is intended: any difference in the bits that matter must reach the replay.
    // The first frame is compared with a default ReplayFrame, the same start parse_replay uses.
    if (f.seconds != previous.seconds) flags |= kSeconds;
    if (!f.touches.empty()) flags |= kTouches;
    if (f.touches_to_ui) flags |= kTouchesToUi;
    if (f.back_pressed) flags |= kBack;
    if (f.axes != previous.axes) flags |= kAxes;
    if (f.acceleration != previous.acceleration) flags |= kAcceleration;
    if (!f.presses.empty()) flags |= kPresses;
    if (!f.ad_events.empty()) flags |= kAdEvents;
    b.put<std::uint8_t>(flags);
    if (flags & kSeconds) b.put<float>(f.seconds);
    if (flags & kPresses) {
        // Presses past the sixteenth are dropped, since the reader refuses a frame with more.
        const std::size_t n = std::min(f.presses.size(), kMaxPresses);
        b.put<std::uint8_t>(static_cast<std::uint8_t>(n));
        for (std::size_t i = 0; i < n; ++i) {
            const ControlPress& p = f.presses[i];
            b.put<std::uint8_t>(static_cast<std::uint8_t>(p.kind));
            // Cut to 128 bytes, so that the length fits its one byte and the reader's limit.
            const std::string name = p.object.substr(0, kMaxPressObject);
            b.put<std::uint8_t>(static_cast<std::uint8_t>(name.size()));
            b.out += name;
            b.put<float>(p.value);
        }
    }
    if (flags & kTouches) {
        b.put<std::uint8_t>(static_cast<std::uint8_t>(std::min(f.touches.size(), kMaxTouches)));
        for (std::size_t i = 0; i < f.touches.size() && i < kMaxTouches; ++i) {
            const Touch& t = f.touches[i];
            b.put<std::int32_t>(t.finger_id);
            b.put<float>(t.position.x);
            b.put<float>(t.position.y);
            b.put<std::uint8_t>(static_cast<std::uint8_t>(t.phase));
        }
    }
    // A change in one axis writes the whole list again, names included; there is no update of a
    // single axis.
    if (flags & kAxes) {
        b.put<std::uint8_t>(static_cast<std::uint8_t>(f.axes.size()));
        for (const auto& [name, value] : f.axes) {
            b.put<std::uint8_t>(static_cast<std::uint8_t>(name.size()));
            b.out += name;
            b.put<float>(value);
        }
    }
    if (flags & kAcceleration) {
        b.put<float>(f.acceleration.x);
        b.put<float>(f.acceleration.y);
        b.put<float>(f.acceleration.z);
    }
    if (flags & kAdEvents) {
        // Held to the limits the reader checks; a name the reader would refuse is never written.
        std::vector<const AdEventRecord*> events;
        for (const AdEventRecord& e : f.ad_events) {
            if (ad_event_name_ok(e.name) && e.args.size() <= kMaxAdEventArgs && events.size() < kMaxAdEvents) events.push_back(&e);
        }
        // Counted after the filter, so the count matches what follows. If every event was dropped
        // it is 0, which decode_frame accepts here, though not for presses or touches.
        b.put<std::uint8_t>(static_cast<std::uint8_t>(events.size()));
        for (const AdEventRecord* e : events) {
            b.put<std::uint8_t>(static_cast<std::uint8_t>(e->name.size()));
            b.out += e->name;
            b.put<std::uint8_t>(static_cast<std::uint8_t>(e->args.size()));
            for (const std::string& arg : e->args) {
                // A replay's handlers may log an argument: no control characters reach a terminal.
                std::string held = arg.substr(0, kMaxAdEventArg);
                std::replace_if(held.begin(), held.end(), is_control, '?');
                b.put<std::uint16_t>(static_cast<std::uint16_t>(held.size()));
                b.out += held;
            }
        }
    }
}

// Rebuilds a frame from its flags and the frame decoded before it. Values are checked before they
// are used or cast to an enum, and the first bad one rejects the recording by exception.
ReplayFrame decode_frame(Reader& r, const ReplayFrame& previous) {
    ReplayFrame f;
    const auto flags = r.get<std::uint8_t>();
    if (flags & ~kKnownFlags) throw FormatError("a frame with unknown flags");
    f.seconds = (flags & kSeconds) ? r.get_finite("a frame time") : previous.seconds;
    // Applies to an inherited time as well as a stored one: 0.016 passes, 0 and 1.5 do not.
    if (!(f.seconds > 0.0f && f.seconds <= 1.0f)) throw FormatError("a frame time outside 0 to 1 s");
    if (flags & kPresses) {
        const auto n = r.get<std::uint8_t>();
        // The flag is set only when there are presses, so a count of 0 contradicts it.
        if (n == 0 || n > kMaxPresses) throw FormatError("a frame with " + std::to_string(n) + " control presses");
        for (int i = 0; i < n; ++i) {
            ControlPress p;
            const auto kind = r.get<std::uint8_t>();
            // Checked before the cast, so no number above the last accepted kind becomes a
            // ControlPress::Kind.
            if (kind > static_cast<std::uint8_t>(ControlPress::Kind::SliderValue)) throw FormatError("a control press of unknown kind");
            p.kind = static_cast<ControlPress::Kind>(kind);
            const auto len = r.get<std::uint8_t>();
            if (len == 0 || len > kMaxPressObject) throw FormatError("a control press naming " + std::to_string(len) + " bytes");
            for (int c = 0; c < len; ++c) p.object += r.get<char>();
            p.value = r.get_finite("a control press's value");
            f.presses.push_back(std::move(p));
        }
    }
    if (flags & kTouches) {
        const auto n = r.get<std::uint8_t>();
        if (n == 0 || n > kMaxTouches) throw FormatError("a frame with " + std::to_string(n) + " touches");
        for (int i = 0; i < n; ++i) {
            Touch t;
            t.finger_id = r.get<std::int32_t>();
            t.position.x = r.get_finite("a touch position");
            t.position.y = r.get_finite("a touch position");
            const auto phase = r.get<std::uint8_t>();
            if (phase > static_cast<std::uint8_t>(TouchPhase::Canceled)) throw FormatError("a touch of unknown phase");
            t.phase = static_cast<TouchPhase>(phase);
            f.touches.push_back(t);
        }
    }
    f.touches_to_ui = flags & kTouchesToUi;
    f.back_pressed = flags & kBack;
    // Taken over first, then replaced as a whole if the flag is set.
    f.axes = previous.axes;
    if (flags & kAxes) {
        const auto n = r.get<std::uint8_t>();
        // A count of 0 is valid here: it says that the axes of the previous frame are gone.
        if (n > kMaxAxes) throw FormatError("a frame with " + std::to_string(n) + " axes");
        f.axes.clear();
        for (int i = 0; i < n; ++i) {
            const auto len = r.get<std::uint8_t>();
            if (len > kMaxAxisName) throw FormatError("an axis name of " + std::to_string(len) + " bytes");
            std::string name;
            for (int c = 0; c < len; ++c) name += r.get<char>();
            f.axes.emplace_back(std::move(name), r.get_finite("an axis value"));
        }
    }
    f.acceleration = previous.acceleration;
    if (flags & kAcceleration) {
        f.acceleration.x = r.get_finite("the acceleration");
        f.acceleration.y = r.get_finite("the acceleration");
        f.acceleration.z = r.get_finite("the acceleration");
    }
    if (flags & kAdEvents) {
        const auto n = r.get<std::uint8_t>();
        if (n > kMaxAdEvents) throw FormatError("a frame with " + std::to_string(n) + " ad events (at most " + std::to_string(kMaxAdEvents) + ")");
        for (int i = 0; i < n; ++i) {
            AdEventRecord e;
            const auto len = r.get<std::uint8_t>();
            for (int c = 0; c < len; ++c) e.name += r.get<char>();
            // The length byte allows up to 255 characters, so the name is read first and its
            // length and letters are judged together.
            if (!ad_event_name_ok(e.name)) throw FormatError("an ad event name that is not one (empty, over " + std::to_string(kMaxAdEventName) + " bytes, or not a-z 0-9 . _)");
            const auto args = r.get<std::uint8_t>();
            if (args > kMaxAdEventArgs) throw FormatError("an ad event with " + std::to_string(args) + " arguments");
            for (int a = 0; a < args; ++a) {
                const auto arg_len = r.get<std::uint16_t>();
                if (arg_len > kMaxAdEventArg) throw FormatError("an ad event argument of " + std::to_string(arg_len) + " bytes");
                std::string arg;
                for (int c = 0; c < arg_len; ++c) arg += r.get<char>();
                // The writer has already turned control characters into '?', so one found here did
                // not come from encode_frame.
                if (std::any_of(arg.begin(), arg.end(), is_control)) throw FormatError("an ad event argument with a control character");
                e.args.push_back(std::move(arg));
            }
            f.ad_events.push_back(std::move(e));
        }
    }
    return f;
}

// Points are stored in full, not as changes: eight floats and one byte, 33 bytes each.
void encode_track_point(Bytes& b, const TrackPoint& p) {
    b.put<float>(p.seconds);
    for (int i = 0; i < 3; ++i) b.put<float>(p.position[i]);
    b.put<float>(p.rotation.x);
    b.put<float>(p.rotation.y);
    b.put<float>(p.rotation.z);
    b.put<float>(p.rotation.w);
    b.put<std::uint8_t>(p.rings);
}

// Appends to the track built from earlier sections, so the time order is checked across section
// borders too. Equal times are allowed.
void decode_track(Reader& r, std::vector<TrackPoint>& track) {
    while (r.left() > 0) {
        TrackPoint p;
        try {
            p.seconds = r.get_finite("a track time");
            for (int i = 0; i < 3; ++i) p.position[i] = r.get_finite("a track position");
            p.rotation.x = r.get_finite("a track rotation");
            p.rotation.y = r.get_finite("a track rotation");
            p.rotation.z = r.get_finite("a track rotation");
            p.rotation.w = r.get_finite("a track rotation");
            p.rings = r.get<std::uint8_t>();
        } catch (const CutShort&) {
            // The section's checksum has matched, so a partial point is bad content and not a file
            // cut off by a stopped run. A payload of 70 bytes holds two points and 4 bytes too
            // many. Left as CutShort, it would be quietly accepted by parse_replay.
            throw FormatError("a track point runs past the end of its section");
        }
        if (!track.empty() && p.seconds < track.back().seconds) throw FormatError("the track goes back in time");
        if (track.size() >= kMaxReplayFrames) throw FormatError("more than " + std::to_string(kMaxReplayFrames) + " track points");
        track.push_back(p);
    }
}

std::string encode_end(const FlightEnd& e) {
    Bytes b;
    b.put<std::uint8_t>(static_cast<std::uint8_t>(e.outcome));
    b.put<std::uint64_t>(e.frames);
    b.put<std::uint64_t>(e.outcome_frames);
    b.put<double>(e.seconds);
    b.put<double>(e.position.x);
    b.put<double>(e.position.y);
    b.put<double>(e.position.z);
    b.put<std::uint32_t>(e.rings);
    b.put<std::uint64_t>(e.state_checksum);
    return b.out;
}

// Takes a reader bounded to the end record's payload and refuses leftover bytes.
FlightEnd decode_end(Reader& r) {
    FlightEnd e;
    const auto outcome = r.get<std::uint8_t>();
    if (outcome < 1 || outcome > 3) throw FormatError("the end record has an unknown outcome");
    e.outcome = static_cast<FlightOutcome>(outcome);
    e.frames = r.get<std::uint64_t>();
    e.outcome_frames = r.get<std::uint64_t>();
    // The outcome falls within the recorded frames; the play-out after it accounts for the
    // difference.
    if (e.outcome_frames > e.frames) {
        throw FormatError("the end record puts the outcome at frame " + std::to_string(e.outcome_frames) + " of " + std::to_string(e.frames));
    }
    e.seconds = r.get<double>();
    // The braces guarantee that x, y and z are read from left to right; as arguments in
    // parentheses the three calls could run in any order.
    e.position = {r.get<double>(), r.get<double>(), r.get<double>()};
    e.rings = r.get<std::uint32_t>();
    e.state_checksum = r.get<std::uint64_t>();
    if (r.left() != 0) throw FormatError("the end record is longer than its fields");
    return e;
}

// A tagged, checksummed section: tag, u32 length, payload, u32 CRC-32.
std::string section(char tag, const std::string& payload) {
    // The checksum covers the payload only, not the tag or the length. The framing adds 9 bytes,
    // so the 61-byte end record becomes a section of 70.
    Bytes b;
    b.put<char>(tag);
    b.put<std::uint32_t>(static_cast<std::uint32_t>(payload.size()));
    b.out += payload;
    b.put<std::uint32_t>(crc32(payload));
    return b.out;
}

}  // namespace

const char* outcome_name(FlightOutcome outcome) {
    switch (outcome) {
        case FlightOutcome::Complete: return "mission complete";
        case FlightOutcome::Failed: return "mission failed";
        default: return "unfinished";
    }
}

// The common reflected CRC-32, worked a byte at a time through a table built on the first call.
// "123456789" gives 0xCBF43926 and an empty string 0.
std::uint32_t crc32(const std::string& bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Checks the mark, the version and the header first; a fault there, a cut included, rejects the
// file. After the header a cut only ends the reading, and the result then has no end record.
// Broken content in a complete section always rejects the file. `error` is written only on
// failure.
std::optional<Replay> parse_replay(const std::string& bytes, std::string& error) {
    Replay replay;
    try {
        if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
            throw FormatError("not a flight recording (no AVRPLAY mark)");
        }
        Reader r(bytes, sizeof kMagic, bytes.size());
        const auto version = r.get<std::uint32_t>();
        if (version != kReplayFormatVersion) {
            throw FormatError("recorded in format version " + std::to_string(version) + "; this build reads version " +
                              std::to_string(kReplayFormatVersion));
        }
        const auto header_bytes = r.get<std::uint32_t>();
        // Compared with the bytes left before the header's own reader is made, so that its end
        // cannot lie beyond the data.
        if (header_bytes > kMaxHeaderBytes || header_bytes > r.left()) throw FormatError("the header is cut short or too long");
        Reader header(bytes, r.at(), r.at() + header_bytes);
        const std::string header_payload = bytes.substr(r.at(), header_bytes);
        for (std::uint32_t i = 0; i < header_bytes; ++i) r.get<char>();
        // The checksum is verified before any header field is decoded, and r now stands at the
        // first section.
        if (r.get<std::uint32_t>() != crc32(header_payload)) throw FormatError("the header's checksum does not match");
        replay.header = decode_header(header);
        // Lives outside the section loop because the writer's comparisons run on across blocks:
        // the first frame of a block builds on the last of the block before.
        ReplayFrame previous;
        try {
            while (r.left() > 0) {
                const char tag = r.get<char>();
                if (tag != kBlockTag && tag != kEndTag && tag != kTrackTag) throw FormatError("an unknown section at byte " + std::to_string(r.at() - 1));
                if (replay.end) throw FormatError("data after the end record");
                const auto length = r.get<std::uint32_t>();
                if (length > kMaxBlockBytes) throw FormatError("a section of " + std::to_string(length) + " bytes");
                // The payload and its 4 checksum bytes must all be there. A half-written block is
                // dropped whole, and none of its frames are kept.
                if (r.left() < std::size_t{length} + 4) throw CutShort{};
                const std::size_t start = r.at();
                const std::string payload = bytes.substr(start, length);
                Reader body(bytes, start, start + length);
                for (std::uint32_t i = 0; i < length; ++i) r.get<char>();
                if (r.get<std::uint32_t>() != crc32(payload)) {
                    // The section begins 5 bytes before its payload: one for the tag and four for
                    // the length.
                    throw FormatError("the checksum of the section at byte " + std::to_string(start - 5) + " does not match");
                }
                if (tag == kEndTag) {
                    replay.end = decode_end(body);
                    continue;
                }
                if (tag == kTrackTag) {
                    decode_track(body, replay.track);
                    continue;
                }
                while (body.left() > 0) {
                    try {
                        previous = decode_frame(body, previous);
                    } catch (const CutShort&) {
                        // As in decode_track: inside a verified block this is bad content, not a
                        // cut file.
                        throw FormatError("a frame runs past the end of its block");
                    }
                    if (replay.frames.size() >= kMaxReplayFrames) throw FormatError("more than " + std::to_string(kMaxReplayFrames) + " frames");
                    replay.frames.push_back(previous);
                }
            }
        } catch (const CutShort&) {
            // The run stopped while writing: what came before stands.
        }
        // Only a recording with an end record can be checked for its count; one that was cut short
        // keeps the frames it has.
        if (replay.end && replay.end->frames != replay.frames.size()) {
            throw FormatError("the end record counts " + std::to_string(replay.end->frames) + " frames, the file holds " +
                              std::to_string(replay.frames.size()));
        }
    } catch (const FormatError& e) {
        error = e.what();
        return std::nullopt;
    } catch (const CutShort&) {
        error = "the file ends inside its header";
        return std::nullopt;
    }
    return replay;
}

std::optional<Replay> read_replay_file(const std::filesystem::path& path, std::string& error) {
    const std::optional<std::string> bytes = read_regular_file(path.string(), kMaxReplayFileBytes, error);
    if (!bytes) return std::nullopt;
    return parse_replay(*bytes, error);
}

// Replaces an existing file and throws if it cannot be opened. The header goes out at once, so a
// run stopped before its first flush still leaves a readable recording with no frames.
ReplayWriter::ReplayWriter(const std::filesystem::path& path, const ReplayHeader& header) : path_(path) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error("cannot write the recording " + path.string());
    const std::string fields = encode_header(header);
    Bytes b;
    b.out.append(kMagic, sizeof kMagic);
    b.put<std::uint32_t>(kReplayFormatVersion);
    b.put<std::uint32_t>(static_cast<std::uint32_t>(fields.size()));
    b.out += fields;
    b.put<std::uint32_t>(crc32(fields));
    write(b.out);
}

// Without finish, the pending frames and track points are still written, but no end record, which
// marks the run as not closed.
ReplayWriter::~ReplayWriter() {
    if (!finished_) flush();
}

void ReplayWriter::add(const ReplayFrame& frame) {
    Bytes b;
    encode_frame(b, frame, previous_);
    pending_ += b.out;
    // The next frame is encoded against this one, so frames must be added in the order they ran,
    // each exactly once.
    previous_ = frame;
    if (frame.touches.size() > kMaxTouches) previous_.touches.resize(kMaxTouches);
    // A frame's largest part is its ad events, at most 32 of 4170 bytes or about 133 kB, far less
    // than the half block kept free here.
    if (pending_.size() > kMaxBlockBytes / 2) flush();
}

// Track points wait for the next flush and do not cause one themselves.
void ReplayWriter::add(const TrackPoint& point) {
    Bytes b;
    encode_track_point(b, point);
    pending_track_ += b.out;
}

// Writes each kind as a section of its own and nothing for an empty one. Both buffers are cleared,
// so calling it again at once adds nothing.
void ReplayWriter::flush() {
    if (!pending_.empty()) write(section(kBlockTag, pending_));
    if (!pending_track_.empty()) write(section(kTrackTag, pending_track_));
    pending_.clear();
    pending_track_.clear();
}

void ReplayWriter::finish(const FlightEnd& end) {
    // Has to come before the end record, since the reader refuses any section after it.
    flush();
    write(section(kEndTag, encode_end(end)));
    out_.close();
    // Tells the destructor that nothing is left to write to the closed stream.
    finished_ = true;
}

void ReplayWriter::write(const std::string& bytes) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out_.flush();  // in the system's hands: a killed process loses none of it
    bytes_written_ += bytes.size();
}

}  // namespace av::app
