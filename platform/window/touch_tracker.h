#pragma once
// Turns pointer events (a finger going down, moving, lifting) into each
// frame's touches with their phases: Began in the first frame a finger is
// seen, then Moved when it moved since the last frame or Stationary when it
// did not, and Ended in the frame after it lifted (once), after which it is
// gone. A finger that goes down and lifts between two frames still shows
// Began in one frame and Ended in the next, so no tap is lost.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/input.h"

namespace av {

class TouchTracker {
public:
    /// Positions are screen pixels, origin at the lower-left corner.
    void press(int finger_id, glm::vec2 position);
    void move(int finger_id, glm::vec2 position);
    void release(int finger_id, glm::vec2 position);
    /// Every finger ends as Canceled in the next frame (the window lost focus).
    void cancel_all();

    /// The touches of the frame about to run; moves every finger on to its next phase.
    std::vector<Touch> next_frame();

private:
    struct Finger {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f};  // where the last frame saw it
        bool reported_began = false;
        bool lifted = false;
        bool canceled = false;
    };
    Finger* find(int finger_id);

    std::vector<Finger> fingers_;
};

}  // namespace av
