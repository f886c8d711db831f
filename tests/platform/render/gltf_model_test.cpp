// Models read from glTF binaries: the committed test model (a textured box
// with a glowing lamp as its child, made by scripts/make_models), damaged
// copies of it and missing files; and the library that finds models by name.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/render/gltf_model.h"
#include "platform/render/model_library.h"
#include "platform/scenes/content.h"

namespace av {
namespace {

// Built from a directory fixed at compile time, so the tests can run from any working directory.
const std::filesystem::path kFixture = std::filesystem::path(AEROVELT_TEST_DIR) / "platform/render/models/textured_part.glb";

// Returns the raw bytes, with no newline translation or skipped whitespace. A file that cannot be
// opened gives an empty string, so callers check the size.
std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Owns one file in the system's temporary directory: written on construction, removed on
// destruction.
class TempFile {
public:
    explicit TempFile(const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() / ("aerovelt_model_" + std::to_string(++count_) + ".glb")) {
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // a loader opens the path.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    // Shared by all instances, which gives each file of this process its own name: the first ends
    // in 1, the next in 2.
    static inline int count_ = 0;
    std::filesystem::path path_;
};

TEST(GltfModel, ReadsNodesMaterialsAndTexturesInTheGamesAxes) {
    std::string error;
    const std::optional<Model> model = load_gltf_model(kFixture, error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->nodes.size(), 2u);
    const ModelNode* base = model->find("Base");
    const ModelNode* lamp = model->find("Lamp");
    ASSERT_TRUE(base && lamp);
    // A parent is an index into the model's nodes, with -1 for a root. find returns a pointer into
    // that same list, so the addresses can be compared below.
    EXPECT_EQ(base->parent, -1);
    EXPECT_EQ(&model->nodes[static_cast<std::size_t>(lamp->parent)], base);
    // Made at x +0.5 in the game's axes: mirrored twice on the way, it is back there.
    EXPECT_NEAR(glm::distance(lamp->position, glm::vec3(0.5f, 1.5f, -2.0f)), 0.0f, 1e-5f);

    // The lamp glows in its emissive colour.
    ASSERT_EQ(lamp->surfaces.size(), 1u);
    EXPECT_TRUE(lamp->surfaces[0].glowing);
    // The colour sits in the vertices themselves.
    EXPECT_EQ(lamp->surfaces[0].mesh.vertices.at(0).color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));

    // The box takes its texture's texels at its corners, and its triangles face out.
    ASSERT_EQ(base->surfaces.size(), 1u);
    const ModelSurface& box = base->surfaces[0];
    EXPECT_FALSE(box.glowing || box.see_through);
    for (const MeshVertex& v : box.mesh.vertices) {
        // The colour depends only on the signs of x and y: blue at upper +x, white at upper -x,
        // red at lower +x, green at lower -x. Exact equality works because each corner takes one
        // texel unblended and its channels are 0 or 1.
        const glm::vec4 expected = v.position.y > 0 ? (v.position.x > 0 ? glm::vec4(0, 0, 1, 1) : glm::vec4(1))
                                                    : (v.position.x > 0 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 1, 0, 1));
        EXPECT_EQ(v.color, expected) << "at " << v.position.x << ", " << v.position.y << ", " << v.position.z;
    }
    const std::vector<std::uint32_t>& ix = box.mesh.indices;
    // Keeps the reads of ix[i + 1] and ix[i + 2] below within the list.
    ASSERT_EQ(ix.size() % 3, 0u);
    for (std::size_t i = 0; i < ix.size(); i += 3) {
        const glm::vec3 a = box.mesh.vertices[ix[i]].position, b = box.mesh.vertices[ix[i + 1]].position,
                        c = box.mesh.vertices[ix[i + 2]].position;
        const glm::vec3 outward = glm::cross(b - a, c - a);
        // The box surrounds the origin, so a triangle's centroid points outward. A mirrored axis
        // without a matching swap of indices would reverse the winding and make this product
        // negative.
        EXPECT_GT(glm::dot(outward, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3;
        // Normals are stored apart from the winding, so one can be mirrored correctly and the
        // other not.
        EXPECT_GT(glm::dot(outward, box.mesh.vertices[ix[i]].normal), 0.0f) << "triangle " << i / 3;
    }
}

TEST(GltfModel, AMissingOrDamagedFileIsOneLineNamingItAndTheFault) {
    const std::string good = read_bytes(kFixture);
    // The edits below need these bytes to exist; an unreadable fixture stops here.
    ASSERT_GT(good.size(), 100u);
    // The JSON chunk starts at byte 20; its first accessor's count made far too large.
    std::string long_count = good;
    const std::size_t count_at = long_count.find("\"count\":", 20);
    ASSERT_NE(count_at, std::string::npos);
    // Starts past the 8 characters of the key and overwrites digits in place, so 24 would become
    // 99. The file keeps its length, and the fault lies in the accessor alone.
    for (std::size_t i = count_at + 8; std::isdigit(static_cast<unsigned char>(long_count[i])); ++i) long_count[i] = '9';
    std::string bad_json = good;
    // Six bytes replace six, leaving the chunk's length right, so only the parsing of the JSON can
    // fail.
    bad_json.replace(21, 6, "}}}}}}");
    std::string bad_magic = good;
    bad_magic.replace(0, 4, "glTX");
    struct Case {
        std::string bytes;
        const char* fault;  // part of the line
        const char* what;
    };
    const Case cases[] = {
        {"", "not a glTF binary", "empty"},
        {good.substr(0, good.size() / 2), "not a glTF binary", "cut in half"},
        {bad_magic, "not a glTF binary", "not glTF"},
        {bad_json, "not a glTF binary", "its JSON broken"},
        {long_count, "accessor", "an accessor longer than its buffer"},
    };
    for (const Case& c : cases) {
        // Lives until the end of the iteration, so the path stays valid for the load and the
        // messages.
        const TempFile file(c.bytes);
        std::string error;
        EXPECT_FALSE(load_gltf_model(file.path(), error)) << c.what;
        // The line must name the file, since whoever reads it in a log has no other way to tell
        // which model failed.
        EXPECT_NE(error.find(file.path().string()), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(load_gltf_model("/nonexistent/aircraft.glb", error));
    // A file that does not exist gets its own wording, distinct from one that exists but cannot be
    // read as glTF.
    EXPECT_EQ(error, "/nonexistent/aircraft.glb: no such file");
}

TEST(ModelLibrary, FindsModelsByNameAndLogsOneThatCannotBeHadOnce) {
    // The content directory is a global setting, so the current one is kept here and put back at
    // the end.
    const std::filesystem::path dir = content_dir();
    const std::filesystem::path other = std::filesystem::temp_directory_path() / "aerovelt_model_library";
    std::filesystem::create_directories(other / "models");
    // Without overwriting, a copy left by an interrupted run would make copy_file throw.
    std::filesystem::copy_file(kFixture, other / "models/part.glb", std::filesystem::copy_options::overwrite_existing);
    // The file exists and begins with the right four letters but holds nothing more, so it is
    // found and then fails to load.
    std::ofstream(other / "models/broken.glb") << "glTF";
    set_content_dir(other);

    EXPECT_NE(find_model("part"), nullptr);
    EXPECT_EQ(find_model("part"), find_model("part"));  // read once, kept
    // Drops earlier lines, so the count below covers only the names that fail.
    log().clear();
    // Each name is asked for twice: eight lookups must leave four lines, so failures are
    // remembered too. "../models/part" would lead to the existing part.glb if joined as a path,
    // yet it is refused as a name.
    for (const char* name : {"broken", "absent", "../models/part", ""}) {
        EXPECT_EQ(find_model(name), nullptr) << name;
        EXPECT_EQ(find_model(name), nullptr) << name;
    }
    ASSERT_EQ(log().lines().size(), 4u);  // one line each, however often asked
    // Lines appear in the order of asking, so the indices match the names in the loop.
    EXPECT_NE(log().lines()[0].find("MODEL: cannot load " + (other / "models/broken.glb").string()), std::string::npos);
    EXPECT_NE(log().lines()[1].find("absent.glb: no such file"), std::string::npos);
    EXPECT_NE(log().lines()[2].find("is not a model's name"), std::string::npos);

    // Restored before the directory is deleted, so the setting does not point at a removed place.
    set_content_dir(dir);
    std::filesystem::remove_all(other);
}

}  // namespace
}  // namespace av
