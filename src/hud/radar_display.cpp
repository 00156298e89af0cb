/*
 * Turns the offsets of living enemies within range into the player's heading frame and places a
 * pooled dot for each until the pool runs out; the dots left over are hidden.
 */
#include "hud/radar_display.h"

#include <cmath>

#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_damage.h"
#include "progress/object_names.h"

namespace holdout {

void RadarDisplay::update() {
    // Ten refreshes a second read as smooth and cost next to nothing.
    refresh_in_ -= world().clock().unscaled_delta_time();
    // Counted in unscaled time, so the radar keeps refreshing at time scale 0.
    if (refresh_in_ > 0.f) return;
    refresh_in_ = 0.1f;
    SceneObject* p = player.get();
    size_t used = 0;
    if (p) {
        Vec3 centre = p->position();
        Vec3 forward = p->forward();
        // The heading uses only x and z, so looking up or down does not shift the dots.
        float yaw = std::atan2(forward.x, forward.z);
        float c = std::cos(yaw), s = std::sin(yaw);
        for (const ObjectRef& enemy : world().find_all_with_tag(tags::kFlesh)) {
            if (used >= blips.size()) break;
            auto* damage = enemy->get_component<EnemyDamage>();
            if (!damage || damage->is_dead()) continue;
            Vec3 d = enemy->position() - centre;
            // Into the player's frame: forward is up on the radar, right is right.
            float right = d.x * c - d.z * s;
            // Facing +x gives c = 0 and s = 1: an enemy 30 units along +x has right 0 and ahead
            // 30, so with the default range and radius its dot sits 30 / 60 * 80 = 40 above the
            // centre.
            float ahead = d.x * s + d.z * c;
            float distance = std::sqrt(right * right + ahead * ahead);
            if (distance > range) continue;
            SceneObject* blip = blips[used++].get();
            if (!blip) continue;
            blip->set_active(true);
            if (auto* rt = blip->get_component<RectTransform>())
                rt->anchored_position = {right / range * radius, ahead / range * radius};
        }
    }
    // Without a player, used is still 0 and the whole pool is hidden.
    for (size_t i = used; i < blips.size(); ++i)
        if (auto* blip = blips[i].get()) blip->set_active(false);
}

}  // namespace holdout
