#pragma once
// The level's best run flown again beside the player: a see-through aircraft
// on the stored run's track, in step with the level's clock (frame time since
// the level's first frame, the clock the run was recorded by), and at each
// ring passed the time ahead of the best run or behind it ("-1.4 s" ahead in
// green, "+0.8 s" behind in red) on a label for `readout_seconds`. The track
// comes from outside the scene (the window mode reads the level's best
// recording); without one there is no ghost. Hidden while the "Ghost"
// preference is 0.
//
// Scene file: {"class": "GhostFlight", "fields": {"ghost": "Ghost", "readout": "HUD/GhostReadout"}}

#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/registry.h"
#include "platform/ui/label.h"

class GhostFlight : public av::Component {
public:
    struct Point {
        float seconds = 0.0f;  // of the level's clock
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        int rings = 0;  // rings the best run had passed by then
    };

    av::Ref<av::SceneObject> ghost;
    av::Ref<av::Label> readout;
    float readout_seconds = 3.0f;
    glm::vec4 ahead_color{0.4f, 1.0f, 0.5f, 1.0f};
    glm::vec4 behind_color{1.0f, 0.45f, 0.4f, 1.0f};

    /// The track to fly, in time order.
    void fly(std::vector<Point> track);
    /// The best run's pose at `seconds` of the level's clock (its last after its end); none without a track.
    std::optional<Point> at(float seconds) const;
    /// Seconds of the level's clock so far.
    double clock() const { return clock_; }

    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<GhostFlight>& b);

private:
    void show_split(int ring);

    std::vector<Point> track_;
    double clock_ = 0.0;  // summed in double, as the recorder sums its clock
    int rings_ = 0;
    float readout_left_ = 0.0f;
};

/// The time behind the best run at a ring, "+0.8 s"; ahead, "-1.4 s".
std::string ghost_split_text(float seconds_behind);
