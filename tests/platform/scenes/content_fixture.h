#pragma once
// A fresh content directory for one test: the test writes the build list,
// scenes and templates it needs; the previous content directory comes back
// in TearDown.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/services.h"
#include "platform/core/world.h"
#include "platform/scenes/content.h"
#include "platform/scenes/scene_manager.h"
#include "tests/platform/core/probe.h"
#include "tests/platform/prefs/temp_dir.h"

namespace av::test {

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        take_journal();
        previous_dir_ = content_dir();
        set_content_dir(dir_.path());
        write("build_list.json", R"({"scenes": ["First", "Second", "Bad", "Missing"]})");
        scenes = std::make_unique<SceneManager>(world);
    }
    void TearDown() override {
        scenes.reset();
        set_content_dir(previous_dir_);
    }

    /// Writes a content file (directories made as needed).
    void write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = dir_.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void write_scene(const std::string& name, const std::string& objects) {
        write("scenes/" + name + ".json", R"({"objects": )" + objects + "}");
    }

    av::app::StandaloneWorld world;
    std::unique_ptr<SceneManager> scenes;

private:
    TempDir dir_;
    std::filesystem::path previous_dir_;
};

}  // namespace av::test
