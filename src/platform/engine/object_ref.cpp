#include "platform/engine/object_ref.h"

#include "platform/engine/scene_object.h"

namespace holdout {

ObjectRef::ObjectRef(SceneObject* object) {
    if (object) object_ = object->shared_from_this();
}

bool ObjectRef::exists() const {
    auto o = object_.lock();
    return o && !o->is_destroyed();
}

SceneObject* ObjectRef::get() const {
    auto o = object_.lock();
    return o && !o->is_destroyed() ? o.get() : nullptr;
}

}  // namespace holdout
