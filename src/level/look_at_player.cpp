#include "level/look_at_player.h"

#include "platform/engine/world.h"
#include "platform/shooter/shooter_names.h"

namespace holdout {

namespace {

constexpr float kTurnFactor = 0.1f;  // of the remaining turn, per frame

}  // namespace

void look_at_player::start() {
    player = world().find_with_tag(tags::kPlayer);
}

void look_at_player::update() {
    const SceneObject* target = player.get();
    if (!target) return;
    SceneObject& o = object();
    const Vec3 toward = target->position() - o.position();
    // Standing on the player's own spot there is nothing to look toward.
    if (toward.length_squared() < 1e-8f) return;
    o.set_rotation(slerp(o.rotation(), Quat::look_rotation(toward), kTurnFactor));
}

}  // namespace holdout
