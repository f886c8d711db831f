#pragma once
// Aims the route's direction arrow at the next ring. The direction indicator
// turns its arrow by the angle between the aircraft's position (as a
// direction from the world origin) and its target's facing, which on its own
// says nothing of where the rings are. This component is that target: every
// frame it faces the way that makes the indicator's angle come out as the
// turn toward the next ring, as the pilot sees it (up: ahead; sideways: turn
// that way, also for a ring behind), so that the arrow agrees with the guide
// at the top. With no ring left the arrow points ahead.
//
// Scene file, on the object the indicator names as its one target:
//   {"class": "RouteArrowAim", "fields": {"indicator": "HUD/GamePlay/Arrow", "route": "Route"}}

#include <glm/vec3.hpp>

#include "platform/core/registry.h"

class Follow_Checkpoints;
class indictorDir;

class RouteArrowAim : public av::Component {
public:
    av::Ref<indictorDir> indicator;
    av::Ref<Follow_Checkpoints> route;

    void on_frame() override;

    /// The arrow's turn in degrees (counter-clockwise from up, −90..90) toward `local`, the ring's
    /// position in the aircraft's frame (x right, y up, z forward).
    static float arrow_degrees(const glm::vec3& local);
    /// A facing whose angle to `player` (a direction from the world origin, not zero) is `degrees`, 0..180.
    static glm::vec3 facing_at_angle(const glm::vec3& player, float degrees);

    static void bind(av::Binder<RouteArrowAim>& b);
};
