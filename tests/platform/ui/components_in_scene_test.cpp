// The UI, animation and audio components read from a scene file: every field
// lands where the scene put it, and bad clip declarations are reported with
// their JSON path.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/services.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/scenes/content.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "tests/platform/prefs/temp_dir.h"

namespace av {
namespace {

using Json = nlohmann::json;

// Writes scene files into a temporary content directory, loads them through a SceneManager and
// compares the resulting components with the JSON. One test follows good values through to
// sliders, images, clips and audio sources, then steps the world to see a clip play out; the other
// loads scenes that must be refused and looks for the place and reason in the returned error. The
// fixture swaps the global content directory for its own while a test runs, so files have to be
// written before the load that reads them.
class ComponentsInSceneTest : public ::testing::Test {
protected:
    // The old directory is saved in the initializer list, before the body replaces it. The
    // subfolders are made here because the write helpers only open files and do not create missing
    // directories.
    ComponentsInSceneTest() : previous_(content_dir()) {
        std::filesystem::create_directories(dir_.path() / "scenes");
        std::filesystem::create_directories(dir_.path() / "sounds");
        write("build_list.json", Json{{"scenes", {"Level", "Broken", "ReadOnly"}}});
        set_content_dir(dir_.path());
    }
    // Runs before the members are destroyed, so the content directory no longer points at dir_
    // when dir_ goes away.
    ~ComponentsInSceneTest() override { set_content_dir(previous_); }

    void write(const std::string& relative, const Json& j) {
        std::ofstream(dir_.path() / relative) << j.dump(2);
    }

    /// A mono 8-bit WAV of `seconds` at 8000 Hz.
    void write_wav(const std::string& name, float seconds) {
        // One channel at one byte a sample makes this both the sample count and the byte count: 2
        // seconds give 16000.
        const auto data = static_cast<std::uint32_t>(seconds * 8000);
        std::ofstream out(dir_.path() / "sounds" / (name + ".wav"), std::ios::binary);
        // RIFF numbers are little-endian; writing them byte by byte gives the same file whatever
        // the machine's own order.
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto u16 = [&](std::uint16_t v) {
            out.put(static_cast<char>(v & 0xff));
            out.put(static_cast<char>(v >> 8));
        };
        out << "RIFF";
        // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk with
        // its header, 8 for the data chunk's header, then the samples. Two seconds give 16036.
        u32(36 + data);
        out << "WAVEfmt ";
        // The format chunk: 16 bytes long, PCM, one channel, 8000 samples and so 8000 bytes a
        // second, 1 byte a frame, 8 bits a sample.
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        u32(8000);
        u16(1);
        u16(8);
        out << "data";
        u32(data);
        // 8-bit WAV samples are unsigned, so silence is the midpoint 0x80, not 0.
        for (std::uint32_t i = 0; i < data; ++i) out.put(static_cast<char>(0x80));
    }

    TempDir dir_;
    std::filesystem::path previous_;
};

TEST_F(ComponentsInSceneTest, FieldsLandFromTheSceneFile) {
    // Written before the load because the clip's length is read from it. The clip "warning" gets
    // no file on purpose.
    write_wav("engine_loop", 2.0f);
    // Some values here are chosen to test more than copying: the slider's value comes before the
    // max_value that makes room for it, the image's fill lies above 1, and the first clip leaves
    // out speed and loop.
    write("scenes/Level.json", Json::parse(R"({"objects": [
      {"name": "Canvas", "children": [
        {"name": "Throttle", "components": [
          {"class": "Slider", "fields": {"value": 1.5, "min_value": 0, "max_value": 2}}]},
        {"name": "Fuel", "components": [
          {"class": "Image", "enabled": false,
           "fields": {"fill": 1.5, "sprite": "fuel_bar", "fill_method": "horizontal", "color": [1, 0, 0, 1]}}]},
        {"name": "gamePlay", "components": [
          {"class": "AnimationPlayer", "fields": {"clips": [
            {"name": "game_play", "length": 0.5},
            {"name": "throttle_slide", "length": 1.2, "speed": -1, "loop": true}]}},
          {"class": "Animator", "fields": {"state": "Idle"}}]}]},
      {"name": "Sound", "components": [
        {"class": "AudioSource",
         "fields": {"clip": "engine_loop", "loop": true, "volume": 0.6, "pitch": 1.25, "play_on_awake": true}}]},
      {"name": "fuel_audio", "components": [
        {"class": "AudioSource", "fields": {"clip": "warning", "mute": true}}]},
      {"name": "silent", "components": [{"class": "AudioSource", "fields": {"clip": null}}]}
    ]})"));

    av::app::StandaloneWorld world;
    SceneManager scenes(world);
    ASSERT_EQ(scenes.load_now("Level"), "");

    const Slider* slider = world.find("Canvas/Throttle")->get_component<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 1.5f);  // the range is wide enough, whatever order the fields came in
    EXPECT_EQ(slider->max_value, 2.0f);

    const Image* image = world.find("Canvas/Fuel")->get_component<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->enabled());
    // The scene says 1.5; fill is held to at most 1.
    EXPECT_EQ(image->fill(), 1.0f);
    EXPECT_EQ(image->sprite, "fuel_bar");
    EXPECT_EQ(image->fill_method, Image::FillMethod::Horizontal);
    EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 1));

    AnimationPlayer* player = world.find("Canvas/gamePlay")->get_component<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->clips().size(), 2u);
    const AnimationClip* game_play = player->find_clip("game_play");
    const AnimationClip* slide = player->find_clip("throttle_slide");
    ASSERT_NE(game_play, nullptr);
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(game_play->length, 0.5f);
    // Left out in the scene, so this and loop show the defaults: normal speed, no looping.
    EXPECT_EQ(game_play->speed, 1.0f);
    EXPECT_FALSE(game_play->loop);
    EXPECT_FLOAT_EQ(slide->length, 1.2f);
    EXPECT_EQ(slide->speed, -1.0f);
    EXPECT_TRUE(slide->loop);
    // Loading clips starts none of them, so the play call further down is what sets game_play
    // going.
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(world.find("Canvas/gamePlay")->get_component<Animator>()->state, "Idle");

    const AudioSource* engine = world.find("Sound")->get_component<AudioSource>();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->clip().name, "engine_loop");
    EXPECT_FLOAT_EQ(engine->clip().length, 2.0f);  // from the file's header
    EXPECT_TRUE(engine->loop());
    EXPECT_FLOAT_EQ(engine->volume(), 0.6f);
    EXPECT_FLOAT_EQ(engine->pitch(), 1.25f);
    EXPECT_TRUE(engine->is_playing());  // play_on_awake

    const AudioSource* warning = world.find("fuel_audio")->get_component<AudioSource>();
    EXPECT_EQ(warning->clip().name, "warning");
    EXPECT_EQ(warning->clip().length, 1.0f);  // no file: a silent placeholder
    EXPECT_TRUE(warning->is_muted());
    EXPECT_FALSE(warning->is_playing());
    // A null clip is no clip at all, unlike a name without a file, which still gives a clip with a
    // name and a length.
    EXPECT_FALSE(world.find("silent")->get_component<AudioSource>()->clip().is_valid());

    // The clips run once the scene runs.
    player->play("game_play");
    // Six steps of 0.1 make 0.6 seconds, past the clip's 0.5: it has stopped by itself and its
    // time rests at its length instead of running on to 0.6.
    for (int i = 0; i < 6; ++i) world.step(0.1f);
    EXPECT_FALSE(player->is_playing("game_play"));
    EXPECT_EQ(player->find_clip("game_play")->time(), 0.5f);
}

TEST_F(ComponentsInSceneTest, BadFieldsAreReportedWithTheirPath) {
    // The first clip is good and the second has a misspelt member, so the error has to count to
    // [1] within the list. The JSON path itself ends at the clips field; the index and clip name
    // follow in the message.
    write("scenes/Broken.json", Json::parse(R"({"objects": [
      {"name": "Gear", "components": [
        {"class": "AnimationPlayer", "fields": {"clips": [
          {"name": "GearRaise", "length": 1},
          {"name": "ladingGear", "length": 1, "sped": 2}]}}]}]})"));
    write("scenes/ReadOnly.json", Json::parse(R"({"objects": [
      {"name": "Horn", "components": [{"class": "AudioSource", "fields": {"time": 0.5}}]}]})"));

    av::app::StandaloneWorld world;
    SceneManager scenes(world);
    const std::string broken = scenes.load_now("Broken");
    EXPECT_NE(broken.find("scenes/Broken.json"), std::string::npos) << broken;
    EXPECT_NE(broken.find("/objects/0/components/0/fields/clips"), std::string::npos) << broken;
    EXPECT_NE(broken.find("[1]: clip \"ladingGear\": unknown member \"sped\""), std::string::npos) << broken;
    // The whole scene is refused, so the object holding the bad component does not appear either.
    EXPECT_EQ(world.find("Gear"), nullptr);

    // Uses the same manager again after a failed load. Here the field exists but cannot be set
    // from a scene, which is reported differently from an unknown name.
    const std::string read_only = scenes.load_now("ReadOnly");
    EXPECT_NE(read_only.find("\"time\" is read-only"), std::string::npos) << read_only;
}

}  // namespace
}  // namespace av
