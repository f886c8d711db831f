/*
 * Turns the aircraft's entry into a trigger zone into progress on the route. Two counts come out
 * of it: the shared pass counter, which mission_Failed reads, and Game_Manager::sprite_obj_count,
 * which sets the completion pay. The first pass also asks Follow_Checkpoints for the next entry
 * and schedules this object's removal.
 */
#include "game/route/destroy_this.h"

#include "game/level_play/Game_Manager.h"
#include "game/route/Follow_Checkpoints.h"
#include "game/sound/MyAudioSettings.h"
#include "game/sound/PlaySound.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void destroy_this::on_first_frame() {
    CheckPoint_counter = 0;
    source.reset(object().get_component<av::AudioSource>());
}

void destroy_this::on_trigger_enter(av::SceneObject& other) {
    if (other.tag() != "Player") return;
    CheckPoint_counter += 1;
    if (auto* sprite = object().get_component<av::Image>()) sprite->color = kWhite;
    // Passes are counted above this guard, pay below it: two entries before removal give 2 passes
    // but one paid checkpoint.
    if (!play_once) return;

    play_once = false;
    // The delay keeps the object, and the audio source on it, alive while the chime plays.
    invoke("destroy_this_obj", 1.0f);
    if (Follow_Checkpoints* revealer = Follow_Checkpoints::Chk_instance.get()) revealer->activate_checkpoint(this_number);
    Game_Manager::sprite_obj_count += 1;
    if (auto* zone = object().get_component<av::BoxCollider>()) zone->set_enabled(false);
    if (PlaySound* sound = PlaySound::instance.get()) sound->PlayCollectSound();
    if (source && clip.is_valid()) source->play_one_shot(clip, static_cast<float>(MyAudioSettings::soundEffects));
}

void destroy_this::destroy_this_obj() {
    play_once = true;
    world().remove(object());
}

void destroy_this::bind(av::Binder<destroy_this>& b) {
    b.field("this_number", &destroy_this::this_number);
    b.field("play_once", &destroy_this::play_once);
    b.shared("CheckPoint_counter", &destroy_this::CheckPoint_counter);
    b.field("clip", &destroy_this::clip);
    b.field("source", &destroy_this::source);
    b.method("destroy_this_obj", &destroy_this::destroy_this_obj);
}

AV_REGISTER_COMPONENT(destroy_this)
