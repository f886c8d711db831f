// The committed scenes and templates against the committed models: a part a
// scene draws from a model must be a node of it (a renamed node otherwise
// draws nothing, with a line in the log only), and of a part's Day and Night
// twins a scene keeps one.

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/render/gltf_model.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kContent = fs::path(AEROVELT_TEST_DIR).parent_path() / "content";

struct Findings {
    std::map<std::string, std::set<std::string>> nodes_by_model;
    std::set<std::string> twins_both_kept;
};

void walk(const Json& j, const std::string& where, Findings& out) {
    if (j.is_array()) {
        for (const Json& e : j) walk(e, where, out);
        return;
    }
    if (!j.is_object()) return;
    if (j.value("class", "") == "ModelRenderer" && j.contains("fields")) {
        out.nodes_by_model[j["fields"].value("model", "")].insert(j["fields"].value("node", ""));
    }
    if (j.contains("children") && j["children"].is_array()) {
        std::set<std::string> names;
        for (const Json& c : j["children"]) {
            if (c.is_object()) names.insert(c.value("name", ""));
        }
        for (const std::string& n : names) {
            if (n.size() > 3 && n.ends_with("Day") && names.count(n.substr(0, n.size() - 3) + "Night")) {
                out.twins_both_kept.insert(where + ": " + n);
            }
        }
    }
    for (const auto& [key, value] : j.items()) walk(value, where, out);
}

TEST(SceneModels, EveryModelPartASceneDrawsIsInItsModelAndOneTwinIsKept) {
    Findings found;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : fs::directory_iterator(kContent / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            walk(Json::parse(in), entry.path().filename().string(), found);
        }
    }
    ASSERT_TRUE(found.nodes_by_model.count("lighthouse") && found.nodes_by_model.count("terminal"));
    for (const auto& [model, nodes] : found.nodes_by_model) {
        std::string error;
        const std::optional<av::Model> loaded = av::load_gltf_model(kContent / "models" / (model + ".glb"), error);
        ASSERT_TRUE(loaded) << error;
        for (const std::string& node : nodes) EXPECT_TRUE(loaded->find(node)) << model << " has no node " << node;
    }
    for (const std::string& both : found.twins_both_kept) ADD_FAILURE() << "both twins kept: " << both;
}

}  // namespace
