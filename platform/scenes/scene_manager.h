#pragma once
// Scene loading by name or build index. The build list (content/build_list.json)
// fixes the names and their indices; scene files are content/scenes/NAME.json:
//   {"objects": [ ...objects, see scene_builder.h... ]}
// A requested load happens at the end of the frame: the new scene is built and
// checked first, then the current one is removed (objects kept through scene
// loads stay) and the new one goes live. A scene that fails to load leaves the
// current scene running and logs one line naming the file, JSON path and fault.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/world.h"

namespace av {

class SceneManager final : public SceneRequests, public WorldSystem {
public:
    /// Reads the build list; throws SceneError if it is missing or malformed.
    explicit SceneManager(World& world);
    ~SceneManager() override;

    /// Loads at once; returns an error text (empty on success).
    std::string load_now(std::string_view scene_name);
    std::string load_now(int build_index);

    void load(std::string_view scene_name) override;
    void load(int build_index) override;
    const std::string& current_name() const override { return current_name_; }
    int current_index() const override { return current_index_; }
    std::uint64_t loads() const override { return loads_; }

    const std::vector<std::string>& build_list() const { return build_list_; }
    /// Build index of a scene name, or −1 when it is not in the build list.
    int index_of(std::string_view scene_name) const;

    void end_of_frame(World& world) override;

private:
    World& world_;
    std::vector<std::string> build_list_;
    std::string current_name_;
    int current_index_ = -1;
    std::uint64_t loads_ = 0;
    std::optional<std::variant<std::string, int>> requested_;
};

}  // namespace av
