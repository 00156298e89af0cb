#include "hud/curve_move.h"

#include "ads/custom_interstitial.h"
#include "hud/curve_animation.h"
#include "hud/in_game_gui.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"

namespace holdout {

SceneObject* curveMove::moved() const {
    SceneObject* o = thisTransform.get();
    return o ? o : &object();
}

void curveMove::awake() {
    if (!thisTransform) thisTransform = ObjectRef(&object());
    targetToReach = slide_position(*moved(), SlideSpace::World);
}

// Done already when the object is first shown, not only at its first frame, so that it never
// stands at rest for a frame before jumping to the start of its slide.
void curveMove::on_enable() {
    set_up();
}

void curveMove::start() {
    set_up();
    first_time = false;
}

void curveMove::set_up() {
    set_all_active(next_obj, false);
    once = false;
    if (!QuickSlideOnEnable) return;
    SceneObject& o = *moved();
    set_slide_position(o, targetToReach + own_axes(o, quickSlideDistance), SlideSpace::World);
    incrementStep = 0.f;
}

bool curveMove::blocked() const {
    if (Custom_Interstitial::custom_ins_started) return true;
    const SceneObject* rate = rateUs.get();
    return rate && rate->active_in_hierarchy();
}

// Once every gift panel is closed the list is let go for good.
bool curveMove::waiting_for_gifts() {
    if (gifts_done_ || gifts.empty()) return false;
    for (const ObjectRef& gift : gifts)
        if (const SceneObject* g = gift.get(); g && g->active_in_hierarchy()) return true;
    gifts.clear();
    gifts_done_ = true;
    return false;
}

void curveMove::reach_follow_up_mark() {
    once = true;
    set_all_active(next_obj, true);
    if (!effect_completed_msg) return;
    if (SceneObject* gui = world().find_with_tag(tags::kInGameGui).get())
        if (InGameGUI* interface = gui->get_component<InGameGUI>()) interface->success_effect_completed();
}

void curveMove::update() {
    if (blocked() || waiting_for_gifts()) return;
    if (!once && step_reached(incrementStep, kFollowUpsAt)) reach_follow_up_mark();
    if (step_reached(incrementStep, 1.f)) return;
    const GameClock& clock = world().clock();
    advance_curve(curve, incrementStep, speed * clock.delta_time(), clock.time_scale(), {0.1f, 0.025f, false},
                  [this](float c) { blend(c); });
}

void curveMove::blend(float fraction) {
    SceneObject& o = *moved();
    const Vec3 now = slide_position(o, SlideSpace::World);
    set_slide_position(o, now + (targetToReach - now) * fraction, SlideSpace::World);
}

}  // namespace holdout
