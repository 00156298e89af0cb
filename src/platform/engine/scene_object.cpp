/*
 * Implements a node of the scene tree: activation, component hooks, transforms, reparenting and
 * destruction. An object stays dormant until bring_to_life() sets alive_; from then on a change of
 * active_in_hierarchy() runs propagate_activation() down the tree, which awakens, enables or
 * disables components. Transform setters only flag a change, and readers recompute world values on
 * demand. destroy() marks and queues, and destroy_now() does the teardown. Hooks can alter the
 * tree during a walk, so the activation walks go by index and hold shared pointers.
 */
#include "platform/engine/scene_object.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace holdout {

SceneObject::SceneObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)) {
    world_->tag_index().add(*this);
}

SceneObject::~SceneObject() {
    // Objects that never went through destroy_now (a scene built and never shown) leave here.
    if (tag_slot_ >= 0) world_->tag_index().remove(*this);
}

void SceneObject::set_tag(std::string tag) {
    if (tag == tag_) return;
    // Must come before tag_ changes: the index finds the group by the current tag, and with the
    // new one it would clear a slot in the wrong group.
    world_->tag_index().remove(*this);
    tag_ = std::move(tag);
    if (!destroyed_) world_->tag_index().add(*this);
}

// Pending destruction does not count here, so a queued object stays active until destroy_now().
bool SceneObject::active_in_hierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_self_ || o->destroyed_) return false;
    return true;
}

void SceneObject::set_active(bool active) {
    if (active_self_ == active) return;
    // Compares the effective state, not the flag: under an inactive parent both values are false,
    // so only the flag changes and no hook runs.
    bool was = active_in_hierarchy();
    active_self_ = active;
    bool now = active_in_hierarchy();
    if (alive_ && was != now) propagate_activation(now);
}

void SceneObject::propagate_activation(bool now_active, bool destroying) {
    // A hook may drop the last owner of this object; this share keeps it alive until the walk
    // returns.
    auto keep = shared_from_this();
    if (now_active) {
        activate_components();
    } else {
        deactivate_components();
    }
    // Hooks may change the hierarchy: walk by index and re-check the state of each child.
    // An object being destroyed is still active in the hierarchy, yet all of it goes down.
    for (size_t i = 0; i < children_.size(); ++i) {
        auto child = children_[i];
        // A child switched off by its own flag was inactive before and stays so, whatever its
        // parent does. One not yet alive waits for bring_to_life().
        if (!child->active_self_ || !child->alive_) continue;
        // A hook may have switched this object back. That nested change ran its own walk, so this
        // one stops.
        if (!destroying && now_active != active_in_hierarchy()) break;
        child->propagate_activation(now_active, destroying);
    }
}

void SceneObject::activate_components() {
    for (size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i];
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            // Set before the call, so that an awake() which toggles the object and re-enters this
            // method is not run twice.
            c->awoken_ = true;
            c->awake();
        }
        // awake() may have deactivated the object. The components not reached yet keep awoken_
        // unset and get their turn at the next activation.
        if (!active_in_hierarchy()) return;
        // Checked afresh after awake(), which may have disabled or destroyed the component, or
        // started it through a nested activation.
        if (c->enabled_ && !c->running_ && !c->destroyed_) {
            c->running_ = true;
            world_->component_started_running(*c);
            c->on_enable();
        }
        if (!active_in_hierarchy()) return;
    }
}

void SceneObject::deactivate_components() {
    for (size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i];
        // Comes before the running_ check, so it also covers components that are not running.
        world_->routines().stop_all(c.get());
        if (c->running_) {
            c->running_ = false;
            world_->component_stopped_running(*c);
            c->on_disable();
        }
    }
}

void SceneObject::attach_component(std::shared_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(component);
    // On a dormant or inactive object the component is only stored; activate_components() awakens
    // it later.
    if (alive_ && active_in_hierarchy() && !pending_destroy_) {
        component->awoken_ = true;
        component->awake();
        if (component->enabled_ && active_in_hierarchy() && !component->running_) {
            component->running_ = true;
            world_->component_started_running(*component);
            component->on_enable();
        }
    }
}

void SceneObject::bring_to_life() {
    if (alive_) return;
    std::vector<SceneObject*> subtree;
    // The whole subtree is marked before any hook runs, so an awake() that calls set_active() on a
    // deeper object already triggers that object's hooks.
    std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
        o.alive_ = true;
        subtree.push_back(&o);
        for (auto& child : o.children_) mark(*child);
    };
    mark(*this);
    if (active_in_hierarchy()) {
        auto keep = shared_from_this();
        activate_components();
        for (size_t i = 0; i < children_.size(); ++i) {
            auto child = children_[i];
            if (child->active_self_ && active_in_hierarchy()) child->propagate_activation(true);
        }
    }
}

void SceneObject::set_local_position(Vec3 p) {
    local_position_ = p;
    invalidate_world_transform();
}

void SceneObject::set_local_rotation(Quat r) {
    local_rotation_ = r;
    invalidate_world_transform();
}

void SceneObject::set_local_scale(Vec3 s) {
    local_scale_ = s;
    invalidate_world_transform();
}

void SceneObject::invalidate_world_transform() {
    // Descendants are not touched; they notice through the parent's stamp when next read.
    local_changed_ = true;
}

// Walks up to the root: a parent whose world values were recomputed since this object last
// read them has a new stamp. Marking a change is then one store, however large the subtree.
void SceneObject::refresh_world_transform() const {
    if (!parent_) {
        if (!local_changed_) return;
        world_position_ = local_position_;
        world_rotation_ = local_rotation_;
    } else {
        // The parent is refreshed first so that its stamp is current. If its stamp goes from 3 to
        // 4, a child holding 3 recomputes, stores 4 and raises its own stamp, which carries the
        // change on to its children.
        parent_->refresh_world_transform();
        if (!local_changed_ && parent_stamp_ == parent_->world_stamp_) return;
        world_position_ = parent_->world_point(local_position_);
        world_rotation_ = parent_->world_rotation_ * local_rotation_;
        parent_stamp_ = parent_->world_stamp_;
    }
    local_changed_ = false;
    ++world_stamp_;
}

Vec3 SceneObject::world_point(Vec3 local) const {
    Vec3 scaled{local.x * local_scale_.x, local.y * local_scale_.y, local.z * local_scale_.z};
    return world_position_ + world_rotation_ * scaled;
}

Vec3 SceneObject::position() const {
    refresh_world_transform();
    return world_position_;
}

Vec3 SceneObject::transform_point(Vec3 local) const {
    refresh_world_transform();
    return world_point(local);
}

void SceneObject::set_position(Vec3 p) {
    if (!parent_) {
        set_local_position(p);
        return;
    }
    // Undoes the parent's world_point(): subtract the position, turn back, divide by the scale.
    // With an unrotated parent at x = 10 and scale 2, world x = 16 gives local 3, and 10 + 3 * 2
    // is 16 again. An axis with scale 0 gets 0 instead of a division by zero.
    Vec3 local = parent_->rotation().inverse() * (p - parent_->position());
    Vec3 s = parent_->local_scale_;
    set_local_position(
        {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0});
}

Quat SceneObject::rotation() const {
    refresh_world_transform();
    return world_rotation_;
}

void SceneObject::set_rotation(Quat r) {
    set_local_rotation(parent_ ? parent_->rotation().inverse() * r : r);
}

void SceneObject::look_at(Vec3 target) {
    set_rotation(Quat::look_rotation(target - position()));
}

bool SceneObject::is_ancestor_of(const SceneObject& other) const {
    for (const SceneObject* o = other.parent_; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void SceneObject::set_parent(SceneObject* parent) {
    if (parent == parent_) return;
    // A cycle would leave the walks up through parent_ without an end.
    if (parent && (parent == this || is_ancestor_of(*parent))) {
        spdlog::error("Cannot move {} under {}: an object cannot go under itself or its own descendant",
                      path(), parent->path());
        return;
    }
    bool was = active_in_hierarchy();
    // Takes over ownership while the object is in neither list; without it, the erase below could
    // free the object in the middle of the move.
    std::shared_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        self = *it;
        siblings.erase(it);
    } else {
        self = scene_->remove_root(this);
    }
    parent_ = nullptr;
    // The stored stamp counts the old parent's changes and could by chance equal the new parent's,
    // so the flag has to force a recompute.
    invalidate_world_transform();
    world_->tag_index().hierarchy_changed();
    if (parent) {
        parent->adopt(self);
        // adopt() leaves scene_ alone, so a move across scenes has to update it for the whole
        // subtree.
        if (parent->scene_ != scene_) {
            std::function<void(SceneObject&, Scene*)> move = [&](SceneObject& o, Scene* s) {
                o.scene_ = s;
                for (auto& c : o.children_) move(*c, s);
            };
            move(*this, parent->scene_);
        }
    } else {
        scene_->add_root(self);
    }
    // Moving from an active parent to an inactive one gives was = true and now = false, which
    // disables the subtree.
    bool now = active_in_hierarchy();
    if (alive_ && was != now) propagate_activation(now);
}

SceneObject* SceneObject::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name && !c->destroyed_) return c.get();
    return nullptr;
}

// For "panel/ok" the first pass finds "panel" and leaves "ok" for the second. An empty path
// returns this object, and a name that is not found ends the loop with nullptr.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        current = current->child(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

int SceneObject::child_index() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    // Reached when no list holds the object any more, as after destroy_now().
    return -1;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::adopt(std::shared_ptr<SceneObject> child) {
    child->parent_ = this;
    // A new number on each adoption places the child after its present siblings for precedes().
    child->sibling_order_ = world_->next_sibling_order();
    children_.push_back(std::move(child));
}

int SceneObject::depth() const {
    int depth = 0;
    for (const SceneObject* o = parent_; o; o = o->parent_) ++depth;
    return depth;
}

// The persistent scene comes first in a walk, then the active one. Other scenes are not
// walked at all; their rank only has to be consistent.
static int walk_rank(const Scene& scene) {
    if (scene.is_persistent()) return 0;
    return scene.is_live() ? 1 : 2;
}

bool SceneObject::precedes(const SceneObject& other) const {
    if (scene_ != other.scene_) {
        int mine = walk_rank(*scene_), theirs = walk_rank(*other.scene_);
        // Scenes of equal rank are told apart by address; std::less gives pointers the consistent
        // order that sorting needs.
        return mine != theirs ? mine < theirs : std::less<const Scene*>()(scene_, other.scene_);
    }
    const SceneObject* a = this;
    const SceneObject* b = &other;
    const int my_depth = depth(), their_depth = other.depth();
    // Lifts the deeper object to the other's level: with depths 4 and 2, a climbs two parents and
    // b stays.
    for (int d = my_depth; d > their_depth; --d) a = a->parent_;
    for (int d = their_depth; d > my_depth; --d) b = b->parent_;
    // One is an ancestor of the other: the ancestor comes first.
    if (a == b) return my_depth < their_depth;
    // Climbs in step until both share a parent. Two roots share nullptr, so their own order
    // numbers decide.
    while (a->parent_ != b->parent_) {
        a = a->parent_;
        b = b->parent_;
    }
    return a->sibling_order_ < b->sibling_order_;
}

void SceneObject::send_message(std::string_view name, const MessageArg& arg, bool receiver_required) {
    bool received = false;
    if (active_in_hierarchy() && !destroyed_) {
        auto keep = shared_from_this();
        // The active state is checked only before the loop, so a receiver that deactivates the
        // object does not keep the message from later components.
        for (size_t i = 0; i < components_.size(); ++i) {
            auto c = components_[i];
            if (!c->destroyed_ && c->receive_message(name, arg)) received = true;
        }
    }
    if (!received && receiver_required) {
        // The game's own text, matched by tests and scenarios; the object follows on its own line.
        spdlog::error("SendMessage {} has no receiver!", name);
        spdlog::debug("SendMessage {} was sent to {}", name, path());
    }
}

void SceneObject::mark_pending_destroy() {
    pending_destroy_ = true;
    for (auto& c : children_) c->mark_pending_destroy();
}

void SceneObject::destroy() {
    // A child marked through its parent is not queued again by its own destroy().
    if (pending_destroy_ || destroyed_) return;
    mark_pending_destroy();
    world_->queue_destroy(*this);
}

void SceneObject::destroy_now() {
    // A child queued before its parent can arrive here after the parent's teardown has already
    // finished it.
    if (destroyed_) return;
    auto keep = shared_from_this();
    // The whole subtree is disabled before any on_destroy() runs. The destroying flag keeps the
    // walk going although the object still counts as active.
    if (alive_ && active_in_hierarchy()) propagate_activation(false, true);
    // Children finish before their parent. A component that was never awoken gets no on_destroy(),
    // and during that hook destroyed_ is still unset.
    std::function<void(SceneObject&)> finish = [&](SceneObject& o) {
        for (size_t i = 0; i < o.children_.size(); ++i) finish(*o.children_[i]);
        for (size_t i = 0; i < o.components_.size(); ++i) {
            auto c = o.components_[i];
            if (c->destroyed_) continue;
            if (c->awoken_) c->on_destroy();
            c->destroyed_ = true;
            world_->component_destroyed(*c);
        }
        o.destroyed_ = true;
        o.pending_destroy_ = true;
        world_->tag_index().remove(o);
    };
    finish(*this);
    // Only the top object is unlinked; its descendants stay in their parents' lists and are
    // released with them.
    if (parent_) {
        auto& siblings = parent_->children_;
        std::erase_if(siblings, [this](auto& c) { return c.get() == this; });
        parent_ = nullptr;
        invalidate_world_transform();
    } else {
        scene_->remove_root(this);
    }
}

void SceneObject::dont_destroy_on_load() {
    if (parent_) {
        // Passes the call up to the root, so the whole tree around this object moves.
        parent_->dont_destroy_on_load();
        return;
    }
    Scene& persistent = world_->scenes().persistent_scene();
    if (scene_ == &persistent) return;
    // Holds the object between the two root lists, and runs while scene_ still names the old
    // scene.
    auto self = scene_->remove_root(this);
    std::function<void(SceneObject&)> move = [&](SceneObject& o) {
        o.scene_ = &persistent;
        for (auto& c : o.children_) move(*c);
    };
    move(*this);
    persistent.add_root(self);
    world_->tag_index().hierarchy_changed();
    // An object taken from a scene that has not gone live starts its lifecycle here instead of
    // waiting for that scene.
    if (!alive_) bring_to_life();
}

}  // namespace holdout
