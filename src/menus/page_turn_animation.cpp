/*
 * Turns an Animator trigger into a short slide: the page jumps to one side, then moves back to its
 * place over a fixed number of frames.
 */
#include "menus/page_turn_animation.h"

#include "audio_language/translated_text.h"
#include "platform/engine/animator.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/rect_transform.h"

namespace holdout {

void PageTurnAnimation::update() {
    if (auto* animator = object().get_component<Animator>()) {
        if (animator->consume_trigger("next")) turn(1.f);
        if (animator->consume_trigger("pre")) turn(-1.f);
    }
    if (frames_left_ <= 0) return;
    --frames_left_;
    float left = static_cast<float>(frames_left_) / static_cast<float>(frames);
    // With the defaults, the first frame gives 160 * (11/12)² ≈ 134, the sixth 40, and the last
    // exactly 0.
    place(from_ * left * left);  // eases out
}

// `toward` is 1 for the next page and -1 for the one before.
void PageTurnAnimation::turn(float toward) {
    const float next_side = shown_right_to_left(world()) ? -1.f : 1.f;
    from_ = toward * next_side * distance;
    frames_left_ = frames;
}

void PageTurnAnimation::place(float offset) {
    if (auto* rect = object().get_component<RectTransform>()) rect->anchored_position.x = offset;
}

}  // namespace holdout
