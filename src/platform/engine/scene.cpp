/*
 * Holds the root objects of a scene and decides when they come to life. create_object() attaches
 * an object before starting it, so its hooks find it in place; roots made before the scene is live
 * wait for go_live(). unload() empties the root list again.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace holdout {

Scene::Scene(World& world, std::string name, bool persistent)
    : world_(&world), name_(std::move(name)), persistent_(persistent), live_(persistent) {}

Scene::~Scene() = default;

SceneObject& Scene::create_object(std::string name, SceneObject* parent) {
    // A child belongs to its parent's scene, which need not be this one.
    auto object = std::make_shared<SceneObject>(*world_, parent ? parent->scene() : *this, std::move(name));
    SceneObject& ref = *object;
    if (parent) {
        parent->adopt(std::move(object));
        // A child added to a live object joins its lifecycle at once.
        if (parent->alive_) ref.bring_to_life();
    } else {
        add_root(std::move(object));
        if (live_ && building_ == 0) ref.bring_to_life();
    }
    return ref;
}

SceneObject* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view root_name = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != root_name || root->is_destroyed()) continue;
        if (slash == std::string_view::npos) return root.get();
        // Names may repeat: for "menu/ok", a first "menu" without an "ok" does not end the search.
        if (SceneObject* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::for_each_object(const std::function<void(SceneObject&)>& visit) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        visit(o);
        // Indexing with a fresh size each time lets `visit` append children, which are then
        // visited too.
        for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

void Scene::go_live() {
    // A persistent scene is live from construction, so it must pass here to start roots still
    // waiting.
    if (live_ && !persistent_) return;
    live_ = true;
    world_->tag_index().hierarchy_changed();
    // Hooks change the list of roots: an awake may move its object to the persistent scene
    // or create new roots. Walk a copy, then again for roots added meanwhile.
    for (;;) {
        std::vector<std::shared_ptr<SceneObject>> waiting;
        for (const auto& root : roots_)
            if (!root->is_alive()) waiting.push_back(root);
        if (waiting.empty()) break;
        // A hook run earlier in this pass may have moved or destroyed a root in the copy.
        for (const auto& root : waiting)
            if (&root->scene() == this && !root->is_destroyed()) root->bring_to_life();
    }
}

void Scene::unload() {
    while (!roots_.empty()) {
        auto root = roots_.back();
        root->destroy_now();
        // destroy_now() may have changed the list, so the root is popped only if it is still last.
        if (!roots_.empty() && roots_.back() == root) roots_.pop_back();
        unloaded_.push_back(std::move(root));
    }
    live_ = persistent_;
    world_->tag_index().hierarchy_changed();
}

void Scene::add_root(std::shared_ptr<SceneObject> object) {
    object->sibling_order_ = world_->next_sibling_order();
    roots_.push_back(std::move(object));
}

// Hands back shared ownership, so the object survives leaving the list; null when it is not a root
// here.
std::shared_ptr<SceneObject> Scene::remove_root(SceneObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto self = *it;
    roots_.erase(it);
    return self;
}

}  // namespace holdout
