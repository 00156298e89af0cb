/*
 * Reads the clip-size level at start and lights that many pips.
 */
#include "level/clip_size_manager.h"

#include "platform/engine/world.h"
#include "progress/game_data.h"

namespace holdout {

void clip_size_manager::start() {
    const int level = game_data::Instance(world()).ist_clip_size;
    set_bullet_active(level);
    // Updated after the call, which compares the new level with the one shown before.
    last_time_bullets = level;
}

void clip_size_manager::set_bullet_active(int numbers) {
    if (numbers < last_time_bullets) set_active(fired_bullet_anim, true);
    for (size_t i = 1; i < bullets.size(); ++i) set_active(bullets[i], static_cast<int>(i) <= numbers);
}

}  // namespace holdout
