/*
 * Checks decode_wav on WAV images assembled in memory. The builders nest: put16 and put32 write
 * little-endian fields, chunk frames a body with its tag and size, fmt and data make the two
 * required chunks, and riff wraps a list of chunks. The tests then spoil such images with wrong
 * fields, false sizes, cuts and random bytes, and expect either error text or a WavPcm. Its
 * samples are a view into the input, so the input has to outlive the result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/openal_wav.h"

namespace av {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Only the low 16 bits are written, lowest byte first: 22050, or 0x5622, becomes 22 56.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

void put_tag(Bytes& b, std::string_view tag) { b.insert(b.end(), tag.begin(), tag.end()); }

/// A chunk with its body padded to an even size; `declared` overrides the size field.
Bytes chunk(std::string_view id, const Bytes& body, std::optional<std::uint32_t> declared = std::nullopt) {
    Bytes b;
    put_tag(b, id);
    // The size field leaves out the 8-byte header and the pad byte: a body of 3 declares 3 but
    // takes up 8 + 3 + 1 = 12 bytes.
    put32(b, declared.value_or(static_cast<std::uint32_t>(body.size())));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
    return b;
}

Bytes fmt_body(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
               std::optional<std::uint16_t> block = std::nullopt) {
    // Bytes per frame, for example 2 * 16 / 8 = 4 for 16-bit stereo. Passing `block` makes a
    // header that contradicts itself.
    const std::uint16_t align = block.value_or(static_cast<std::uint16_t>(channels * bits / 8));
    Bytes b;
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * align);
    put16(b, align);
    put16(b, bits);
    return b;
}

Bytes fmt(std::uint16_t channels = 1, std::uint16_t bits = 16, std::uint32_t rate = 22050) {
    // Format tag 1 is plain PCM.
    return chunk("fmt ", fmt_body(1, channels, rate, bits));
}

Bytes data(std::size_t bytes) {
    Bytes body(bytes);
    // A known pattern, so that a test can tell which byte a sample view begins and ends on.
    for (std::size_t i = 0; i < bytes; ++i) body[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return chunk("data", body);
}

Bytes riff(const std::vector<Bytes>& chunks, std::string_view form = "WAVE") {
    Bytes b;
    put_tag(b, "RIFF");
    // The RIFF size includes the 4-byte form tag but not the 8 bytes before it. With fmt() and
    // data(8) it is 4 + 24 + 16 = 44, in a file of 52 bytes.
    std::size_t size = 4;
    for (const Bytes& c : chunks) size += c.size();
    put32(b, static_cast<std::uint32_t>(size));
    put_tag(b, form);
    for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
    return b;
}

Bytes cut(Bytes b, std::size_t drop) {
    // The size fields keep their old values, so they now promise more than is there. `drop` must
    // not exceed the size, or the subtraction wraps.
    b.resize(b.size() - drop);
    return b;
}

struct Malformed {
    const char* what;
    Bytes bytes;
    const char* error;  // a part of the error text
};

TEST(OpenAlWavTest, MalformedFilesAreRefusedWithAReason) {
    Bytes riff_header = riff({fmt(), data(8)});
    riff_header[3] = 'X';
    // Each row should fail for its own reason, so the rest of it is kept plausible: six channels
    // get 12 bytes, one whole frame, and 24-bit gets two. "block size" declares 2 where 16-bit
    // stereo needs 4, and "half a frame" has 3 bytes of a 4-byte frame. The huge sizes would wrap
    // if added to an offset in 32 bits, and the one in "LIST" shows that skipped chunks are
    // checked as well.
    const std::vector<Malformed> cases = {
        {"empty", {}, "shorter than a RIFF header"},
        {"eleven bytes", cut(riff({}), 1), "shorter than a RIFF header"},
        {"RIFX", riff_header, "not a RIFF/WAVE"},
        {"not WAVE", riff({fmt(), data(8)}, "AVI "), "not a RIFF/WAVE"},
        {"no chunks", riff({}), "no \"fmt \" chunk"},
        {"no data", riff({fmt()}), "no \"data\" chunk"},
        {"data before fmt", riff({data(8), fmt()}), "before the data"},
        {"short fmt", riff({chunk("fmt ", Bytes(14)), data(8)}), "too short"},
        {"float samples", riff({chunk("fmt ", fmt_body(3, 1, 22050, 32)), data(8)}), "format tag 3"},
        {"extensible", riff({chunk("fmt ", fmt_body(0xfffe, 1, 22050, 16)), data(8)}), "format tag 65534"},
        {"no channels", riff({chunk("fmt ", fmt_body(1, 0, 22050, 16)), data(8)}), "0 channels"},
        {"six channels", riff({chunk("fmt ", fmt_body(1, 6, 22050, 16)), data(12)}), "6 channels"},
        {"24-bit", riff({chunk("fmt ", fmt_body(1, 1, 22050, 24)), data(6)}), "24 bits"},
        {"no sample rate", riff({chunk("fmt ", fmt_body(1, 1, 0, 16)), data(8)}), "sample rate 0"},
        {"block size", riff({chunk("fmt ", fmt_body(1, 2, 22050, 16, 2)), data(8)}), "block size 2"},
        {"data cut short", cut(riff({fmt(), data(100)}), 10), "truncated"},
        {"fmt cut short", cut(riff({fmt()}), 4), "truncated"},
        {"huge chunk", riff({fmt(), chunk("data", Bytes(8), 0xffffffffu)}), "truncated"},
        {"huge unknown chunk", riff({chunk("LIST", Bytes(4), 0xfffffff8u), fmt(), data(8)}), "truncated"},
        {"empty data", riff({fmt(), data(0)}), "no samples"},
        {"half a frame", riff({fmt(2, 16), data(3)}), "no samples"},
    };
    for (const Malformed& c : cases) {
        const auto result = decode_wav(c.bytes);
        const auto* error = std::get_if<std::string>(&result);
        // A null pointer means that the file was decoded; stopping here keeps the next line from
        // dereferencing it.
        ASSERT_NE(error, nullptr) << c.what;
        EXPECT_NE(error->find(c.error), std::string::npos) << c.what << ": " << *error;
    }
}

TEST(OpenAlWavTest, ReadsPcmSkippingOtherChunksAndTrailingPartialFrames) {
    // An odd-sized chunk (padded) before "fmt ", and one after the data.
    const Bytes mono = riff({chunk("LIST", Bytes(3, 'a')), fmt(1, 16, 22050), data(10), chunk("note", Bytes(5))});
    const auto result = decode_wav(mono);
    const auto* pcm = std::get_if<WavPcm>(&result);
    // The message is evaluated only on failure, when the variant does hold the text.
    ASSERT_NE(pcm, nullptr) << std::get<std::string>(result);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->bits_per_sample, 16);
    EXPECT_EQ(pcm->sample_rate, 22050);
    ASSERT_EQ(pcm->samples.size(), 10u);
    // RIFF header 12, padded LIST 12, fmt 24 and data header 8 put the samples at offset 56.
    // Comparing pointers also proves that they are not copied.
    EXPECT_EQ(pcm->samples.data(), mono.data() + 12 + 12 + 24 + 8);
    EXPECT_EQ(pcm->samples[0], 1);
    // The last byte of the pattern: 9 * 7 + 1 = 64.
    EXPECT_EQ(pcm->samples[9], 64);

    // 5 bytes of 8-bit stereo: two whole frames; the odd data chunk ends the
    // file without its pad byte, and the RIFF size claims nothing.
    Bytes stereo = cut(riff({fmt(2, 8, 8000), data(5)}), 1);
    // Bytes 4 to 7 are the RIFF size, so the decoder has to go by the real length of the input.
    stereo[4] = stereo[5] = stereo[6] = stereo[7] = 0;
    const auto result2 = decode_wav(stereo);
    const auto* pcm2 = std::get_if<WavPcm>(&result2);
    ASSERT_NE(pcm2, nullptr) << std::get<std::string>(result2);
    EXPECT_EQ(pcm2->channels, 2);
    EXPECT_EQ(pcm2->bits_per_sample, 8);
    EXPECT_EQ(pcm2->sample_rate, 8000);
    EXPECT_EQ(pcm2->samples.size(), 4u);
}

// Whatever the bytes, the samples handed out lie inside them. Each input is
// copied into a buffer of exactly its size, so that a sanitizer build also
// catches any read past it.
void expect_inside(const Bytes& input, const std::string& what) {
    const Bytes exact(input.begin(), input.end());
    const auto result = decode_wav(exact);
    if (const auto* pcm = std::get_if<WavPcm>(&result)) {
        EXPECT_GE(pcm->samples.data(), exact.data()) << what;
        EXPECT_LE(pcm->samples.data() + pcm->samples.size(), exact.data() + exact.size()) << what;
        // Success implies at least one sample, in step with the "no samples" refusals above.
        EXPECT_FALSE(pcm->samples.empty()) << what;
    } else {
        EXPECT_FALSE(std::get<std::string>(result).empty()) << what;
    }
}

TEST(OpenAlWavTest, EveryTruncationIsRefused) {
    const Bytes whole = riff({chunk("LIST", Bytes(3, 'a')), fmt(), data(40)});
    // The loop stops short of the whole file. The data has an even length, so no pad byte ends the
    // file; a cut that took only a pad would be accepted, as the stereo case shows.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const Bytes prefix(whole.begin(), whole.begin() + static_cast<long>(n));
        EXPECT_TRUE(std::holds_alternative<std::string>(decode_wav(prefix))) << n << " bytes";
        expect_inside(prefix, std::to_string(n) + " bytes");
    }
}

TEST(OpenAlWavTest, CorruptedHeadersNeverReachOutside) {
    const Bytes whole = riff({chunk("LIST", Bytes(3, 'a')), fmt(2, 16), data(64)});
    // A fixed seed, and a generator whose output the standard defines, give the same 3000 inputs
    // on every run.
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        Bytes b = whole;
        // One to four bytes are overwritten, possibly with the value they had, so an input may
        // still be valid. That is why either outcome is accepted below.
        const int flips = 1 + i % 4;
        for (int f = 0; f < flips; ++f) {
            const std::size_t at = random() % 60;  // the headers, not the samples
            b[at] = static_cast<std::uint8_t>(random());
        }
        expect_inside(b, "corruption " + std::to_string(i));
    }
}

}  // namespace
}  // namespace av
