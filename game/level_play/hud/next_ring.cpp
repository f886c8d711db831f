/*
 * Walks the checkpoints in route order and returns the first one active and uncollected, or null;
 * the caller gets a plain pointer and does not own the object.
 */
#include "game/level_play/hud/next_ring.h"

#include "game/route/Follow_Checkpoints.h"
#include "game/route/destroy_this.h"
#include "platform/core/scene_object.h"

const av::SceneObject* next_ring(const Follow_Checkpoints& route) {
    for (const av::Ref<av::SceneObject>& ring : route.checkpoints) {
        if (!ring || !ring->active_in_hierarchy()) continue;
        const destroy_this* pass = ring->get_component<destroy_this>();
        // `play_once` stays true until collection; an entry without the component counts as not
        // flown.
        if (!pass || pass->play_once) return ring.get();
    }
    return nullptr;
}
