#pragma once
// Scene-object switches as the game's components use them: a reference the
// scene left empty (or whose object is gone) makes the step do nothing.

#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace game {

/// Activates or deactivates the object, when there is one.
inline void set_active(const av::Ref<av::SceneObject>& object, bool active) {
    if (object) object->set_active(active);
}

/// The object exists and its own flag is on.
inline bool is_shown(const av::Ref<av::SceneObject>& object) { return object && object->active_self(); }

}  // namespace game
