#pragma once
// The checkpoint revealer of a level: the route's checkpoints (or groups of
// them) in order. Entries 2 and 3 wait hidden until an earlier checkpoint is
// collected; nothing else is ever revealed.

#include <vector>

#include "platform/core/registry.h"

class Follow_Checkpoints : public av::Component {
public:
    std::vector<av::Ref<av::SceneObject>> checkpoints;  // route order, at least four entries
    static inline av::Ref<Follow_Checkpoints> Chk_instance;  // the current scene's revealer

    void on_first_frame() override;

    /// Reveals the hidden entry that follows checkpoint `j`: entry 2 after
    /// checkpoint 0 or 1 (entry 3 when entry 2 already shows), entry 3 after
    /// checkpoint 2, nothing after any other.
    void activate_checkpoint(int j);

    static void bind(av::Binder<Follow_Checkpoints>& b);

private:
    /// Shows entry `i` when it exists and is hidden; true if it did.
    bool reveal(std::size_t i);
};
