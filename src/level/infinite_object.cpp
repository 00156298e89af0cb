/*
 * The first `awake` sets the shared `objCreated`; later ones destroy their object.
 */
#include "level/infinite_object.h"

namespace holdout {

void infinite_object::awake() {
    if (objCreated) {
        object().destroy();
        return;
    }
    object().dont_destroy_on_load();
    objCreated = true;
}

}  // namespace holdout
