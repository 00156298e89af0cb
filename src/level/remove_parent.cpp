/*
 * Unparents an object once, at start, while leaving it where it stands in the world.
 */
#include "level/remove_parent.h"

namespace holdout {

void detach_keeping_place(SceneObject& o) {
    if (!o.parent()) return;
    // The world pose is read while the parent still contributes to it; after unparenting it would
    // be too late.
    const Vec3 position = o.position();
    const Quat rotation = o.rotation();
    o.set_parent(nullptr);
    o.set_position(position);
    o.set_rotation(rotation);
}

void remove_parent::start() {
    detach_keeping_place(object());
}

}  // namespace holdout
