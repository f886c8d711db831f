// Components that refuse the fields a scene gave them (Component::check_fields):
// the scene is not loaded, and the message names the file, the JSON path of
// the component, its class and what is wrong, also when a template brought it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/log/log.h"
#include "platform/scenes/template.h"
#include "platform/ui/scroll_view.h"
#include "tests/platform/scenes/content_fixture.h"

namespace av::test {
namespace {

// Loads scenes and templates whose components carry field values their class refuses, then checks
// the wording of the error and what is left in the world. The fixture first loads a good scene,
// First, holding the object Fine, so that a refused load has something to leave untouched. Errors
// are read in two places: from the log when the load is asked of the world or a template is
// instantiated, and from the return value of load_now. Content files are written just before each
// load, into the fresh directory the base fixture sets up.
class FieldCheck : public ContentFixture {
protected:
    void SetUp() override {
        // Must come first: it switches to the temporary content directory, writes the build list
        // and creates the scene manager, all of which the next lines use.
        ContentFixture::SetUp();
        write_scene("First", R"([{"name": "Fine", "components": [{"class": "CoreProbe"}]}])");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // First loaded.
        ASSERT_EQ(scenes->load_now("First"), "");
        world.step(0.1f);
    }
};

TEST_F(FieldCheck, ARefusedComponentFailsTheSceneWithItsPathAndLeavesTheCurrentOneRunning) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // content path, text
        // The expected message may stop short of the full text, since it is compared as a prefix
        // of the log line.
        std::string message;  // "" : loads
    };
    const std::string view_at_0 = R"({"class": "ScrollView", "fields": {"elasticity": 0}})";
    // Indices in the expected paths count from 0: in "on a child", Q is the second root object, V
    // its first child and the ScrollView comes after a CoreProbe, which gives
    // /objects/1/children/0/components/1. For a template the path has two parts: where the scene
    // places it, then the template's file and the path within that file.
    const std::vector<Case> cases = {
        {"a good value", {{"scenes/Bad.json", R"({"objects": [{"name": "V", "components": [
             {"class": "ScrollView", "fields": {"elasticity": 0.2}}]}]})"}}, ""},
        {"on a child",
         {{"scenes/Bad.json", R"({"objects": [{"name": "P"}, {"name": "Q", "children": [{"name": "V", "components": [
             {"class": "CoreProbe"}, )" + view_at_0 + "]}]}]}"}},
         "scenes/Bad.json: /objects/1/children/0/components/1: ScrollView: elasticity is 0; it must be above 0"},
        {"a negative value",
         {{"scenes/Bad.json", R"({"objects": [{"name": "V", "components": [
             {"class": "ScrollView", "fields": {"elasticity": -0.5}}]}]})"}},
         "scenes/Bad.json: /objects/0/components/0: ScrollView: elasticity is -0.5"},
        {"brought by a template",
         {{"templates/view.json", R"({"name": "V", "children": [{"name": "W", "components": [)" + view_at_0 + "]}]}"},
          {"scenes/Bad.json", R"({"objects": [{"name": "A"}, {"template": "templates/view.json"}]})"}},
         "scenes/Bad.json: /objects/1/template: templates/view.json: /children/0/components/0: ScrollView: elasticity "
         "is 0"},
        // A template is checked where it is placed, so the scene may complete it.
        {"a template completed by the scene",
         {{"templates/view0.json", R"({"name": "V", "components": [)" + view_at_0 + "]}"},
          {"scenes/Bad.json", R"({"objects": [{"template": "templates/view0.json",
                                                 "overrides": {"ScrollView": {"elasticity": 0.3}}}]})"}},
         ""},
    };
    // The cases share one world and one content directory; each overwrites Bad.json, and the scene
    // it loads starts from First again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [path, text] : c.files) write(path, text);
        // Taken before the load, so lines logged by earlier cases do not count towards this one.
        const std::size_t from = log().lines().size();

        world.scenes().load("Bad");
        world.step(0.1f);

        // A case that loads must bring First back before it ends, or the next refused case would
        // find Bad as the current scene and a V left in the world.
        if (c.message.empty()) {
            EXPECT_EQ(scenes->current_name(), "Bad");
            ASSERT_NE(world.find("V"), nullptr);
            EXPECT_GT(world.find("V")->get_component_in_children<ScrollView>()->elasticity, 0.0f);
            ASSERT_EQ(scenes->load_now("First"), "");
            continue;
        }
        ASSERT_EQ(log().lines().size(), from + 1);
        const std::string& line = log().lines().back();
        // rfind with position 0 matches only at the very start of the line, so this is a prefix
        // test.
        EXPECT_EQ(line.rfind("SCENE: cannot load: " + c.message, 0), 0u) << line;
        EXPECT_EQ(scenes->current_name(), "First");
        EXPECT_NE(world.find("Fine"), nullptr);
        // The refused scene leaves no object behind, even where the fault sits deep in a child or
        // a template.
        EXPECT_EQ(world.find("V"), nullptr);
    }
}

TEST_F(FieldCheck, ATemplateInstantiatedAtRuntimeIsCheckedToo) {
    write("templates/view.json", R"({"name": "V", "components": [{"class": "ScrollView", "fields": {"elasticity": 0}}]})");
    const std::size_t from = log().lines().size();
    // With no scene file involved, the message starts at the template's own file and the path
    // inside it.
    EXPECT_EQ(instantiate(world, load_template("templates/view.json"), {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log().contains("SCENE: cannot instantiate: templates/view.json: /components/0: ScrollView: elasticity is 0",
                               from));
    EXPECT_EQ(world.find("V"), nullptr);
}

// The loader puts the class before the component's own text, so each
// refusal names its class once, however the class words it.
TEST_F(FieldCheck, EveryRefusalNamesItsClassOnce) {
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"UiCover", R"({"aspect": 0})"},       {"ScrollView", R"({"elasticity": 0})"},
        {"CardFit", R"({"margin": -1})"},      {"TimedProgress", R"({"seconds": 0})"},
        {"CashNotice", R"({"hold": 0})"},      {"RectangleAdClearance", R"({"margin": -1})"},
        {"SettingRow", R"({"key": "none"})"},  {"ScrollRectSnap", R"({"screens": 1})"},
    };
    for (const auto& [name, fields] : refused) {
        SCOPED_TRACE(name);
        write_scene("Bad", R"([{"name": "V", "components": [{"class": ")" + name + R"(", "fields": )" + fields + "}]}]");
        // load_now hands the error back directly, without the "SCENE: cannot load: " that the log
        // line carries.
        const std::string error = scenes->load_now("Bad");
        const std::string prefix = "scenes/Bad.json: /objects/0/components/0: " + name + ": ";
        ASSERT_EQ(error.rfind(prefix, 0), 0u) << error;
        // The search starts after the prefix, so only a second "name:" in the class's own text
        // fails; the name without a colon would pass.
        EXPECT_EQ(error.find(name + ":", prefix.size()), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace av::test
