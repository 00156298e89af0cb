#include "menus/armory_swipe_area.h"

#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr float kLeastSwipe = 12.f;  // pixels: a finger that moves less tapped a button

// Where the first touch (or else the mouse) was lifted this frame, if it was.
bool lifted(const Input& input, Vec2& at) {
    if (!input.touches().empty()) {
        const Touch& touch = input.touches().front();
        at = touch.position;
        return touch.phase == TouchPhase::Ended;
    }
    at = input.mouse_position();
    return input.mouse_button_up(MouseButton::Left);
}

}  // namespace

void ArmorySwipeArea::update() {
    pvpMode* reader = carousel.get();
    if (!reader) return;
    for (const Ref<RotatingCharacters>& model : models)
        if (const RotatingCharacters* m = model.get(); m && m->held()) {
            reader->forget_swipe();
            return;
        }
    // A tap on the arrows with a trembling finger would otherwise also swipe back.
    Vec2 end;
    if (lifted(world().input(), end) && (end - reader->firstPressPos).length() < kLeastSwipe) {
        reader->forget_swipe();
        return;
    }
    reader->Swipe();
}

}  // namespace holdout
