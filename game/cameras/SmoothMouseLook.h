#pragma once
// A camera that pans sideways under horizontal swipes inside a band of the
// screen and, when not touched, drifts back and forth by itself, always
// looking at `Look_At`. The pan only moves the camera while its x coordinate
// stays strictly between 282 and 308 (absolute coordinates: the scene must
// place the camera there).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/registry.h"
#include "platform/ui/screen_texture.h"

class SmoothMouseLook : public av::Component {
public:
    av::Ref<av::SceneObject> Look_At;  // the point the camera keeps looking at
    float MoveY_new = 0.0f;            // vertical pan offset; nothing changes it
    float MoveX_new = 0.0f;            // horizontal pan offset applied to the camera
    float scroleFactor = 0.1f;         // drift direction and rate: +0.1, −0.1 or 0
    bool isTouch = false;              // a finger that began inside the touch area is down
    glm::vec3 originalPosition{0.0f};  // local position on the first frame
    av::Ref<av::SceneObject> myTransform;
    /// The touch area, fixed from the screen size when the component is created
    /// (so it is not scene data and is not settable by name).
    av::ScreenRectangle recTpos;
    float touchFingerId = -1.0f;  // the tracked finger; −1: none
    glm::vec2 lastTouch{0.0f};    // last position of the tracked finger
    float moveX = 0.0f;           // raw pan offset before the range test

    /// The per-frame touch scan.
    void retouching();

    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<SmoothMouseLook>& b);
};
