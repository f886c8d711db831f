// Templates: instantiated at a pose with their references resolved inside
// each copy, placed by scene files, named by template fields, and checked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/scenes/scene_builder.h"
#include "platform/scenes/template.h"
#include "tests/platform/scenes/content_fixture.h"

namespace av::test {
namespace {

using Journal = std::vector<std::string>;

// Makes a copy of its template where it stands.
class Spawner : public Component {
public:
    // The quoted names are what the rest of the test file depends on: scene JSON fills "prefab" by
    // that key, and find_field looks it up by the same string. Changing one breaks both uses,
    // though the C++ member can be renamed freely.
    static void bind(Binder<Spawner>& b) {
        b.field("prefab", &Spawner::prefab);
        b.method("spawn", &Spawner::spawn);
    }
    // The copy takes the spawner's own world pose, so a spawner at (0, 5, 0) puts the ship there
    // and not at the (100, 100, 100) written in the template. A second call overwrites the pointer
    // but leaves the earlier copy in the world.
    void spawn() { spawned = instantiate(world(), prefab, transform().position(), transform().rotation()); }

    // A scene writes this as a path string, and reading the field back through its class info
    // gives the same string.
    Template prefab;
    // Null until spawn() runs. It is not bound, so a scene file cannot set it.
    SceneObject* spawned = nullptr;
};

// References inside the template: the root ("."), paths below the root, and
// an object of the scene the copy is placed in ("/Dock").
constexpr const char* kShip = R"({
  "name": "Ship", "position": [100, 100, 100],
  "components": [{"class": "CoreFields", "fields": {"target": "Hull/Gun", "targets": [".", "Hull"], "probe": "Hull"}}],
  "children": [{"name": "Hull", "position": [0, 0, 2], "components": [{"class": "CoreProbe"}],
                "children": [{"name": "Gun", "position": [0, 1, 0]}]}]
})";
// The leading slash sends the lookup to the scene that receives the copy, so this template holds a
// reference that nothing inside it can satisfy, while "." still means the copy's own root.
constexpr const char* kBeacon = R"({
  "name": "Beacon", "components": [{"class": "CoreFields", "fields": {"target": "/Dock", "targets": ["."]}}]
})";

// Compares by distance, because turning offsets with quaternions leaves small rounding errors that
// exact equality would reject. A NaN in either vector makes the comparison false and so counts as
// a failure.
testing::AssertionResult near(const glm::vec3& a, const glm::vec3& b) {
    if (glm::length(a - b) < 1e-4f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

class SceneTemplates : public ContentFixture {
protected:
    // GoogleTest calls only the most derived SetUp, so the base version has to be called by hand,
    // and before the template files are written.
    void SetUp() override {
        ContentFixture::SetUp();
        write("templates/ship.json", kShip);
        write("templates/beacon.json", kBeacon);
    }
    // Each reference of a copy points into that copy.
    void expect_refers_to_itself(SceneObject& ship) {
        // A copy may carry a second Fields component added by a scene, as Flagship does. The
        // checks below count on this call giving the template's own one.
        const Fields& f = *ship.get_component<Fields>();
        SceneObject* hull = ship.find_child("Hull");
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // statement.
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(f.target.get(), ship.find_child("Hull/Gun"));
        ASSERT_EQ(f.targets.size(), 2u);
        // Addresses are compared, not names, since two copies of one template have equal names and
        // only the pointer tells them apart.
        EXPECT_EQ(f.targets[0].get(), &ship);
        EXPECT_EQ(f.targets[1].get(), hull);
        EXPECT_EQ(f.probe.get(), hull->get_component<Probe>());
    }
};

TEST_F(SceneTemplates, InstantiateAtAPoseWithReferencesInsideEachCopy) {
    const Template ship = load_template("templates/ship.json");
    ASSERT_TRUE(ship);
    // A quarter turn about y takes +z to +x, so the hull's offset (0, 0, 2) becomes (2, 0, 0) and
    // its world position (10 + 2, 0, 0).
    const glm::quat heading_90 = quat_from_euler({0, 90, 0});
    SceneObject* a = instantiate(world, ship, {10, 0, 0}, heading_90);
    // The glm::quat constructor takes w first, so (1, 0, 0, 0) is the identity and this copy keeps
    // its offsets unturned.
    SceneObject* b = instantiate(world, ship, {-10, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    expect_refers_to_itself(*a);
    expect_refers_to_itself(*b);

    EXPECT_TRUE(near(a->transform().position(), {10, 0, 0}));
    EXPECT_TRUE(near(a->find_child("Hull")->transform().position(), {12, 0, 0}));  // (0, 0, 2) turned by 90
    // The gun sits one unit above the hull along the turning axis, so the heading leaves its y
    // offset alone.
    EXPECT_TRUE(near(a->find_child("Hull/Gun")->transform().position(), {12, 1, 0}));
    EXPECT_TRUE(near(b->find_child("Hull")->transform().position(), {-10, 0, 2}));
    // Two copies of Ship, Hull and Gun make six; loading the template by itself adds nothing to
    // the world.
    EXPECT_EQ(world.object_count(), 6u);

    // Each copy is created and activated inside its own instantiate call, so the hooks come copy
    // by copy. Once the world steps they come phase by phase across both copies.
    EXPECT_EQ(take_frame_hooks(), (Journal{"Hull.created", "Hull.activated", "Hull.created", "Hull.activated"}));
    world.step(0.1f);
    EXPECT_EQ(take_frame_hooks(), (Journal{"Hull.first_frame", "Hull.first_frame", "Hull.frame", "Hull.frame",
                                           "Hull.after_frame", "Hull.after_frame"}));
}

TEST_F(SceneTemplates, InstantiateUnderAParentKeepsTheGivenWorldPose) {
    SceneObject& parent = world.create_object("Parent");
    parent.transform().set_local_position({0, 10, 0});
    // The parent's offset and scale have to be undone: a world position of (5, 0, 0) at scale 1
    // means a local position of (2.5, -5, 0) and a local scale of 0.5.
    parent.transform().set_local_scale({2, 2, 2});
    SceneObject* ship = instantiate(world, load_template("templates/ship.json"), {5, 0, 0}, glm::quat(1, 0, 0, 0),
                                    &parent);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->parent(), &parent);
    EXPECT_TRUE(near(ship->transform().position(), {5, 0, 0}));
    EXPECT_TRUE(near(ship->transform().lossy_scale(), {1, 1, 1}));
    EXPECT_EQ(world.find("Parent/Ship"), ship);

    // Under an inactive parent the copy waits for it.
    SceneObject& off = world.create_object("Off");
    off.set_active(false);
    // Empties the journal of the first ship's hooks, so that the checks below see the waiting copy
    // alone.
    take_journal();
    SceneObject* waiting = instantiate(world, load_template("templates/ship.json"), {}, glm::quat(1, 0, 0, 0), &off);
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->active_in_hierarchy());
    // Even "created" is held back, not just "activated"; both arrive when the parent is switched
    // on.
    EXPECT_EQ(take_journal(), Journal{});
    off.set_active(true);
    EXPECT_EQ(take_journal(), (Journal{"Hull.created", "Hull.activated"}));
}

TEST_F(SceneTemplates, PlacedByASceneFileWithOverrides) {
    // Name and position in the entry replace the template's, while its components are added to
    // those the copy already has. Dock's path runs through the new name, Flagship, into the copy's
    // children.
    write_scene("First", R"([
      {"template": "templates/ship.json", "name": "Flagship", "position": [1, 0, 0],
       "components": [{"class": "CoreFields", "fields": {"target": "Flagship/Hull"}}]},
      {"name": "Dock", "components": [{"class": "CoreFields", "fields": {"target": "Flagship/Hull/Gun"}}]},
      {"template": "templates/beacon.json"}
    ])");
    // An empty string means success; otherwise load_now returns the error text.
    ASSERT_EQ(scenes->load_now("First"), "");
    SceneObject* flagship = world.find("Flagship");
    ASSERT_NE(flagship, nullptr);
    EXPECT_EQ(world.find("Ship"), nullptr);
    EXPECT_TRUE(near(flagship->transform().position(), {1, 0, 0}));
    expect_refers_to_itself(*flagship);
    // The scene's own component on the copy resolves its paths in the scene.
    ASSERT_EQ(flagship->components().size(), 2u);
    // Template components come first and the scene's follow, so index 1 is the one added by the
    // scene. The cast is unchecked and depends on that order.
    EXPECT_EQ(static_cast<Fields&>(*flagship->components()[1]).target.get(), world.find("Flagship/Hull"));
    EXPECT_EQ(world.find("Dock")->get_component<Fields>()->target.get(), world.find("Flagship/Hull/Gun"));
    const Fields& beacon = *world.find("Beacon")->get_component<Fields>();
    EXPECT_EQ(beacon.target.get(), world.find("Dock"));
    EXPECT_EQ(beacon.targets[0].get(), world.find("Beacon"));

    // Placed at runtime, "/Dock" is the running scene's Dock.
    SceneObject* second = instantiate(world, load_template("templates/beacon.json"), {}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->get_component<Fields>()->target.get(), world.find("Dock"));
    // Two Beacons exist by now, so the check uses the returned pointer and not a lookup by name.
    EXPECT_EQ(second->get_component<Fields>()->targets[0].get(), second);
}

TEST_F(SceneTemplates, TemplateFieldNamesAFileCheckedWhenTheSceneLoads) {
    write_scene("First", R"([{"name": "Spawner", "position": [0, 5, 0], "components": [
                                {"class": "SceneSpawner", "fields": {"prefab": "templates/ship.json"}}]}])");
    write_scene("Bad", R"([{"name": "Spawner", "components": [
                              {"class": "SceneSpawner", "fields": {"prefab": "templates/missing.json"}}]}])");
    ASSERT_EQ(scenes->load_now("First"), "");
    Spawner& spawner = *world.find("Spawner")->get_component<Spawner>();
    spawner.spawn();
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(spawner.spawned->name(), "Ship");
    EXPECT_TRUE(near(spawner.spawned->transform().position(), {0, 5, 0}));
    EXPECT_EQ(spawner.class_info().find_field("prefab")->get(&spawner), "templates/ship.json");

    // The report chains the scene file, the JSON path of the field and the template loader's
    // reason. It comes from load_now itself, with no call to spawn().
    EXPECT_EQ(scenes->load_now("Bad"),
              "scenes/Bad.json: /objects/0/components/0/fields/prefab: "
              "bad template: templates/missing.json: cannot open the file");
}

TEST_F(SceneTemplates, LoadingRefusesBadTemplatesWithTheFileAndPath) {
    write("templates/not_json.json", "{");
    write("templates/unknown_key.json", R"({"name": "T", "children": [{"nmae": "C"}]})");
    struct Case {
        const char* path;
        const char* message;
    };
    // The second and third cases must fail for where they point, not because a file is absent, so
    // their messages differ from the first.
    const std::vector<Case> cases = {
        {"templates/missing.json", "templates/missing.json: cannot open the file"},
        {"../ship.json", "../ship.json: a template path must stay inside the content directory"},
        {"/etc/hostname", "/etc/hostname: a template path must stay inside the content directory"},
        {"templates/not_json.json", "templates/not_json.json: not valid JSON"},
        {"templates/unknown_key.json", "templates/unknown_key.json: /children/0/nmae: unknown key \"nmae\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            load_template(c.path);
            // ADD_FAILURE records the problem without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& e) {
            // rfind with position 0 matches only at the start, so this is a prefix test and leaves
            // room for further detail such as the JSON parser's own words.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // The log is shared and may hold older lines; remembering its length limits the search to what
    // the next call writes.
    const std::size_t from = log().lines().size();
    // Unlike a bad path, which throws, an empty template gives null and a log line.
    EXPECT_EQ(instantiate(world, Template{}, {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log().contains("SCENE: cannot instantiate an empty template", from));
    EXPECT_EQ(world.object_count(), 0u);
}

TEST_F(SceneTemplates, SamePathInAnotherContentDirectoryIsAnotherTemplate) {
    // Loading this one first matters: if templates were remembered by relative path alone, the
    // later load would give "Ship" again.
    ASSERT_EQ(load_template("templates/ship.json").document->at("name"), "Ship");
    const TempDir other;
    std::filesystem::create_directories(other.path() / "templates");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // template is loaded.
    std::ofstream(other.path() / "templates/ship.json") << R"({"name": "Other"})";
    const std::filesystem::path dir = content_dir();
    set_content_dir(other.path());
    const Template t = load_template("templates/ship.json");
    // The content directory is global state, so it is put back before the check; the loaded
    // document stays usable after the switch.
    set_content_dir(dir);
    EXPECT_EQ(t.document->at("name"), "Other");
}

}  // namespace
}  // namespace av::test

// The registered name, not the C++ class name, is what scene files write under "class". The macro
// stands outside the namespaces and so needs the qualified type.
AV_REGISTER_COMPONENT_AS(av::test::Spawner, "SceneSpawner")
