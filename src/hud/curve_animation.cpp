/*
 * Reads and writes the position that the slide animators move. The getter and the setter choose
 * the coordinates by the same rule, so a position read in one space must be written back in that
 * space.
 */
#include "hud/curve_animation.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/rect_transform.h"

namespace holdout {

Vec3 slide_position(const SceneObject& object, SlideSpace space) {
    if (const auto* rt = object.get_component<RectTransform>())
        return {rt->anchored_position.x, rt->anchored_position.y, object.local_position().z};
    return space == SlideSpace::World ? object.position() : object.local_position();
}

// For an interface object z is ignored, and its local z stays as it was.
void set_slide_position(SceneObject& object, Vec3 position, SlideSpace space) {
    if (auto* rt = object.get_component<RectTransform>()) {
        rt->anchored_position = {position.x, position.y};
        return;
    }
    if (space == SlideSpace::World)
        object.set_position(position);
    else
        object.set_local_position(position);
}

// Only the rotation is applied, so the object's scale does not stretch the distance.
Vec3 own_axes(const SceneObject& object, Vec3 distance) {
    return object.rotation() * distance;
}

void set_all_active(const std::vector<ObjectRef>& objects, bool active) {
    for (const ObjectRef& o : objects) set_active(o, active);
}

}  // namespace holdout
