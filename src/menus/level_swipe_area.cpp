/*
 * Has the grid read swipe input once a frame.
 */
#include "menus/level_swipe_area.h"

namespace holdout {

void LevelSwipeArea::update() {
    if (level_next_controller* g = grid.get()) g->Swipe();
}

}  // namespace holdout
