/*
 * Schedules the object's own destruction through a delayed call at start.
 */
#include "level/destroy_after.h"

namespace holdout {

void destroy_after::start() {
    invoke(&destroy_after::remove_object, static_cast<float>(destroy_time));
}

void destroy_after::remove_object() {
    object().destroy();
}

}  // namespace holdout
