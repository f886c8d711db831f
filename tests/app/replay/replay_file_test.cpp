// The recording file: what the writer writes reads back the same; a file cut
// anywhere reads up to its last whole block; anything else that is not as
// written is refused with a reason, never read on.

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/replay/replay_file.h"

namespace {

namespace fs = std::filesystem;
using av::app::FlightEnd;
using av::app::FlightOutcome;
using av::app::ReplayFrame;
using av::app::ReplayHeader;

fs::path temp_name(const std::string& name) {
    return fs::temp_directory_path() / ("aerovelt_replay_" + std::to_string(getpid()) + "_" + name);
}

// Opened as binary so that the bytes, and with them the sizes and offsets the tests count, are
// exactly those on disk.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives equal content at each call, which lets the tests compare what they read with a fresh copy.
// The preferences hold a number and a string, so both kinds of value pass through the file.
ReplayHeader header() {
    ReplayHeader h;
    h.level = "Level3";
    h.clock_seconds = 1768478400;
    h.screen_width = 1280;
    h.screen_height = 720;
    h.prefs = {{"p_Cash", 10000}, {"AdStatus", std::string("on")}};
    return h;
}

// Frame i: a finger on the stick every third frame, the axes changing now and then.
ReplayFrame frame(int i) {
    // Depends on nothing but i, because the round trip test builds the same frame again to compare
    // with.
    ReplayFrame f;
    // Every seventh frame lasts twice as long, so a reader that assumed one fixed step would be
    // caught.
    f.seconds = i % 7 == 0 ? 1.0f / 30.0f : 1.0f / 60.0f;
    if (i % 3 == 0) {
        // The finger begins in frame 0 and moves from then on: its x is 90 in frame 0 and 93 in
        // frame 3.
        f.touches.push_back({3, {90.0f + i, 300.0f}, i == 0 ? av::TouchPhase::Began : av::TouchPhase::Moved});
        f.touches_to_ui = true;
    }
    f.back_pressed = i == 5;
    // Frames 0, 11, 22 and 33 carry two kinds of press, and the slider's value varies: 11 % 4 is
    // 3, so frame 11 sets the throttle to 0.75.
    if (i % 11 == 0) f.presses = {{av::ControlPress::Kind::ButtonDown, "GearButton", 0.0f}, {av::ControlPress::Kind::SliderValue, "Throttle", 0.25f * (i % 4)}};
    // The integer division holds the horizontal axis for ten frames at a time: 0 in frames 0 to 9,
    // then 0.1 in 10 to 19. The file thus has runs of unchanged axes as well as changes.
    f.axes = {{"Horizontal", (i / 10) * 0.1f}, {"Vertical", -0.5f}};
    // Frames 4, 17, 30 and so on carry one event with an argument and one without.
    if (i % 13 == 4) f.ad_events = {{"admob.rewarded.rewarded", {"10 coins"}}, {"admob.rewarded.closed", {}}};
    return f;
}

struct Written {
    std::string bytes;
    std::vector<std::size_t> block_ends;  // file size after each block
};

// `frames` frames in blocks of `per_block`, then the end record when `end` is set.
Written write(const std::string& name, int frames, int per_block, const FlightEnd* end) {
    const fs::path path = temp_name(name);
    Written w;
    {
        // The writer lives in its own scope, so that it is destroyed and the file complete before
        // the bytes are read back.
        av::app::ReplayWriter writer(path, header());
        for (int i = 0; i < frames; ++i) {
            writer.add(frame(i));
            // Flushing closes a block, so the count taken after it is the offset where that block
            // ends. With 50 frames in blocks of 10 there are five such offsets.
            if ((i + 1) % per_block == 0) {
                writer.flush();
                w.block_ends.push_back(writer.bytes_written());
            }
        }
        // A null `end` leaves the end record out.
        if (end) writer.finish(*end);
    }
    w.bytes = read_bytes(path);
    fs::remove(path);
    return w;
}

// Needs at least 3 frames: the subtraction below is unsigned and would wrap to a huge count.
FlightEnd end_of(std::uint64_t frames) {
    FlightEnd e;
    e.outcome = FlightOutcome::Failed;
    e.frames = frames;
    e.outcome_frames = frames - 3;  // a play-out of three frames
    e.seconds = 12.5;
    e.position = {1.0, 2.0, -3.0};
    e.rings = 2;
    // The checksum fills all 64 bits, so a field stored in fewer would not read back equal.
    e.state_checksum = 0x1234567890abcdefull;
    return e;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    const FlightEnd end = end_of(40);
    const Written w = write("round_trip", 40, 10, &end);
    std::string error;
    const auto replay = av::app::parse_replay(w.bytes, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->header.level, "Level3");
    EXPECT_EQ(replay->header.clock_seconds, 1768478400);
    EXPECT_EQ(replay->header.screen_width, 1280);
    EXPECT_EQ(replay->header.prefs, header().prefs);
    ASSERT_EQ(replay->frames.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const ReplayFrame& f = replay->frames[i];
        const ReplayFrame want = frame(i);
        // Floats are compared exactly, because the file has to return the same value and not a
        // rounded one.
        EXPECT_EQ(f.seconds, want.seconds);
        ASSERT_EQ(f.touches.size(), want.touches.size());
        if (!f.touches.empty()) {
            EXPECT_EQ(f.touches[0].finger_id, 3);
            EXPECT_EQ(f.touches[0].position, want.touches[0].position);
            EXPECT_EQ(f.touches[0].phase, want.touches[0].phase);
        }
        EXPECT_EQ(f.touches_to_ui, want.touches_to_ui);
        EXPECT_EQ(f.back_pressed, want.back_pressed);
        EXPECT_EQ(f.axes, want.axes);
        EXPECT_EQ(f.ad_events, want.ad_events);
        // The sizes must agree before the loop, which indexes both lists by the same p.
        ASSERT_EQ(f.presses.size(), want.presses.size());
        for (std::size_t p = 0; p < f.presses.size(); ++p) {
            EXPECT_EQ(f.presses[p].kind, want.presses[p].kind);
            EXPECT_EQ(f.presses[p].object, want.presses[p].object);
            EXPECT_EQ(f.presses[p].value, want.presses[p].value);
        }
    }
    ASSERT_TRUE(replay->end);
    EXPECT_EQ(replay->end->outcome, FlightOutcome::Failed);
    // 40 frames less the play-out of three.
    EXPECT_EQ(replay->end->outcome_frames, 37u);
    EXPECT_EQ(replay->end->position, end.position);
    EXPECT_EQ(replay->end->state_checksum, end.state_checksum);
}

TEST(ReplayFile, AFileCutAnywhereReadsUpToItsLastWholeBlock) {
    const FlightEnd end = end_of(50);
    const Written w = write("cut", 50, 10, &end);
    std::uint32_t header_fields = 0;
    // The length of the header's fields sits at byte 12, after 8 bytes of mark and 4 of version.
    std::memcpy(&header_fields, w.bytes.data() + 12, 4);
    const std::size_t header_end = 16 + header_fields + 4;  // mark, version, length, fields, CRC
    // Stops one byte short of the whole file, so no cut contains a complete end record and `end`
    // must be absent each time.
    for (std::size_t size = 0; size < w.bytes.size(); ++size) {
        SCOPED_TRACE(size);
        std::string error;
        const auto replay = av::app::parse_replay(w.bytes.substr(0, size), error);
        // Without a whole header there is nothing to replay, so this is an error; from header_end
        // on, a cut only costs the frames behind it.
        if (size < header_end) {
            EXPECT_FALSE(replay);
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(replay) << error;
        EXPECT_FALSE(replay->end);
        // Counts the blocks that end at or before the cut. A cut one byte before the second
        // block's end leaves one whole block, so 10 frames are expected.
        std::size_t whole_blocks = 0;
        while (whole_blocks < w.block_ends.size() && w.block_ends[whole_blocks] <= size) ++whole_blocks;
        EXPECT_EQ(replay->frames.size(), whole_blocks * 10);
    }
}

TEST(ReplayFile, DamageIsRefusedWithItsReason) {
    const FlightEnd end = end_of(20);
    const std::string good = write("damage", 20, 10, &end).bytes;
    // Both records are well formed with matching checksums, but disagree with the 20 frames in the
    // file, so only a comparison of the counts can catch them.
    const FlightEnd wrong_count = end_of(19);
    FlightEnd outcome_past_the_end = end_of(20);
    outcome_past_the_end.outcome_frames = 21;
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    auto changed = [&](std::size_t at, char to) {
        std::string b = good;
        b[at] = to;
        return b;
    };
    constexpr std::size_t kEndRecord = 1 + 4 + 61 + 4;  // tag, length, fields, CRC
    // The end record takes 70 bytes and the last block's checksum the 4 before it, so going back 8
    // more lands on the fourth byte from the end of that block's payload. A change to the record's
    // size must be carried into kEndRecord, or this offset moves.
    const std::size_t last_block_byte = good.size() - kEndRecord - 8;
    // Each case has to reach its own check. Byte 8 is the version, byte 20 lies in the header's
    // fields, which begin at 16, and the block case flips a single bit.
    const Case cases[] = {
        {"no mark", "GIF89a" + good, "not a flight recording"},
        {"the version before ad events", changed(8, 1), "format version 1; this build reads version 2"},
        {"a changed header byte", changed(20, 'x'), "the header's checksum does not match"},
        {"a changed block byte", changed(last_block_byte, static_cast<char>(good[last_block_byte] ^ 1)),
         "does not match"},
        {"an unknown section", good + "Z", "an unknown section"},
        {"data after the end", good + good.substr(good.size() - kEndRecord), "after the end record"},
        {"an end that counts other frames", write("miscount", 20, 10, &wrong_count).bytes,
         "the end record counts 19 frames, the file holds 20"},
        {"an outcome after the last frame", write("outcome_late", 20, 10, &outcome_past_the_end).bytes,
         "the end record puts the outcome at frame 21 of 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(av::app::parse_replay(c.bytes, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ReplayFile, HeadersOutsideTheLimitsAreRefused) {
    struct Case {
        const char* what;
        ReplayHeader header;
        const char* says;
    };
    // The writer stores these headers as given and with a matching checksum, so it is the reader's
    // limits that have to refuse them. The file holds a header and no frames.
    ReplayHeader path_level = header(), huge_screen = header(), long_key = header();
    path_level.level = "../../etc/passwd";
    huge_screen.screen_width = 20'000;
    long_key.prefs[std::string(300, 'k')] = 1;
    const Case cases[] = {
        {"a level that is a path", path_level, "not a scene name"},
        {"a screen too wide", huge_screen, "the screen size is outside"},
        {"a preference key too long", long_key, "a preference key of 300 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = temp_name("limits");
        { av::app::ReplayWriter writer(path, c.header); }
        std::string error;
        EXPECT_FALSE(av::app::read_replay_file(path, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        fs::remove(path);
    }
}

// One frame of 1/60 s whose ad events are `events` as the file holds them
// (u8 count, then each: u8 name length, name, u8 argument count, u16-long arguments).
std::string with_ad_events(const std::string& events) {
    const fs::path path = temp_name("ad_events");
    { av::app::ReplayWriter writer(path, header()); }
    std::string bytes = read_bytes(path);
    fs::remove(path);
    // The block is put together by hand because the writer holds events to the limits and could
    // not produce the bad ones.
    std::string payload(1, static_cast<char>(0x81));  // the frame's time and ad events follow
    const float seconds = 1.0f / 60.0f;
    payload.append(reinterpret_cast<const char*>(&seconds), 4);
    payload += events;
    const auto length = static_cast<std::uint32_t>(payload.size());
    // The checksum is taken over the bad payload itself, so the block passes that check and the
    // reader gets as far as the events.
    const std::uint32_t crc = av::app::crc32(payload);
    bytes += 'B';
    bytes.append(reinterpret_cast<const char*>(&length), 4);
    bytes += payload;
    bytes.append(reinterpret_cast<const char*>(&crc), 4);
    return bytes;
}

std::string ad_event(const std::string& name, const std::vector<std::string>& args) {
    // The name's length has one byte and an argument's has two, so names up to 255 and arguments
    // up to 65535 bytes are described truthfully; the 65 and 2000 used below fit.
    std::string b(1, static_cast<char>(name.size()));
    b += name;
    b += static_cast<char>(args.size());
    for (const std::string& a : args) {
        const auto n = static_cast<std::uint16_t>(a.size());
        b.append(reinterpret_cast<const char*>(&n), 2);
        b += a;
    }
    return b;
}

TEST(ReplayFile, AdEventsOutsideTheLimitsAreRefused) {
    std::string error;
    // The leading "\x01" is the number of events in the frame. This good frame shows that the
    // hand-made block is readable, so the refusals below come from the events.
    const auto good = av::app::parse_replay(with_ad_events("\x01" + ad_event("video.show_result", {"Finished"})), error);
    ASSERT_TRUE(good) << error;
    ASSERT_EQ(good->frames.size(), 1u);
    EXPECT_EQ(good->frames[0].ad_events, (std::vector<av::AdEventRecord>{{"video.show_result", {"Finished"}}}));

    // The count of 33 is followed by 33 real events, so nothing but the limit of 32 is broken.
    std::string many(1, static_cast<char>(33));
    for (int i = 0; i < 33; ++i) many += ad_event("admob.rewarded.loaded", {});
    struct Case {
        const char* what;
        std::string events;
        const char* says;
    };
    // The last case announces two events but holds one, so reading the second would leave the
    // block.
    const Case cases[] = {
        {"too many in a frame", many, "a frame with 33 ad events (at most 32)"},
        {"an empty name", "\x01" + ad_event("", {}), "an ad event name that is not one"},
        {"a name with a control character", "\x01" + ad_event("admob.\x1b[2J", {}), "an ad event name that is not one"},
        {"a name too long", "\x01" + ad_event(std::string(65, 'a'), {}), "an ad event name that is not one"},
        {"too many arguments", "\x01" + ad_event("admob.x", {"1", "2", "3", "4", "5"}), "an ad event with 5 arguments"},
        {"an argument too long", "\x01" + ad_event("admob.x", {std::string(2000, 'a')}), "an ad event argument of 2000 bytes"},
        {"an argument with a terminal escape", "\x01" + ad_event("admob.x", {"\x1b]0;owned\x07"}), "an ad event argument with a control character"},
        {"one that runs past its block", "\x02" + ad_event("admob.x", {}), "a frame runs past the end of its block"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The string is shared by all cases; a message left from the one before could otherwise
        // satisfy the search.
        error.clear();
        EXPECT_FALSE(av::app::parse_replay(with_ad_events(c.events), error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ReplayFile, TheWriterHoldsAdEventsToTheLimitsTheReaderChecks) {
    ReplayFrame f;
    f.seconds = 1.0f / 60.0f;
    // 40 events, of which the first gets a bad name, the second an overlong argument and the third
    // a line break.
    for (int i = 0; i < 40; ++i) f.ad_events.push_back({"admob.rewarded.loaded", {}});
    f.ad_events[0] = {"Not A Name", {}};
    f.ad_events[1] = {"admob.rewarded.failed_to_load", {std::string(5000, 'e')}};
    f.ad_events[2] = {"admob.rewarded.failed_to_load", {"No\nfill"}};
    const fs::path path = temp_name("held");
    {
        av::app::ReplayWriter writer(path, header());
        // There is no flush here: the frame must reach the file when the writer is destroyed at
        // the end of the scope.
        writer.add(f);
    }
    std::string error;
    const auto replay = av::app::read_replay_file(path, error);
    fs::remove(path);
    ASSERT_TRUE(replay) << error;
    ASSERT_EQ(replay->frames.size(), 1u);
    const auto& events = replay->frames[0].ad_events;
    // The badly named event is dropped and does not use up a place: 39 remain and the first 32 are
    // kept. If the limit were applied before the drop, 31 would be left.
    ASSERT_EQ(events.size(), 32u);
    // With the first event gone, what was at index 1 is now at index 0.
    EXPECT_EQ(events[0].name, "admob.rewarded.failed_to_load");
    // An overlong argument is cut from 5000 to 1024 bytes, and the control character in the next
    // event becomes a question mark; neither event is lost.
    EXPECT_EQ(events[0].args[0].size(), 1024u);
    EXPECT_EQ(events[1].args[0], "No?fill");
}

}  // namespace
