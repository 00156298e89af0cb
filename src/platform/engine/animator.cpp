/*
 * Keeps named triggers, bools and clip lengths in maps, and adds up scaled frame time since the
 * last play so that readers can work from the clip's name and time.
 */
#include "platform/engine/animator.h"

#include "platform/engine/world.h"

namespace holdout {

bool Animator::consume_trigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    // Lowered, not counted down: two set_trigger calls before one read give a single true.
    it->second = false;
    return true;
}

bool Animator::get_bool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::length_of(const std::string& name) const {
    auto it = clip_lengths_.find(name);
    return it == clip_lengths_.end() ? 0.f : it->second;
}

void Animator::play(std::string clip, float length) {
    clip_ = std::move(clip);
    length_ = length;
    time_ = 0.f;
}

void Animator::update() {
    time_ += world().clock().delta_time();
}

}  // namespace holdout
