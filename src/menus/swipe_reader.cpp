/*
 * Turns the pointer's press and release into two points; the static helpers then reduce them, in
 * the order direction, side, in_reading_order, to the way a page should move. Only the flag for a
 * press under way is kept between frames.
 */
#include "menus/swipe_reader.h"

namespace holdout {

namespace {

constexpr float kLeastSwipe = 0.00001f;  // pixels; shorter is no direction at all

}  // namespace

// `begun` is written in the frame of the press and left alone afterwards, so the caller must pass
// the same variable each frame until the release.
bool SwipeReader::read(const Input& input, Vec2& begun, Vec2& ended) {
    if (!input.touches().empty()) {
        const Touch& touch = input.touches().front();
        if (touch.phase == TouchPhase::Began) begun = touch.position, press_begun_ = true;
        if (touch.phase != TouchPhase::Ended || !press_begun_) return false;
        ended = touch.position;
        press_begun_ = false;
        return true;
    }
    // On a desktop a drag with the mouse is the swipe.
    if (input.mouse_button_down(MouseButton::Left)) begun = input.mouse_position(), press_begun_ = true;
    if (!input.mouse_button_up(MouseButton::Left) || !press_begun_) return false;
    ended = input.mouse_position();
    press_begun_ = false;
    return true;
}

Vec2 SwipeReader::direction(Vec2 start, Vec2 end) {
    Vec2 d = end - start;
    const float length = d.length();
    return length > kLeastSwipe ? d * (1.f / length) : Vec2{};
}

SwipeSide SwipeReader::side(Vec2 direction) {
    // This needs a unit vector: |y| < 0.5 then means within 30 degrees of level. A drag of (30,
    // 10) becomes about (0.95, 0.32) and counts; (10, 10) gives y = 0.71 and does not.
    const bool sideways = -0.5f < direction.y && direction.y < 0.5f;
    if (!sideways) return SwipeSide::None;
    if (direction.x > 0.f) return SwipeSide::Rightward;
    if (direction.x < 0.f) return SwipeSide::Leftward;
    return SwipeSide::None;
}

SwipeSide SwipeReader::in_reading_order(SwipeSide side, bool right_to_left) {
    if (!right_to_left || side == SwipeSide::None) return side;
    return side == SwipeSide::Rightward ? SwipeSide::Leftward : SwipeSide::Rightward;
}

}  // namespace holdout
