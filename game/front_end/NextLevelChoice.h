#pragma once
// Back in level selection from a level, the level to fly next is chosen, so
// that its card is highlighted and its objective shown: the one after a
// completed level, or the one just left unfinished. Runs as the selection
// opens, before the store's own pre-selection, which wins where it has one;
// a moment later the carousel glides to the chosen card's page (after its
// own set-up, which would otherwise undo it).
//
// Scene file: {"class": "NextLevelChoice", "fields": {"carousel": "Canvas/LevelsPanel/Carousel"}}

#include "platform/core/registry.h"

class ScrollRectSnap;

class NextLevelChoice : public av::Component {
public:
    static constexpr int kLevelsPerPage = 3;

    av::Ref<ScrollRectSnap> carousel;
    /// The level scene flown last ("Level3": 3); 0 before any.
    static inline int last_flown = 0;

    void on_activated() override;
    /// Glides the carousel to the page of the level chosen on activation.
    void show_chosen_page();

    static void bind(av::Binder<NextLevelChoice>& b);

private:
    int chosen_ = 0;
};

/// The level to choose on return: after a completion the controller's
/// `completed` (the next level's number, at most 9), otherwise `flown`; 0: none.
int next_level_choice(int completed, int flown);
