#pragma once
// The sideways swipe shared by the paged level grid, the language carousel and the armory:
// the first touch (the mouse when no finger is down) from its press to its release, as a
// direction of length 1.

#include "platform/engine/input.h"

namespace holdout {

enum class SwipeSide { None, Rightward, Leftward };

class SwipeReader {
  public:
    // True in the frame a press that this reader saw begin ends; `begun` and `ended` are set.
    bool read(const Input& input, Vec2& begun, Vec2& ended);
    // Forgets a press under way: its release is no swipe.
    void forget() { press_begun_ = false; }

    // end - start made of length 1, or zero when the pointer hardly moved.
    static Vec2 direction(Vec2 start, Vec2 end);
    // Rightward when x > 0 and -0.5 < y < 0.5, leftward when x < 0 likewise.
    static SwipeSide side(Vec2 direction);
    // The side as a reader of the language sees it: in a right-to-left one, a rightward swipe
    // brings the next page, as a leftward one does in a left-to-right one.
    static SwipeSide in_reading_order(SwipeSide side, bool right_to_left);

  private:
    // A press that began before the reader was watching (the tap that opened it) is no swipe.
    bool press_begun_ = false;
};

}  // namespace holdout
