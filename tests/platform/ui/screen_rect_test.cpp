// The screen-space textured rectangle: its hit test, its rectangle as scene
// files write it, and loading image resources by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/scenes/content.h"
#include "platform/ui/screen_texture.h"
#include "tests/platform/prefs/temp_dir.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace av {
namespace {

using Json = nlohmann::json;

TEST(ScreenRectangle, HitTestHoldsLowerLeftEdgesAndNotUpperRight) {
    const ScreenRectangle r{10.0f, 20.0f, 30.0f, 40.0f};  // x 10..40, y 20..60
    struct Case {
        glm::vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{10.0f, 20.0f}, true},    // lower-left corner
        {{25.0f, 20.0f}, true},    // lower edge
        {{10.0f, 59.9f}, true},    // left edge, just below the top
        {{39.9f, 59.9f}, true},    // just inside the upper-right corner
        {{40.0f, 30.0f}, false},   // right edge
        {{25.0f, 60.0f}, false},   // upper edge
        {{40.0f, 60.0f}, false},   // upper-right corner
        {{9.99f, 30.0f}, false},   // left of it
        {{25.0f, 19.99f}, false},  // below it
    };
    for (const Case& c : cases) {
        // The checks share one source line, so the trace is what tells which point failed.
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(r.contains(c.point), c.inside);
    }
    // Rectangles that share an edge never both hold a point on it.
    const ScreenRectangle right_neighbour{40.0f, 20.0f, 30.0f, 40.0f};
    // The right edge is x = 10 + 30 = 40, which is also the neighbour's left edge. As left edges
    // belong to a rectangle and right edges do not, the point falls to the neighbour alone.
    EXPECT_FALSE(r.contains({40.0f, 30.0f}) && right_neighbour.contains({40.0f, 30.0f}));
    EXPECT_TRUE(right_neighbour.contains({40.0f, 30.0f}));

    // With zero width the test becomes 10 <= x < 10, which no point meets, not even one on the
    // edge.
    EXPECT_FALSE((ScreenRectangle{10.0f, 20.0f, 0.0f, 40.0f}.contains({10.0f, 30.0f})));
    // The point x = 8 lies between 5 and 10, so it would count as inside if a negative width were
    // flipped to a positive one; it must not be.
    EXPECT_FALSE((ScreenRectangle{10.0f, 20.0f, -5.0f, 40.0f}.contains({8.0f, 30.0f})));
}

TEST(ScreenRectangle, SceneFilesWriteItAsXYWidthHeight) {
    // A rectangle names no objects, so a resolver with nothing behind it is enough.
    const RefResolver no_refs;
    ScreenRectangle r;
    EXPECT_EQ(FieldCodec<ScreenRectangle>::from_json(Json::parse("[1, 2.5, 30, 40]"), r, no_refs), "");
    EXPECT_EQ(r, (ScreenRectangle{1.0f, 2.5f, 30.0f, 40.0f}));
    EXPECT_EQ(FieldCodec<ScreenRectangle>::to_json(r), Json::parse("[1, 2.5, 30, 40]"));

    // Wrong length, wrong element type, wrong container and null. The second has three good
    // numbers before the bad one, so it catches a reader that stores values as it goes: 3 would
    // have replaced the 30.
    for (const char* bad : {"[1, 2, 3]", "[1, 2, 3, \"4\"]", "{\"x\": 1}", "null"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(FieldCodec<ScreenRectangle>::from_json(Json::parse(bad), r, no_refs), "");
        EXPECT_EQ(r, (ScreenRectangle{1.0f, 2.5f, 30.0f, 40.0f}));  // left as it was
    }
}

TEST(ScreenRectangle, ScreenTextureFieldsAreReachableByName) {
    const ClassInfo* info = ClassRegistry::instance().find("ScreenTexture");
    ASSERT_NE(info, nullptr);
    // The factory returns the component as its base type; the cast below holds because the class
    // info was looked up under this class's registered name.
    auto component = info->factory();
    auto& texture = static_cast<ScreenTexture&>(*component);
    const RefResolver no_refs;
    // Fields are set on a bare component, with no scene object or world around it.
    EXPECT_EQ(info->find_field("rect")->set(&texture, Json::parse("[998, 79, 192, 192]"), no_refs), "");
    EXPECT_EQ(info->find_field("texture")->set(&texture, "handle", no_refs), "");
    EXPECT_EQ(info->find_field("color")->set(&texture, Json::parse("[1, 1, 1, 0.5]"), no_refs), "");
    EXPECT_EQ(texture.rect, (ScreenRectangle{998.0f, 79.0f, 192.0f, 192.0f}));
    EXPECT_EQ(texture.texture, "handle");
    EXPECT_FLOAT_EQ(texture.color.a, 0.5f);
}

class ScreenRectImageTest : public ::testing::Test {
protected:
    ScreenRectImageTest() : previous_(content_dir()) {
        // The content directory is a subfolder of the temporary one, which leaves room for a file
        // beside it that is real yet outside the content.
        std::filesystem::create_directories(content() / "images");
        set_content_dir(content());
    }
    // Runs before the temporary directory is removed, so the global setting does not outlive the
    // folder it names.
    ~ScreenRectImageTest() override { set_content_dir(previous_); }

    std::filesystem::path content() const { return dir_.path() / "content"; }
    // Mirrors how load_image is given names: no folder and no extension, so "handle" stands for
    // images/handle.png.
    std::filesystem::path image_path(const std::string& name) const { return content() / "images" / (name + ".png"); }

    /// A 2 × 3 RGB PNG: red top-left, blue bottom-right, the rest grey.
    static void write_png(const std::filesystem::path& path) {
        // Three rows of two pixels at three bytes each make 18 bytes, all starting as grey.
        std::vector<std::uint8_t> rgb(2 * 3 * 3, 128);
        rgb[0] = 255;
        rgb[1] = 0;
        rgb[2] = 0;
        // The last pixel is row 2, column 1, so its bytes start at (2 * 2 + 1) * 3 = 15.
        rgb[15] = 0;
        rgb[16] = 0;
        rgb[17] = 255;
        // The final argument is the row stride, 6 bytes. The writer returns 0 on failure, which
        // would otherwise surface later as a puzzling load error.
        ASSERT_NE(stbi_write_png(path.c_str(), 2, 3, 3, rgb.data(), 2 * 3), 0);
    }

    TempDir dir_;
    std::filesystem::path previous_;
};

TEST_F(ScreenRectImageTest, LoadsAPngByNameAsRgbaRowsFromTheTop) {
    write_png(image_path("handle"));

    const auto image = load_image("handle");
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->name, "handle");
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 3);
    // Four bytes per pixel although the file stores three; the loader adds an alpha of 255.
    ASSERT_EQ(image->pixels.size(), 2u * 3u * 4u);
    // The first pixel being red and the last blue fixes the row order: stored from the bottom up,
    // the data would start with a grey pixel.
    EXPECT_EQ((std::vector<std::uint8_t>(image->pixels.begin(), image->pixels.begin() + 4)),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ((std::vector<std::uint8_t>(image->pixels.end() - 4, image->pixels.end())),
              (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

TEST_F(ScreenRectImageTest, GivesNoTextureForMissingUnreadableOrEscapingNames) {
    std::ofstream(image_path("broken")) << "not a png at all";
    write_png(dir_.path() / "outside.png");  // a readable image, but outside the content directory

    // Marks the end of the shared log, so that only a line written by the loads below can match.
    const std::size_t from = log().lines().size();
    EXPECT_FALSE(load_image("broken").has_value());
    EXPECT_TRUE(log().contains("IMAGE: [broken]", from));

    EXPECT_FALSE(load_image("missing").has_value());
    EXPECT_FALSE(load_image("").has_value());
    // Two steps up from content/images lead to outside.png, which exists and decodes. The refusal
    // must therefore come from the name leaving the content directory, not from a missing file.
    EXPECT_FALSE(load_image("../../outside").has_value());
}

}  // namespace
}  // namespace av
