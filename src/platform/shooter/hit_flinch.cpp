/*
 * Plays a short flash and lean on a soldier's parts by blending from a recorded rest look. start()
 * records colour and pose, react() sets the time left to full, and update() runs it down. Each
 * apply() computes from the rest look and not from the current pose, so repeated hits never add up
 * and a strength of 0 restores everything.
 */
#include "platform/shooter/hit_flinch.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/mesh.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace holdout {
namespace {

bool is_upper_body(std::string_view name) {
    return name == "torso" || name == "head" || name == "helmet";
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

}  // namespace

void HitFlinch::start() {
    parts_.clear();
    // Only direct children with a MeshRenderer take part; deeper descendants are not recorded.
    for (const std::shared_ptr<SceneObject>& child : object().children()) {
        auto* renderer = child->get_component<MeshRenderer>();
        if (!renderer) continue;
        parts_.push_back({ObjectRef(child.get()), renderer->color, child->local_position(),
                          child->local_rotation(), is_upper_body(child->name())});
    }
}

void HitFlinch::react(Vec3 hit_direction) {
    // The rest look has to be recorded before apply() changes colours and poses.
    if (parts_.empty()) start();
    // Seen from the soldier, a shot travelling along its facing comes from behind: it rocks forward.
    Vec3 local = object().rotation().inverse() * hit_direction;
    lean_sign_ = local.z > 0.01f ? -1.f : 1.f;
    remaining_ = kSeconds;
    apply(1.f);
}

void HitFlinch::update() {
    if (remaining_ <= 0.f) return;
    remaining_ = std::max(remaining_ - world().clock().delta_time(), 0.f);
    apply(strength());
}

void HitFlinch::stop() {
    if (remaining_ <= 0.f) return;
    remaining_ = 0.f;
    apply(0.f);
}

void HitFlinch::apply(float strength) {
    const float eased = strength * strength;  // quick at first, settling gently
    // Halfway through, strength 0.5 gives eased 0.25: a lean of 2.25 of the 9 degrees and a flash
    // mix of about 0.19.
    const Quat lean = Quat::axis_angle({1, 0, 0}, -lean_sign_ * kLeanDegrees * eased);
    for (const PartLook& look : parts_) {
        SceneObject* part = look.part.get();
        if (!part) continue;
        if (auto* renderer = part->get_component<MeshRenderer>())
            renderer->color = mix(look.color, kFlashColor, 0.75f * eased);
        if (!look.leans) continue;
        // The offset from the hips is rotated as well as the part, so torso, head and helmet swing
        // together as one piece instead of each spinning in place.
        part->set_local_position(kHips + lean * (look.rest_position - kHips));
        part->set_local_rotation(lean * look.rest_rotation);
    }
}

}  // namespace holdout
