#pragma once
// The lock on a level card of the level selection: shown while the card's
// level cannot be started, by the same rule as the selection's start
// control (levels up to 7 once unlocked, 8 and 9 always), so that a card
// never looks open while its start control is locked, nor the other way.
// Read when the card comes on screen: levels unlock only in a level.
//
// Scene file: {"class": "LevelCardLock", "fields": {"level": 2, "lock": "…/Level2/Lock"}}

#include "platform/core/registry.h"

class LevelCardLock : public av::Component {
public:
    int level = 1;
    av::Ref<av::SceneObject> lock;

    void on_activated() override;

    static void bind(av::Binder<LevelCardLock>& b);
};

/// Whether the level selection lets `level` start with "level_Unlocked" at `unlocked`.
bool level_can_start(int level, int unlocked);
