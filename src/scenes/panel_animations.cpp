/*
 * Attaches a curve-driven animation component to an object, fills in its curve and speed, and
 * returns it so that the caller can adjust it further. Nothing is moved here: the component does
 * that later from the values set. Each call adds another component, so call a function once for an
 * object.
 */
#include "scenes/panel_animations.h"

#include "hud/curve_fadeout_image.h"
#include "hud/curve_move.h"
#include "hud/curve_move_new.h"
#include "hud/popup_scaling.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/ui/graphic.h"

namespace holdout::animate {

curveMove& slide_in(SceneObject& window, std::vector<ObjectRef> follow_ups) {
    curveMove& slide = window.add_component<curveMove>();
    slide.curve = AnimationCurve::ease_in_out(0.f, 0.f, 1.f, 1.f);
    slide.speed = 1.5f;
    slide.next_obj = std::move(follow_ups);
    return slide;
}

CurveMoveNew& slide_in_quickly(SceneObject& window) {
    CurveMoveNew& slide = window.add_component<CurveMoveNew>();
    slide.curve = AnimationCurve::ease_in_out(0.f, 0.f, 1.f, 1.f);
    slide.speed = 2.f;
    return slide;
}

popup_scaling& pop_up(SceneObject& window) {
    popup_scaling& popup = window.add_component<popup_scaling>();
    popup.curve = AnimationCurve::overshoot();
    popup.speed = 3.f;
    popup.initial_scale_factor = 0.6f;
    popup.final_scale_factor = 1.f;
    return popup;
}

popup_scaling& pop_up_with_sound(SceneObject& window, const char* hit, float seconds) {
    // The sound source goes on the window itself, ahead of the component that is given the clip
    // and its length.
    window.add_component<AudioSource>();
    popup_scaling& popup = pop_up(window);
    popup.is_sound_depended = true;
    popup.hit_sound = {hit, seconds};
    return popup;
}

curve_fadeout_image& fade_in(SceneObject& notice) {
    curve_fadeout_image& fade = notice.add_component<curve_fadeout_image>();
    fade.curve = AnimationCurve::linear(0.f, 0.f, 1.f, 1.f);
    fade.speed = 2.f;
    fade.initial_offset = 0.f;
    // The fade ends at the image's own alpha, so a half-transparent notice stays half-transparent;
    // the Image must be on the notice, with its final colour, before this call.
    const Image* image = notice.get_component<Image>();
    fade.final_offset = image ? image->color.a : 1.f;
    return fade;
}

}  // namespace holdout::animate
