#pragma once
// A scene: a named set of root objects. A scene is built while not live (no hooks run),
// then goes live, which starts the lifecycle of every object in it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class SceneObject;
class World;

class Scene {
  public:
    Scene(World& world, std::string name, bool persistent = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    bool is_persistent() const { return persistent_; }
    bool is_live() const { return live_; }

    // A new object, active, at the origin; a root when `parent` is nullptr. In a live scene
    // it joins the lifecycle at once, as a child of a live object does.
    SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }
    // An object by its name path from a scene root, e.g. "consent_dialog/accept".
    SceneObject* find(std::string_view path) const;

    // Calls `visit` for every object, parents before children, in hierarchy order.
    void for_each_object(const std::function<void(SceneObject&)>& visit) const;

    void go_live();
    // Destroys every object at once (scene change). Their memory is kept while the scene
    // object lives, as the frame that unloads a scene may be running inside one of them.
    void unload();

  private:
    friend class SceneObject;
    friend class World;
    void add_root(std::shared_ptr<SceneObject> object);
    std::shared_ptr<SceneObject> remove_root(SceneObject* object);

    World* world_;
    std::string name_;
    bool persistent_;
    bool live_ = false;
    int building_ = 0;  // templates being built: their roots wait for bring_to_life()
    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<std::shared_ptr<SceneObject>> unloaded_;
};

// Builds an object (with children and components) in a scene and returns its root.
using ObjectTemplate = std::function<SceneObject&(Scene& scene)>;

}  // namespace holdout
