#pragma once
// The panel animations as the scenes set them: the slide of a result window, the growth of a
// pop-up and the fade of a notice, with their timings.

#include <vector>

#include "platform/engine/scene_object.h"

namespace holdout {

class curveMove;
class CurveMoveNew;
class popup_scaling;
class curve_fadeout_image;

namespace animate {

// Slides in from the left each time it is shown; `follow_ups` appear 40 % of the way in.
curveMove& slide_in(SceneObject& window, std::vector<ObjectRef> follow_ups = {});
// Slides in within its parent, quicker: for a panel opened over a stopped game.
CurveMoveNew& slide_in_quickly(SceneObject& window);
// Grows from 60 % of its size, overshooting a little.
popup_scaling& pop_up(SceneObject& window);
// As pop_up, kept in time with `hit` (a clip of data/audio, `seconds` long) played from the window.
popup_scaling& pop_up_with_sound(SceneObject& window, const char* hit, float seconds);
// Its image fades in from nothing.
curve_fadeout_image& fade_in(SceneObject& notice);

}  // namespace animate

}  // namespace holdout
