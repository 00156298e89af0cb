/*
 * Copies the stored control settings into the player, its weapons, its camera and the screen
 * layout. The update loads them and calls apply only when they differ from the last applied copy;
 * apply in turn calls set_mirrored, which flips the layout only when the side changes. Damage to
 * the player arrives separately and becomes a rumble pulse, subject to the same applied copy.
 */
#include "hud/control_settings_applier.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/engine/mesh.h"
#include "platform/engine/rumble.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout {

namespace {

constexpr float kHitShakeSeconds = 0.15f;
constexpr float kHitForFullShake = 40.f;  // hit points of damage that shake at full strength

// Anchored edge to edge with no sideways offset. Reflecting such anchors gives 0 and 1 again, so
// the walk goes on to the children instead.
bool spans_width(const RectTransform& rt) {
    return rt.anchor_min.x == 0.f && rt.anchor_max.x == 1.f && rt.anchored_position.x == 0.f;
}

}  // namespace

void ControlSettingsApplier::start() {
    if (PlayerController* p = player.get()) p->damage_listeners.push_back(this);
    update();
}

void ControlSettingsApplier::update() {
    ControlSettings now = ControlSettings::load(world().prefs());
    // The flag lets the first pass through even when the stored settings equal the default ones in
    // applied_.
    if (has_applied_ && now == applied_) return;
    apply(now);
}

void ControlSettingsApplier::apply(const ControlSettings& settings) {
    applied_ = settings;
    has_applied_ = true;
    if (PlayerController* p = player.get()) {
        p->look_scale = settings.look_scale();
        p->invert_look = settings.invert_look;
        p->walk_speed = settings.walk_speed();
        if (auto* manager = p->object().get_component<WeaponManager>())
            for (const Ref<Weapon>& weapon : manager->weapons)
                if (Weapon* w = weapon.get()) w->unzoomed_fov = settings.field_of_view;
        if (SceneObject* eye = p->camera.get())
            if (auto* camera = eye->get_component<Camera>()) {
                const Weapon* in_hand = p->current_weapon();
                // A weapon in hand decides the camera's angle, and it is asked only after the loop
                // above has given it the new unzoomed value.
                camera->field_of_view = in_hand ? in_hand->field_of_view() : settings.field_of_view;
            }
    }
    set_mirrored(settings.left_handed);
    spdlog::info("control settings: look scale {:g}, walk speed {:g}, field of view {:g}{}{}",
                 settings.look_scale(), settings.walk_speed(), settings.field_of_view,
                 settings.invert_look ? ", inverted" : "", settings.left_handed ? ", left-handed" : "");
}

void ControlSettingsApplier::set_mirrored(bool mirrored) {
    if (mirrored == mirrored_) return;
    mirrored_ = mirrored;
    // Mirroring twice puts everything back, so the same walk undoes it.
    for (const ObjectRef& root : mirror_roots)
        if (SceneObject* o = root.get()) mirror(*o);
    // The gun goes to the left hand as well, clear of the stick that moved to the right. Meshes
    // draw with either winding, so a mirrored scale is enough.
    if (SceneObject* holder = weapon_holder.get()) {
        Vec3 scale = holder->local_scale();
        Vec3 position = holder->local_position();
        scale.x = -scale.x;
        position.x = -position.x;
        holder->set_local_scale(scale);
        holder->set_local_position(position);
    }
}

// Reflects the first rect on each branch that does not span the width and stops there, since its
// children move with it. Going deeper would flip them a second time. An object in never_mirrored
// ends the walk for its whole branch.
void ControlSettingsApplier::mirror(SceneObject& object) {
    for (const ObjectRef& kept : never_mirrored)
        if (kept.get() == &object) return;
    RectTransform* rt = object.get_component<RectTransform>();
    if (rt && !spans_width(*rt)) {
        // The two anchors swap roles, so the old minimum is saved before it is overwritten:
        // anchors 0 to 0.25 become 0.75 to 1, and an offset of 40 becomes -40.
        const float min_x = rt->anchor_min.x;
        rt->anchor_min.x = 1.f - rt->anchor_max.x;
        rt->anchor_max.x = 1.f - min_x;
        rt->pivot.x = 1.f - rt->pivot.x;
        rt->anchored_position.x = -rt->anchored_position.x;
        return;
    }
    for (const auto& child : object.children()) mirror(*child);
}

void ControlSettingsApplier::player_damaged_from(Vec3, float amount) {
    if (!applied_.vibration) return;
    // A hit of 20 gives half strength, 40 or more gives full strength, and a hit below 8 is raised
    // to 0.2.
    if (Rumble* rumble = world().service<Rumble>())
        rumble->pulse(std::clamp(amount / kHitForFullShake, 0.2f, 1.f), kHitShakeSeconds);
}

}  // namespace holdout
