#include "level/make_cross_hair_red.h"

#include "platform/engine/mesh.h"
#include "platform/engine/world.h"
#include "platform/shooter/player_controller.h"
#include "progress/object_names.h"

namespace holdout {

namespace {

constexpr Color kOnTarget{1.f, 0.f, 0.f, 1.f};
constexpr Color kOffTarget{1.f, 1.f, 1.f, 1.f};

const SceneObject& topmost_ancestor(const SceneObject& object) {
    const SceneObject* o = &object;
    while (o->parent()) o = o->parent();
    return *o;
}

}  // namespace

void MakeCrossHairRed::read_screen_centre() {
    Vec2 screen = world().input().screen_size();
    screen_width_mid = static_cast<float>(static_cast<int>(screen.x) / 2);
    screen_height_mid = static_cast<float>(static_cast<int>(screen.y) / 2);
}

void MakeCrossHairRed::start() {
    read_screen_centre();
}

void MakeCrossHairRed::update() {
    // The window may have been resized or turned since the last frame.
    read_screen_centre();
    SceneObject* eye = world().main_camera();
    Camera* camera = eye ? eye->get_component<Camera>() : nullptr;
    if (!camera) return;
    Vec3 origin, direction;
    camera->screen_ray({screen_width_mid, screen_height_mid}, world().input().screen_size(), origin,
                       direction);
    if (!IsAutoShootAllowed) {
        // Switched off over a soldier: a red crosshair would promise fire that no longer comes.
        if (on_target_) show_plain();
        return;
    }

    RaycastHit hit;
    // Open sky or beyond range: nothing is under the sight, so nothing may look targeted.
    if (!world().physics().raycast(origin, direction, range, hit, layerMask) || !hit.object) {
        show_plain();
        return;
    }
    auto* player = object().get_component<PlayerController>();
    Weapon* weapon = player ? player->current_weapon() : nullptr;
    bool on_enemy = topmost_ancestor(*hit.object).tag() == tags::kFlesh;
    if (!on_enemy || !weapon || weapon->is_knife()) {
        show_plain();
        return;
    }
    on_target_ = true;
    if (Image* cross_hair = _CrossHairImage.get()) cross_hair->color = kOnTarget;
    weapon->fire_request();
}

void MakeCrossHairRed::show_plain() {
    on_target_ = false;
    if (Image* cross_hair = _CrossHairImage.get()) cross_hair->color = kOffTarget;
}

}  // namespace holdout
