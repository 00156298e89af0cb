#pragma once
// Scenes registered by name with a builder; loading in the background with activation held back.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"

namespace holdout {

class World;

class SceneLoad {
  public:
    const std::string& scene_name() const { return scene_name_; }
    // 0 … 0.9 while loading or while activation is held back; 1 once the scene is active.
    float progress() const;
    bool is_done() const { return done_; }
    bool allow_scene_activation() const { return allow_activation_; }
    void set_allow_scene_activation(bool allow) { allow_activation_ = allow; }

  private:
    friend class SceneManager;
    std::string scene_name_;
    int frames_done_ = 0;
    int frames_needed_ = 1;
    bool allow_activation_ = true;
    bool done_ = false;
    std::unique_ptr<Scene> built_;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    void register_scene(std::string name, Builder builder);
    bool has_scene(std::string_view name) const;
    // Replaces the active scene at once.
    bool load(std::string_view name);
    // Starts a background load; nullptr (and a log line) for an unknown scene.
    std::shared_ptr<SceneLoad> load_async(std::string_view name);
    // Frames a background load takes before it reports 0.9 (the build happens in the last).
    void set_load_frames(int frames) { load_frames_ = frames < 1 ? 1 : frames; }

    Scene* active_scene() const { return active_.get(); }
    Scene& persistent_scene() const { return *persistent_; }
    // The live scenes: the persistent one first, then the active one.
    std::vector<Scene*> loaded_scenes() const;

    // Advances the background loads by one frame and activates those allowed to.
    void step();
    // A scene became active since the replaced ones were last released (in this frame).
    bool scene_came_in() const { return scene_came_in_; }
    // Empties every scene (end of a run).
    void unload_all();
    // Frees the scenes replaced since the last call. The world calls it at the end of each
    // frame, so that code which loaded a scene from inside one of the old scene's objects
    // returns into memory that is still there.
    void release_replaced();

  private:
    std::unique_ptr<Scene> build(std::string_view name);
    void activate(std::unique_ptr<Scene> scene);

    World& world_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<std::unique_ptr<Scene>> replaced_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    int load_frames_ = 6;
    bool scene_came_in_ = false;
};

}  // namespace holdout
