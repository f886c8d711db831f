/*
 * Sets the card's lock on each activation from the stored unlock level, read as 1 while missing.
 */
#include "game/front_end/LevelCardLock.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

// With 3 unlocked, levels 1 to 3 and 8 upwards can start.
bool level_can_start(int level, int unlocked) { return level >= 8 || unlocked >= level; }

void LevelCardLock::on_activated() {
    const int unlocked = world().prefs().has_key("level_Unlocked") ? world().prefs().get_int("level_Unlocked") : 1;
    if (lock) lock->set_active(!level_can_start(level, unlocked));
}

void LevelCardLock::bind(av::Binder<LevelCardLock>& b) {
    b.field("level", &LevelCardLock::level);
    b.field("lock", &LevelCardLock::lock);
}

AV_REGISTER_COMPONENT(LevelCardLock)
