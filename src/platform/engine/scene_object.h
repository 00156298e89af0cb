#pragma once
// An object of a scene: name, tag, active flag, transform, children and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine_tags.h"
#include "platform/engine/math.h"
#include "platform/engine/message.h"
#include "platform/engine/object_ref.h"

namespace holdout {

class Scene;
class World;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    SceneObject(World& world, Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& world() const { return *world_; }
    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    // Activation.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);
    bool is_destroyed() const { return destroyed_; }
    bool is_pending_destroy() const { return pending_destroy_; }

    // Transform. Local values are relative to the parent. World values are kept until a
    // local value of the object or of an ancestor changes, or the object changes parent.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p);
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat r);
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s);
    Vec3 position() const;
    void set_position(Vec3 p);
    Quat rotation() const;
    void set_rotation(Quat r);
    Vec3 forward() const { return rotation().forward(); }
    Vec3 right() const { return rotation().right(); }
    Vec3 up() const { return rotation().up(); }
    // World point of a local point, scale included.
    Vec3 transform_point(Vec3 local) const;
    void look_at(Vec3 target);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root of its scene), keeping its local transform.
    // A parent inside this object's own subtree is refused with a log line.
    void set_parent(SceneObject* parent);
    bool is_ancestor_of(const SceneObject& other) const;
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* child(std::string_view name) const;
    // A descendant by a path of names separated by '/', e.g. "panel/buttons/ok".
    SceneObject* find(std::string_view path) const;
    int child_index() const;
    std::string path() const;  // names from the scene root, separated by '/'
    // Whether a walk of the scenes meets this object before `other`: the persistent scene
    // first, then the live one; parents before children; siblings in order.
    bool precedes(const SceneObject& other) const;

    // Components.
    template <typename T, typename... Args>
    T& add_component(Args&&... args);
    template <typename T>
    T* get_component() const;
    template <typename T>
    std::vector<T*> get_components() const;
    template <typename T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <typename T>
    T* get_component_in_parent() const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Calls `name` on every component of this object that answers it. Inactive objects
    // receive nothing. A required receiver that is missing is logged.
    void send_message(std::string_view name, const MessageArg& arg = {}, bool receiver_required = true);

    // Deferred to the end of the frame, children included.
    void destroy();
    // Moves this root object to the persistent scene, which survives scene loads.
    void dont_destroy_on_load();

    // Runs the lifecycle of an object built outside a live scene: called when its scene
    // goes live or when a template has finished building it.
    void bring_to_life();
    bool is_alive() const { return alive_; }

  private:
    friend class World;
    friend class Scene;
    friend class TagIndex;

    void attach_component(std::shared_ptr<Component> component);
    void adopt(std::shared_ptr<SceneObject> child);
    int depth() const;
    void invalidate_world_transform();
    void refresh_world_transform() const;
    Vec3 world_point(Vec3 local) const;  // from fresh world values
    void activate_components();
    void deactivate_components();
    void propagate_activation(bool now_active, bool destroying = false);
    void destroy_now();
    void mark_pending_destroy();

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_{tags::kUntagged};
    int layer_ = 0;
    bool active_self_ = true;
    bool alive_ = false;  // its lifecycle has begun (scene live or template built)
    bool pending_destroy_ = false;
    bool destroyed_ = false;
    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_{1.f, 1.f, 1.f};
    mutable Vec3 world_position_;
    mutable Quat world_rotation_;
    mutable uint64_t world_stamp_ = 0;   // rises each time the world values are recomputed
    mutable uint64_t parent_stamp_ = 0;  // the parent's stamp when they were last computed
    mutable bool local_changed_ = true;  // a local value or the parent changed since then
    SceneObject* parent_ = nullptr;
    uint64_t sibling_order_ = 0;  // rises along a parent's children (or a scene's roots)
    int tag_slot_ = -1;           // place in the tag index while indexed
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

// Sets the object behind `ref` active or inactive; nothing when it no longer exists.
inline void set_active(const ObjectRef& ref, bool active) {
    if (SceneObject* object = ref.get()) object->set_active(active);
}

template <typename T, typename... Args>
T& SceneObject::add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::shared_ptr<T>(new T(std::forward<Args>(args)...));
    T& ref = *component;
    component->set_frame_hooks(overrides_update<T>(), overrides_late_update<T>());
    attach_component(std::move(component));
    return ref;
}

template <typename T>
T* SceneObject::get_component() const {
    for (const auto& c : components_)
        if (!c->is_destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::get_components() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (!c->is_destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <typename T>
T* SceneObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy()) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (const auto& child : children_)
        if (auto* t = child->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
}

template <typename T>
T* SceneObject::get_component_in_parent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (auto* t = o->get_component<T>()) return t;
    return nullptr;
}

}  // namespace holdout
