#pragma once
// One run of the game: clock, random numbers, progress store, scenes, input, audio, services.

#include <filesystem>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio_backend.h"
#include "platform/engine/delayed_calls.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/frame_service.h"
#include "platform/engine/game_clock.h"
#include "platform/engine/input.h"
#include "platform/engine/physics.h"
#include "platform/engine/prefs_store.h"
#include "platform/engine/random.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/tag_index.h"

namespace holdout {

class EventSystem;
class ImmediateGui;

struct WorldOptions {
    uint64_t seed = 1;
    bool development_build = false;
    std::filesystem::path data_dir = "data";
};

class World {
  public:
    explicit World(std::unique_ptr<PrefsStore> prefs = nullptr, WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameClock& clock() { return clock_; }
    Random& random() { return random_; }
    PrefsStore& prefs() { return *prefs_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return *scenes_; }
    EventSystem& events() { return *events_; }
    ImmediateGui& immediate_gui() { return *immediate_gui_; }
    Physics& physics() { return *physics_; }
    AudioBackend& audio() { return *audio_; }
    void set_audio_backend(std::unique_ptr<AudioBackend> backend);
    bool development_build() const { return options_.development_build; }
    void set_development_build(bool dev) { options_.development_build = dev; }
    const std::filesystem::path& data_dir() const { return options_.data_dir; }

    // Look-ups over the live scenes; only active objects are found by tag, in the order a walk
    // of the scenes meets them (the persistent scene first).
    ObjectRef find_with_tag(std::string_view tag) const;
    std::vector<ObjectRef> find_all_with_tag(std::string_view tag) const;
    SceneObject* main_camera() const;  // the active object tagged "MainCamera"
    template <typename T>
    std::vector<T*> find_components(bool include_inactive = false) const;
    template <typename T>
    T* find_component(bool include_inactive = false) const {
        auto all = find_components<T>(include_inactive);
        return all.empty() ? nullptr : all.front();
    }
    // Builds a template in the active scene at a position and rotation.
    SceneObject& instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation = {},
                             SceneObject* parent = nullptr);

    // One frame of `real_seconds` wall time.
    void step(double real_seconds);
    void step_frames(int frames, double real_seconds_each = 1.0 / 60.0);
    // The interface and world of the current frame, for a renderer.
    void build_draw_list(DrawList& out) const;
    // The app goes to the background (true) or returns (false); pending writes are committed.
    void application_pause(bool paused);

    // Commits the progress first: the platform may end the process before another frame runs.
    void request_quit();
    bool quit_requested() const { return quit_requested_; }

    // Services by type: ad SDK, analytics, localisation and so on.
    template <typename S>
    S* service() const {
        auto it = services_.find(typeid(S));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    // A service that is also a FrameService is called in every step from then on.
    template <typename S>
    void set_service(std::shared_ptr<S> service) {
        if constexpr (std::is_base_of_v<FrameService, S>) set_frame_service(typeid(S), service);
        services_[typeid(S)] = std::move(service);
    }

    // Engine internals used by SceneObject and Component.
    void component_started_running(Component& c);
    void component_stopped_running(Component& c);
    void component_destroyed(Component& c);
    void queue_destroy(SceneObject& object);
    DelayedCalls& delayed_calls() { return delayed_calls_; }
    RoutineScheduler& routines() { return routines_; }
    TagIndex& tag_index() { return tags_; }
    uint64_t next_sibling_order() { return ++sibling_orders_; }

    // The hook calls of the last frame: only components that override a hook are called.
    struct FrameHookCalls {
        size_t updates = 0;
        size_t late_updates = 0;
    };
    const FrameHookCalls& hook_calls_last_frame() const { return hook_calls_; }

  private:
    // Components called by one frame hook; a component that stops leaves a hole until the
    // walk is over, so that the walk never shifts under its own feet.
    struct HookList {
        std::vector<Component*> components;
        bool has_holes = false;
    };
    using HookSlot = int Component::*;
    static void join(HookList& list, HookSlot slot, Component& c);
    static void leave(HookList& list, HookSlot slot, Component& c);
    static void close_holes(HookList& list, HookSlot slot);

    void set_frame_service(std::type_index type, std::shared_ptr<FrameService> service);
    void run_pending_starts();
    void start_scene_that_came_in();
    // Calls `hook` on each started component of `list`; returns the number of calls.
    size_t run_hook(HookList& list, HookSlot slot, void (Component::*hook)());
    void destroy_queued();

    WorldOptions options_;
    GameClock clock_;
    Random random_;
    std::unique_ptr<PrefsStore> prefs_;
    Input input_;
    std::unique_ptr<AudioBackend> audio_;
    DelayedCalls delayed_calls_;
    RoutineScheduler routines_;
    HookList updating_;
    HookList late_updating_;
    FrameHookCalls hook_calls_;
    std::vector<std::weak_ptr<Component>> pending_starts_;
    std::vector<std::shared_ptr<SceneObject>> destroy_queue_;
    TagIndex tags_;  // before the scenes: their objects leave it as they are freed
    uint64_t sibling_orders_ = 0;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<ImmediateGui> immediate_gui_;
    std::shared_ptr<Physics> physics_;  // also offered as a service
    std::unique_ptr<SceneManager> scenes_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::pair<std::type_index, std::shared_ptr<FrameService>>> frame_services_;
    bool quit_requested_ = false;
};

template <typename T>
std::vector<T*> World::find_components(bool include_inactive) const {
    std::vector<T*> found;
    for (Scene* scene : scenes_->loaded_scenes()) {
        scene->for_each_object([&](SceneObject& o) {
            if (o.is_pending_destroy() || (!include_inactive && !o.active_in_hierarchy())) return;
            for (T* c : o.get_components<T>()) found.push_back(c);
        });
    }
    return found;
}

}  // namespace holdout
