// Which shapes the renderer leaves out: those past their `max_distance`, and
// those wholly outside the view; never one whose centre is outside the view
// but whose body reaches into it.

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/run_executable.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Json unlit_box(const char* name, Json position, Json size, Json color, float max_distance = 0.0f) {
    return {{"name", name}, {"position", position},
            {"components", {{{"class", "MeshRenderer"}, {"fields", {{"shape", "box"}, {"size", size}, {"color", color},
                                                                     {"unlit", true}, {"max_distance", max_distance}}}}}}};
}

TEST(ShapeReach, ShapesPastTheirReachAreLeftOutAndThoseReachingIntoTheViewAreDrawn) {
    const fs::path dir = fs::temp_directory_path() / ("aerovelt_shape_reach_test_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "build_list.json") << Json{{"scenes", {"Boot", "Splash"}}}.dump();
    // The camera at the origin looks along +z; at z = 10 the view is about 10 m either side.
    const Json objects = {
        {{"name", "MainCamera"}, {"tag", "MainCamera"}, {"components", {{{"class", "Camera"}}}}},
        // Its centre 38 m to the right, out of the view; its left end 8 m to the right, in it.
        unlit_box("Reaching", {38, 0, 10}, {60, 2, 2}, {1, 0, 1, 1}),
        unlit_box("InReach", {-15, 0, 80}, {10, 10, 2}, {0, 1, 1, 1}, 100.0f),
        unlit_box("OutOfReach", {15, 0, 80}, {10, 10, 2}, {1, 1, 0, 1}, 50.0f),
    };
    std::ofstream(dir / "scenes" / "Splash.json") << Json{{"objects", objects}}.dump();

    const fs::path file = dir / "shot.png";
    const test_support::RunResult r =
        test_support::run_aerovelt("--content " + dir.string() + " --screenshot " + file.string() + " --at 0.1 --scene Splash");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    int width = 0, height = 0, channels = 0;
    unsigned char* rgb = stbi_load(file.c_str(), &width, &height, &channels, 3);
    fs::remove_all(dir);
    ASSERT_NE(rgb, nullptr);
    auto at = [&](int x, int y) {
        const unsigned char* p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto is = [](const std::array<int, 3>& c, int red, int green, int blue) {
        return std::abs(c[0] - red) < 40 && std::abs(c[1] - green) < 40 && std::abs(c[2] - blue) < 40;
    };
    EXPECT_TRUE(is(at(1250, 360), 255, 0, 255)) << "the box reaching into the view";
    EXPECT_TRUE(is(at(523, 360), 0, 255, 255)) << "the box within its reach";
    EXPECT_FALSE(is(at(757, 360), 255, 255, 0)) << "the box past its reach";
    stbi_image_free(rgb);
}

}  // namespace
