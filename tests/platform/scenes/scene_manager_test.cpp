// Scene loading: by name and build index, at the end of the frame, objects
// kept through loads, and bad scene files that must leave the running scene alone.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "tests/platform/scenes/content_fixture.h"

namespace av::test {
namespace {

using Journal = std::vector<std::string>;

// Three objects that use the scene format widely. The references need the whole tree to exist
// before they are resolved: Child's "target" is Child itself, and "targets" names Other, which
// comes later in the file. Child is inactive and its component disabled, yet its fields must still
// be filled in.
constexpr const char* kFirst = R"([
  {"name": "Root", "tag": "Level", "position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2],
   "components": [{"class": "CoreProbe", "fields": {"label": "first"}}],
   "children": [
     {"name": "Child", "active": false,
      "components": [{"class": "CoreFields", "enabled": false,
                      "fields": {"count": 3, "mode": 1, "target": "Root/Child", "probe": "Root",
                                 "targets": ["Root", "Other"],
                                 "on_press": {"target": "Root", "call": "CoreProbe.ping"}}}]}]},
  {"name": "Other"}
])";

// The probe's label starts its journal entries, so "second.created" can be told from
// "first.created".
constexpr const char* kSecond = R"([
  {"name": "SecondRoot", "components": [{"class": "CoreProbe", "fields": {"label": "second"}}]}
])";

// Provides two good scenes and leaves "Bad" and "Missing" in the build list without files. Tests
// load either at once with load_now(), which returns "" or the reason for refusal, or by a request
// to world.scenes() that takes effect during step(). The probes' journal then shows which hooks
// ran and in what order; taking it also empties it, so tests discard earlier entries before the
// part they check.
class SceneLoad : public ContentFixture {
protected:
    void SetUp() override {
        // Must come first: it points the content directory at the temporary one and creates the
        // scene manager.
        ContentFixture::SetUp();
        write_scene("First", kFirst);
        write_scene("Second", kSecond);
    }
    // Dereferences both lookups unchecked, so the path must name an object that find() returns and
    // that carries a Probe.
    Probe& probe_of(const char* path) { return *world.find(path)->get_component<Probe>(); }
};

TEST_F(SceneLoad, ByNameBuildsTheObjectsWithTheirFields) {
    // The list holds names only: "Bad" and "Missing" appear although neither has a file.
    EXPECT_EQ(scenes->build_list(), (std::vector<std::string>{"First", "Second", "Bad", "Missing"}));
    ASSERT_EQ(scenes->load_now("First"), "");
    EXPECT_EQ(scenes->current_name(), "First");
    EXPECT_EQ(scenes->current_index(), 0);
    EXPECT_EQ(world.scenes().current_name(), "First");
    // Root, Child and Other: the inactive Child counts too.
    EXPECT_EQ(world.object_count(), 3u);

    SceneObject* root = world.find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Level");
    EXPECT_EQ(root->transform().local_position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(root->transform().local_euler().y, 90.0f, 1e-3f);
    EXPECT_EQ(root->transform().local_scale(), glm::vec3(2, 2, 2));
    // No frame hooks yet, as load_now() builds and activates without running a frame.
    EXPECT_EQ(take_journal(), (Journal{"first.created", "first.activated"}));

    // Child is loaded with "active": false, hence the lookup that includes inactive objects.
    SceneObject* child = world.find_including_inactive("Root/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->active_self());
    Fields& fields = *child->get_component<Fields>();
    EXPECT_FALSE(fields.enabled());
    EXPECT_EQ(fields.count, 3);
    EXPECT_EQ(fields.mode, Mode::Climb);
    EXPECT_EQ(fields.target.get(), child);
    // The same path "Root" gives an object in "targets" but that object's Probe here: the field's
    // type decides what a path resolves to.
    EXPECT_EQ(fields.probe.get(), &probe_of("Root"));
    EXPECT_EQ(fields.targets.size(), 2u);
    EXPECT_EQ(fields.targets[1].get(), world.find("Other"));
    // The binding was resolved at load: calling it runs ping on Root's probe, taking pings from 0
    // to 1.
    EXPECT_TRUE(fields.on_press.call());
    EXPECT_EQ(probe_of("Root").pings, 1);
}

TEST_F(SceneLoad, ByBuildIndexReplacesTheCurrentScene) {
    ASSERT_EQ(scenes->load_now(0), "");
    // Drops the entries of the first load, so that the journal below holds the replacement alone.
    take_journal();
    ASSERT_EQ(scenes->load_now(1), "");
    EXPECT_EQ(scenes->current_name(), "Second");
    EXPECT_EQ(scenes->current_index(), 1);
    // Searches inactive objects as well, so a Root that was merely switched off would be noticed.
    EXPECT_EQ(world.find_including_inactive("Root"), nullptr);
    EXPECT_EQ(world.object_count(), 1u);
    // The new scene is built and checked first, then the old one goes, then the new one goes live.
    EXPECT_EQ(take_journal(), (Journal{"first.deactivated", "first.destroyed", "second.created", "second.activated"}));
}

// Valid indices are 0 to 3, so 4 is the first one past the end. The -1 that index_of() gives for
// an unknown name is refused as well if it is passed on to load_now(). Either way the running
// scene keeps its three objects.
TEST_F(SceneLoad, UnknownNameOrIndexIsRefusedWithAReason) {
    ASSERT_EQ(scenes->load_now("First"), "");
    EXPECT_EQ(scenes->index_of("Second"), 1);
    EXPECT_EQ(scenes->index_of("Nope"), -1);
    EXPECT_EQ(scenes->load_now("Nope"), "scene \"Nope\" is not in the build list");
    EXPECT_EQ(scenes->load_now(4), "no scene with build index 4 (the build list has 4)");
    EXPECT_EQ(scenes->load_now(-1), "no scene with build index -1 (the build list has 4)");
    EXPECT_EQ(scenes->current_name(), "First");
    EXPECT_EQ(world.object_count(), 3u);
}

// A load asked for in the middle of a frame must not pull objects away from hooks still to run.
// The probe makes the request in its frame hook and notes the current scene's name in after_frame,
// which must still be "First".
TEST_F(SceneLoad, RequestedDuringAFrameHappensAtTheEndOfThatFrame) {
    struct Case {
        const char* what;
        std::function<void(SceneRequests&)> request;
    };
    const std::vector<Case> cases = {
        {"by name", [](SceneRequests& s) { s.load("Second"); }},
        {"by build index", [](SceneRequests& s) { s.load(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(scenes->load_now("First"), "");
        // Uses up the probe's first frame, so that the step under test records only frame and
        // after_frame before the change of scene.
        world.step(0.1f);
        Probe& first = probe_of("Root");
        std::string name_in_after_frame;
        first.actions["frame"] = [&c](Probe& p) { c.request(p.world().scenes()); };
        // Writes to a local of this round, which is sound because the probe is destroyed by the
        // step below, before the local goes.
        first.actions["after_frame"] = [&](Probe& p) { name_in_after_frame = p.world().scenes().current_name(); };
        take_journal();

        world.step(0.1f);
        EXPECT_EQ(name_in_after_frame, "First");
        EXPECT_EQ(scenes->current_name(), "Second");
        // The old scene finishes its frame before it is taken down, and the new one goes live
        // within the same step.
        EXPECT_EQ(take_frame_hooks(), (Journal{"first.frame", "first.after_frame", "first.deactivated",
                                           "first.destroyed", "second.created", "second.activated"}));
        // The new scene's first_frame waits for the next step; being activated at the end of a
        // frame does not run it.
        world.step(0.1f);
        EXPECT_EQ(take_frame_hooks(), (Journal{"second.first_frame", "second.frame", "second.after_frame"}));
    }
}

TEST_F(SceneLoad, KeptObjectSurvivesAndTheNewSceneMayReferToIt) {
    // Replaces the file from SetUp. Its reference points outside the scene, to an object that
    // exists only because it was kept.
    write_scene("Second", R"([
      {"name": "SecondRoot", "components": [{"class": "CoreFields", "fields": {"target": "Keeper/Part"}}]}
    ])");
    ASSERT_EQ(scenes->load_now("First"), "");
    SceneObject& keeper = world.create_object("Keeper");
    Probe& kept_probe = keeper.add_component<Probe>();
    world.create_object("Part", &keeper);
    // Only the parent is marked; Part stays because it is Keeper's child.
    world.keep_on_scene_load(keeper);
    // Lets Keeper have its first frame now, so that a second first_frame after the load would show
    // up below.
    world.step(0.1f);
    take_journal();

    ASSERT_EQ(scenes->load_now("Second"), "");
    // Compares addresses: it must be the very same object and not a rebuilt one.
    EXPECT_EQ(world.find("Keeper"), &keeper);
    EXPECT_EQ(world.find("SecondRoot")->get_component<Fields>()->target.get(), world.find("Keeper/Part"));
    // No Keeper entry: the load neither deactivates nor restarts it. SecondRoot has no probe and
    // so records nothing.
    EXPECT_EQ(take_frame_hooks(), (Journal{"first.deactivated", "first.destroyed"}));
    world.step(0.1f);
    EXPECT_EQ(take_frame_hooks(), (Journal{"Keeper.frame", "Keeper.after_frame"}));
    EXPECT_TRUE(kept_probe.is_live());

    // Kept through every later load too.
    ASSERT_EQ(scenes->load_now("First"), "");
    EXPECT_EQ(world.find("Keeper"), &keeper);
    // Three objects from "First", plus Keeper and Part.
    EXPECT_EQ(world.object_count(), 5u);
}

// A bad scene file fails with one message naming the file, the JSON path and
// the fault, and leaves the running scene as it was.
class SceneErrors : public SceneLoad {};

TEST_F(SceneErrors, BadSceneFilesFailWithOneMessageAndLeaveTheCurrentSceneRunning) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;  // content path -> text
        std::vector<std::string> message;           // parts the message must hold
        const char* scene = "Bad";
    };
    // Placed ahead of the faulty object in some cases: a loader that made objects live as it read
    // them would leave "Fine" behind and "bad" entries in the journal.
    const std::string good_object =
        R"({"name": "Fine", "components": [{"class": "CoreProbe", "fields": {"label": "bad"}}]})";
    auto scene = [](const std::string& objects) { return std::string(R"({"objects": )") + objects + "}"; };
    // Puts CoreFields second, after a CoreProbe that bindings to "B" can call; field_path below
    // depends on this order.
    auto fields = [&](const std::string& f) {
        return scene(R"([{"name": "B", "components": [{"class": "CoreProbe"}, {"class": "CoreFields", "fields": )" +
                     f + "}]}]");
    };
    const std::string field_path = "/objects/0/components/1/fields/";
    // Some cases turn on a detail. In "targets" the first entry, B, resolves, so the message must
    // point at [1]; Root/Child does exist in the running scene, but that scene is about to go and
    // may not be referred to. The looping template names itself as "templates/./loop.json", so
    // comparing the paths as written would miss the loop. A fault inside a template gives the
    // place in the scene first and the place in the template after it.
    const std::vector<Case> cases = {
        {"not JSON", {{"scenes/Bad.json", R"({"objects": [)"}}, {"not valid JSON", "line 1"}},
        {"not an object", {{"scenes/Bad.json", "[1]"}}, {": /: expected {\"objects\": [...]}"}},
        {"unknown top-level key", {{"scenes/Bad.json", R"({"objects": [], "objectz": []})"}},
         {"/objectz: unknown key \"objectz\""}},
        {"unknown class",
         {{"scenes/Bad.json",
           scene("[" + good_object + R"(, {"name": "X", "components": [{"class": "NoSuchClass"}]}])")}},
         {"/objects/1/components/0/class: unknown class \"NoSuchClass\""}},
        {"component without a class", {{"scenes/Bad.json", scene(R"([{"components": [{}]}])")}},
         {"/objects/0/components/0: a component needs \"class\""}},
        {"unknown field", {{"scenes/Bad.json", fields(R"({"nope": 1})")}},
         {field_path + "nope: unknown field \"nope\" of class CoreFields"}},
        {"wrong type", {{"scenes/Bad.json", fields(R"({"count": "three"})")}},
         {field_path + "count: expected an integer, got \"three\""}},
        {"wrong type of an object key", {{"scenes/Bad.json", scene(R"([{"name": "X", "position": [1, 2]}])")}},
         {"/objects/0/position: expected [x, y, z], got [1,2]"}},
        {"class-wide field", {{"scenes/Bad.json", fields(R"({"shared_count": 1})")}},
         {field_path + "shared_count: \"shared_count\" is class-wide"}},
        {"reference to nothing", {{"scenes/Bad.json", fields(R"({"target": "Nowhere"})")}},
         {field_path + "target: reference to nothing: no object at path \"Nowhere\""}},
        {"reference into the scene being replaced",
         {{"scenes/Bad.json", fields(R"({"targets": ["B", "Root/Child"]})")}},
         {field_path + "targets: [1]: reference to nothing"}},
        {"unknown key", {{"scenes/Bad.json", scene(R"([{"name": "X", "postion": [0, 0, 0]}])")}},
         {"/objects/0/postion: unknown key \"postion\""}},
        {"unknown key deep down",
         {{"scenes/Bad.json",
           scene("[" + good_object + R"(, {"name": "P", "children": [{"name": "C", "colour": 1}]}])")}},
         {"/objects/1/children/0/colour: unknown key \"colour\""}},
        {"template path climbing out", {{"scenes/Bad.json", scene(R"([{"template": "../outside.json"}])")}},
         {"/objects/0/template: ../outside.json: a template path must stay inside the content directory"}},
        {"template that contains itself",
         {{"templates/loop.json", R"({"name": "Loop", "children": [{"template": "templates/./loop.json"}]})"},
          {"scenes/Bad.json", scene(R"([{"template": "templates/loop.json"}])")}},
         {"/objects/0/template: templates/loop.json: /children/0/template:", "the template contains itself"}},
        {"template with a bad field",
         {{"templates/broken.json",
           R"({"name": "T", "components": [{"class": "CoreFields", "fields": {"target": "Nope"}}]})"},
          {"scenes/Bad.json", scene(R"([{"template": "templates/broken.json"}])")}},
         {"/objects/0/template: templates/broken.json: /components/0/fields/target: reference to nothing"}},
        {"binding to an operation that does not exist",
         {{"scenes/Bad.json", fields(R"({"on_press": {"target": "B", "call": "CoreProbe.nope"}})")}},
         {field_path + "on_press: class CoreProbe has no operation \"nope\""}},
        {"binding with the wrong number of arguments",
         {{"scenes/Bad.json", fields(R"({"on_press": {"target": "B", "call": "CoreProbe.takes_text"}})")}},
         {field_path + "on_press: CoreProbe.takes_text takes 1 argument(s)"}},
        {"binding to an object without the class",
         {{"scenes/Bad.json", scene(R"([{"name": "Plain"}, {"name": "B", "components": [{"class": "CoreFields",
             "fields": {"on_press": {"target": "Plain", "call": "CoreProbe.ping"}}}]}])")}},
         {"/objects/1/components/0/fields/on_press: object \"Plain\" has no CoreProbe component"}},
        {"missing file", {}, {"scenes/Missing.json: cannot open the file"}, "Missing"},
    };
    // Loaded once for all cases: each failed load must leave it running for the next one.
    ASSERT_EQ(scenes->load_now("First"), "");
    world.step(0.1f);
    const std::size_t objects = world.object_count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [path, text] : c.files) write(path, text);
        take_journal();
        // Counted anew in each round, so lines logged by earlier cases do not matter.
        const std::size_t from = log().lines().size();

        world.scenes().load(c.scene);
        world.step(0.1f);

        ASSERT_EQ(log().lines().size(), from + 1);
        const std::string& line = log().lines().back();
        // rfind() from position 0 can match only at the start, so this checks the prefix; the
        // parts below may be anywhere in the line.
        EXPECT_EQ(line.rfind(std::string("SCENE: cannot load: scenes/") + c.scene + ".json: ", 0), 0u) << line;
        for (const std::string& part : c.message) EXPECT_NE(line.find(part), std::string::npos) << line;
        EXPECT_EQ(world.object_count(), objects);
        EXPECT_EQ(scenes->current_name(), "First");
        // The running scene had an ordinary frame: nothing of it was deactivated, and no probe of
        // the refused scene was created.
        EXPECT_EQ(take_frame_hooks(), (Journal{"first.frame", "first.after_frame"}));
        // An immediate load returns the same text that the request logged, without the log's
        // prefix.
        EXPECT_EQ(scenes->load_now(c.scene), line.substr(std::string("SCENE: cannot load: ").size()));
    }
}

}  // namespace
}  // namespace av::test
