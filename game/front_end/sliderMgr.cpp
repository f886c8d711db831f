/*
 * Cycles loading pictures on a repeating timer and, on request, activates a separate display and
 * enables its SplashManager.
 */
#include "game/front_end/sliderMgr.h"

#include "game/front_end/SplashManager.h"

void sliderMgr::on_first_frame() { invoke_repeating("change_images", 0.2f, 0.2f); }

void sliderMgr::change_images() {
    // Only the first three pictures take part; a shorter list shows nothing for the missing ones.
    av::SceneObject* current = static_cast<std::size_t>(img_number) < loading_images.size()
                                   ? loading_images[static_cast<std::size_t>(img_number)].get()
                                   : nullptr;
    // Hides the others in the same pass that shows the current one. When current is null, every
    // picture present is hidden.
    for (const auto& image : loading_images) {
        if (image) image->set_active(image.get() == current);
    }
    // Runs 0, 1, 2, 0, whatever the length of the list.
    img_number = img_number < 2 ? img_number + 1 : 0;
}

// The level index is stored even when there is no display to show.
void sliderMgr::enableSlider(int index) {
    levelIndex = index;
    if (!loadingSlider) return;
    loadingSlider->set_active(true);
    if (auto* splash = loadingSlider->get_component<SplashManager>()) splash->set_enabled(true);
}

void sliderMgr::bind(av::Binder<sliderMgr>& b) {
    b.field("loadingSlider", &sliderMgr::loadingSlider);
    b.shared("levelIndex", &sliderMgr::levelIndex);
    b.field("loading_images", &sliderMgr::loading_images);
    b.method("change_images", &sliderMgr::change_images);
    b.method("enableSlider", &sliderMgr::enableSlider);
}

AV_REGISTER_COMPONENT(sliderMgr)
