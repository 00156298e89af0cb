/*
 * Runs the sideways list: update() measures the buttons against the centre, then compares the
 * content's x with the offsets of the first and last buttons. Only a list that is not being
 * dragged and lies outside those offsets is moved, by LerpToBttn(). The arrays sized in start()
 * must match the button count, or update() does nothing.
 */
#include "menus/scroll_rect_snap_cs.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

constexpr ScrollType kAxis = ScrollType::HORIZONTAL;
constexpr float kSnapSpeed = 10.f;  // per second

}  // namespace

void ScrollRectSnap_CS::start() {
    bttnLength = static_cast<int>(bttn.size());
    distance.assign(bttn.size(), 0.f);
    distReposition.assign(bttn.size(), 0.f);
    if (bttnLength >= 2 && bttn[0] && bttn[1])
        bttnDistance = static_cast<int>(std::abs(along(bttn[1]->object(), kAxis) - along(bttn[0]->object(), kAxis)));
}

void ScrollRectSnap_CS::update() {
    RectTransform* content = panel.get();
    RectTransform* middle = center.get();
    if (!content || !middle || bttnLength == 0 || distance.size() != bttn.size()) return;
    float centre = along(world_xy(middle->object()), kAxis);
    for (size_t i = 0; i < bttn.size(); ++i) {
        if (!bttn[i]) continue;
        distReposition[i] = centre - along(world_xy(bttn[i]->object()), kAxis);
        distance[i] = std::abs(distReposition[i]);
    }
    float nearest = *std::min_element(distance.begin(), distance.end());
    for (size_t i = 0; i < distance.size(); ++i)
        if (distance[i] == nearest) minButtonNum = static_cast<int>(i);
    if (dragging || !bttn.front() || !bttn.back()) return;
    float at = content->anchored_position.x;
    float first = -along(bttn.front()->object(), kAxis);
    float last = -along(bttn.back()->object(), kAxis);
    // With buttons from x 0 to 900 the content may rest between 0 and -900; 40 eases to 0, and
    // -950 to -900.
    if (at > first) {
        LerpToBttn(first);
    } else if (at < last) {
        LerpToBttn(last);
    }
}

// Covers a fraction of the remaining gap per call, and a fixed fifth while the time scale is below
// 0.1.
void ScrollRectSnap_CS::LerpToBttn(float position) {
    if (RectTransform* content = panel.get())
        move_toward(content->object(), kAxis, position, snap_factor(world(), kSnapSpeed, true));
}

}  // namespace holdout
