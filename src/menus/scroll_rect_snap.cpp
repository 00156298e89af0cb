/*
 * Measures how far each button lies from the centre along one axis, notes the nearest, and eases
 * the content back when it rests beyond either end. start() has to run first, because it sizes the
 * arrays that update() fills. The derived classes choose axis, speed and pause behaviour.
 */
#include "menus/scroll_rect_snap.h"

#include <algorithm>
#include <cmath>

namespace holdout {

void ScrollRectSnap::start() {
    bttnLength = static_cast<int>(bttn.size());
    distance.assign(bttn.size(), 0.f);
    distReposition.assign(bttn.size(), 0.f);
    if (bttnLength >= 2 && bttn[0] && bttn[1])
        bttnDistance =
            static_cast<int>(std::abs(along(bttn[1]->object(), axis_) - along(bttn[0]->object(), axis_)));
}

void ScrollRectSnap::update() {
    RectTransform* content = panel.get();
    RectTransform* middle = center.get();
    if (!content || !middle || bttnLength == 0 || distance.size() != bttn.size()) return;
    float centre = along(world_xy(middle->object()), axis_);
    for (size_t i = 0; i < bttn.size(); ++i) {
        if (!bttn[i]) continue;
        distReposition[i] = centre - along(world_xy(bttn[i]->object()), axis_);
        distance[i] = std::abs(distReposition[i]);
    }
    // On a tie the later button wins: distances 80, 40, 40 give index 2.
    float nearest = *std::min_element(distance.begin(), distance.end());
    for (size_t i = 0; i < distance.size(); ++i)
        if (distance[i] == nearest) minButtonNum = static_cast<int>(i);
    if (dragging || !bttn.front() || !bttn.back()) return;
    float at = along(content->anchored_position, axis_);
    // The content offset that brings a button to the origin is the button's own coordinate
    // negated: a button at 300 needs the content at -300.
    float first = -along(bttn.front()->object(), axis_);
    float last = -along(bttn.back()->object(), axis_);
    if (past_first(at, first)) {
        // Swapping the arguments tests the far end: sideways, with last at -900 and the content at
        // -950, -900 > -950 holds.
        LerpToBttn(first);
    } else if (past_first(last, at)) {
        LerpToBttn(last);
    }
}

// A sideways list starts at the left, a list that runs downwards at the top.
bool ScrollRectSnap::past_first(float at, float first) const {
    return axis_ == ScrollType::HORIZONTAL ? at > first : at < first;
}

void ScrollRectSnap::LerpToBttn(float position) {
    if (RectTransform* content = panel.get())
        move_toward(content->object(), axis_, position, snap_factor(world(), snap_speed_, while_paused_));
}

}  // namespace holdout
