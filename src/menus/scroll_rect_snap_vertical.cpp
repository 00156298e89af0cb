/*
 * Runs the upright list: start() sizes the distance arrays, and update() refills them each frame,
 * picks the nearest button and, unless a drag is on, sends a content offset beyond either end to
 * LerpToBttn(). The end tests are on y and face the opposite way from a sideways list.
 */
#include "menus/scroll_rect_snap_vertical.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

constexpr ScrollType kAxis = ScrollType::VERTICAL;
constexpr float kSnapSpeed = 15.f;  // per second

}  // namespace

void ScrollRectSnap_vertical::start() {
    bttnLength = static_cast<int>(bttn.size());
    distance.assign(bttn.size(), 0.f);
    distReposition.assign(bttn.size(), 0.f);
    if (bttnLength >= 2 && bttn[0] && bttn[1])
        bttnDistance = static_cast<int>(std::abs(along(bttn[1]->object(), kAxis) - along(bttn[0]->object(), kAxis)));
}

void ScrollRectSnap_vertical::update() {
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
    // A list that runs downwards: the first button is at the top.
    float at = content->anchored_position.y;
    float first = -along(bttn.front()->object(), kAxis);
    float last = -along(bttn.back()->object(), kAxis);
    // With buttons from y 0 down to -900 the content may rest between 0 and 900; -40 eases to 0,
    // and 950 to 900.
    if (at < first) {
        LerpToBttn(first);
    } else if (at > last) {
        LerpToBttn(last);
    }
}

// The gap shrinks by delta time times 15, at most wholly: at 0.02 seconds a gap of 100 becomes 70,
// then 49.
void ScrollRectSnap_vertical::LerpToBttn(float position) {
    if (RectTransform* content = panel.get())
        move_toward(content->object(), kAxis, position, snap_factor(world(), kSnapSpeed, false));
}

}  // namespace holdout
