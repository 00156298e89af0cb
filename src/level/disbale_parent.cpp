#include "level/disbale_parent.h"

namespace holdout {

void disbale_parent::start() {
    SceneObject& o = object();
    if (!o.parent()) return;
    const Vec3 position = o.position();
    const Quat rotation = o.rotation();
    o.set_parent(nullptr);
    o.set_position(position);
    o.set_rotation(rotation);
}

}  // namespace holdout
