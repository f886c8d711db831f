// The browser build's data package (scripts/web/pack_content) against the
// content and fonts the desktop reads: the same scene data, sounds as long and
// as loud, and glyph atlases baked to the same pixels.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/ogg_vorbis.h"
#include "platform/render/font.h"
#include "platform/scenes/content.h"
#include "tests/support/wav_analysis.h"

namespace av {
namespace {

namespace fs = std::filesystem;

const fs::path kRepo = fs::path(AEROVELT_TEST_DIR).parent_path();

std::vector<std::uint8_t> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WebPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Each test runs in a process of its own, maybe beside the others: a folder each.
        std::string folder = (fs::temp_directory_path() / "aerovelt_web_package.XXXXXX").string();
        packed_ = mkdtemp(folder.data()) != nullptr;
        package_ = new fs::path(fs::path(folder) / "package");
        // Quoted: a checkout's path may hold spaces (the build's own paths hold no quote).
        const std::string command = "'" + (kRepo / "scripts/web/pack_content").string() + "' '" + package_->string() + "'";
        packed_ = packed_ && std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        fs::remove_all(package_->parent_path());
        delete package_;
    }
    void SetUp() override { ASSERT_TRUE(packed_) << "scripts/web/pack_content failed (scripts/setup installs its tools)"; }

    static fs::path* package_;
    static bool packed_;
};

fs::path* WebPackage::package_ = nullptr;
bool WebPackage::packed_ = false;

TEST_F(WebPackage, HoldsEveryContentFileTheGameReadsWithTheSameData) {
    const fs::path content = kRepo / "content";
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), content);
        const fs::path packed = *package_ / "content" / relative;
        if (relative.filename() == "generated_by.json") {
            EXPECT_FALSE(fs::exists(packed)) << relative << ": the game never reads it";
        } else if (relative.extension() == ".json") {
            const auto original = bytes_of(entry.path());
            const auto minified = bytes_of(packed);
            EXPECT_EQ(nlohmann::json::parse(minified), nlohmann::json::parse(original)) << relative;
            EXPECT_LE(minified.size(), original.size()) << relative;
        } else if (relative.extension() != ".wav") {
            EXPECT_EQ(bytes_of(packed), bytes_of(entry.path())) << relative;
        }
    }
}

// Each sound as Ogg Vorbis: lossy, so not the same samples, but as many of
// them, at the same rate, and as loud.
TEST_F(WebPackage, SoundsAreAsLongAndAsLoud) {
    const fs::path previous = content_dir();
    int sounds = 0;
    for (const auto& entry : fs::directory_iterator(kRepo / "content/sounds")) {
        if (entry.path().extension() != ".wav") continue;
        ++sounds;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::exists(*package_ / "content/sounds" / (name + ".wav")));
        const auto wav = test_support::read_wav(entry.path());
        ASSERT_TRUE(wav);
        const auto decoded = decode_ogg_vorbis(bytes_of(*package_ / "content/sounds" / (name + ".ogg")));
        ASSERT_TRUE(std::holds_alternative<DecodedPcm>(decoded)) << std::get<std::string>(decoded);
        const DecodedPcm& pcm = std::get<DecodedPcm>(decoded);
        EXPECT_EQ(pcm.channels, wav->channels);
        EXPECT_EQ(pcm.sample_rate, wav->sample_rate);
        test_support::Recording ogg{pcm.sample_rate, pcm.channels, std::vector<std::vector<float>>(pcm.channels)};
        for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
            ogg.samples[i % pcm.channels].push_back(static_cast<float>(pcm.samples[i]) / 32768.0f);
        }
        EXPECT_EQ(ogg.samples[0].size(), wav->samples[0].size());
        EXPECT_NEAR(test_support::rms_dbfs(ogg.mono(0.0, ogg.seconds())), test_support::rms_dbfs(wav->mono(0.0, wav->seconds())),
                    0.5);

        // The game finds the packed sound by its name, as long as the WAV.
        set_content_dir(*package_ / "content");
        const AudioClip packed = AudioClip::named(name);
        set_content_dir(kRepo / "content");
        EXPECT_NEAR(packed.length, AudioClip::named(name).length, 1e-4f);
    }
    set_content_dir(previous);
    EXPECT_GT(sounds, 0);
}

// Only the characters an atlas bakes are kept, with their outlines, metrics
// and kerning: the atlases come out the same to the pixel.
TEST_F(WebPackage, FontsBakeTheSameAtlases) {
    std::u32string text;
    for (char32_t c = 32; c < 256; ++c) text += c;
    text += U"•…–—‘’“”€←↑→↓★☆";
    for (const char* file : {kRegularFontFile, kBoldFontFile}) {
        SCOPED_TRACE(file);
        const auto full = FontFace::load(file);
        const auto subset = FontFace::load(*package_ / "fonts" / fs::path(file).filename());
        ASSERT_TRUE(full && subset);
        EXPECT_LT(fs::file_size(*package_ / "fonts" / fs::path(file).filename()), fs::file_size(file) / 10);
        for (const int size : {13, 28, 64}) {
            const auto a = full->bake(size);
            const auto b = subset->bake(size);
            ASSERT_EQ(a->width, b->width);
            ASSERT_EQ(a->height, b->height);
            EXPECT_EQ(a->coverage, b->coverage) << size << " px";
            EXPECT_EQ(a->ascent, b->ascent);
            EXPECT_EQ(a->descent, b->descent);
            EXPECT_EQ(a->line_height, b->line_height);
            int differences = 0;
            for (const char32_t left : text) {
                const Glyph& g = a->glyph(left);
                const Glyph& h = b->glyph(left);
                differences += g.x0 != h.x0 || g.y0 != h.y0 || g.x1 != h.x1 || g.y1 != h.y1 || g.s0 != h.s0 ||
                               g.t0 != h.t0 || g.advance != h.advance;
                for (const char32_t right : text) differences += a->kerning(left, right) != b->kerning(left, right);
            }
            EXPECT_EQ(differences, 0) << size << " px";
        }
    }
}

}  // namespace
}  // namespace av
