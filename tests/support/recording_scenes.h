#pragma once
// A stand-in for scene loading that records what was asked for: a name, or
// "#N" for a build index; the current scene is "Menu" at build index 2.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"

namespace test_support {

class RecordingScenes : public av::SceneRequests {
public:
    void load(std::string_view scene_name) override { loads.emplace_back(scene_name); }
    void load(int build_index) override { loads.push_back("#" + std::to_string(build_index)); }
    const std::string& current_name() const override { return name_; }
    int current_index() const override { return 2; }

    std::vector<std::string> loads;

private:
    std::string name_ = "Menu";
};

}  // namespace test_support
