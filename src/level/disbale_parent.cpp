/*
 * Detaches its object from the parent at start, through detach_keeping_place.
 */
#include "level/disbale_parent.h"

#include "level/remove_parent.h"

namespace holdout {

void disbale_parent::start() {
    detach_keeping_place(object());
}

}  // namespace holdout
