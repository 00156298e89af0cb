/*
 * Runs the game frame by frame and keeps the lists that decide which components are called. A
 * component that starts running joins the lists of the hooks it has and waits in pending_starts_;
 * step starts it before its first update. Objects to be destroyed are queued and destroyed near
 * the end of the step, after the hooks, physics, delayed calls and routines have run. Progress is
 * committed at the end of each step, and also on pause, on quit and on destruction.
 */
#include "platform/engine/world.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/engine/engine_tags.h"
#include "platform/engine/mesh.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/immediate_gui.h"
#include "platform/engine/ui/ui_tree.h"

namespace holdout {

// Without a store, progress lives in memory only. Physics is registered in the body because
// services_ and frame_services_ are declared after physics_ and do not exist yet while it is being
// built.
World::World(std::unique_ptr<PrefsStore> prefs, WorldOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      prefs_(prefs ? std::move(prefs) : PrefsStore::open_in_memory()),
      audio_(std::make_unique<SilentAudioBackend>()),
      events_(std::make_unique<EventSystem>(*this)),
      immediate_gui_(std::make_unique<ImmediateGui>()),
      physics_(std::make_shared<Physics>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)) {
    set_service(physics_);
}

World::~World() {
    // Members are destroyed in reverse order of declaration, which would free the services before
    // the scenes and the tag index before the destroy queue. Unloading and clearing here lets
    // objects go while both still exist; the commit comes last to include anything written
    // meanwhile.
    scenes_->unload_all();
    destroy_queue_.clear();
    prefs_->commit();
}

void World::set_audio_backend(std::unique_ptr<AudioBackend> backend) {
    // A null backend becomes the silent one, because audio() dereferences the pointer unchecked.
    audio_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

// The live scenes are the persistent one and the active one.
static bool found_by_tag(const SceneObject& o) {
    return o.is_alive() && !o.is_pending_destroy() && o.scene().is_live() && o.active_in_hierarchy();
}

ObjectRef World::find_with_tag(std::string_view tag) const {
    for (SceneObject* o : tags_.in_order(tag))
        if (found_by_tag(*o)) return ObjectRef(o);
    return {};
}

std::vector<ObjectRef> World::find_all_with_tag(std::string_view tag) const {
    std::vector<ObjectRef> found;
    for (SceneObject* o : tags_.in_order(tag))
        if (found_by_tag(*o)) found.emplace_back(o);
    return found;
}

SceneObject* World::main_camera() const {
    return find_with_tag(tags::kMainCamera).get();
}

SceneObject& World::instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    Scene* scene = parent ? &parent->scene() : scenes_->active_scene();
    if (!scene) scene = &scenes_->persistent_scene();
    // Build without a live parent so that hooks run only once every field is set.
    ++scene->building_;
    SceneObject& object = tmpl(*scene);
    --scene->building_;
    if (parent) object.set_parent(parent);
    object.set_position(position);
    object.set_rotation(rotation);
    // In a scene that is not live, the object is returned without being brought to life.
    if (scene->is_live()) object.bring_to_life();
    return object;
}

void World::join(HookList& list, HookSlot slot, Component& c) {
    // The component remembers its index, so leave finds it without a search.
    c.*slot = static_cast<int>(list.components.size());
    list.components.push_back(&c);
}

void World::leave(HookList& list, HookSlot slot, Component& c) {
    int at = c.*slot;
    // The slot must still point at this very component. A second leave, as when a stopped
    // component is destroyed, therefore changes nothing.
    if (at >= 0 && at < static_cast<int>(list.components.size()) && list.components[at] == &c) {
        list.components[at] = nullptr;
        list.has_holes = true;
    }
    c.*slot = -1;
}

void World::close_holes(HookList& list, HookSlot slot) {
    if (!list.has_holes) return;
    std::erase(list.components, nullptr);
    // Erasing shifts the later entries, so every slot is renumbered: [A, null, C] becomes [A, C],
    // and C's slot goes from 2 to 1.
    for (size_t i = 0; i < list.components.size(); ++i) list.components[i]->*slot = static_cast<int>(i);
    list.has_holes = false;
}

void World::component_started_running(Component& c) {
    if (c.has_update_) join(updating_, &Component::update_slot_, c);
    if (c.has_late_update_) join(late_updating_, &Component::late_update_slot_, c);
    // A weak pointer, so that waiting for its start does not keep a component alive.
    if (!c.started_) pending_starts_.push_back(c.weak_from_this());
}

void World::component_stopped_running(Component& c) {
    leave(updating_, &Component::update_slot_, c);
    leave(late_updating_, &Component::late_update_slot_, c);
}

void World::component_destroyed(Component& c) {
    component_stopped_running(c);
    delayed_calls_.cancel(&c, nullptr);
    routines_.stop_all(&c);
}

void World::queue_destroy(SceneObject& object) {
    destroy_queue_.push_back(object.shared_from_this());
}

void World::run_pending_starts() {
    // Starts may enable further components; those start in this same pass.
    for (size_t i = 0; i < pending_starts_.size(); ++i) {
        // The lock keeps the component alive during its own start. The loop goes by index because
        // a start may append to the vector and move its storage.
        auto c = pending_starts_[i].lock();
        if (!c || c->started_ || !c->is_active_and_enabled()) continue;
        // Set before the call, so that a component queued twice, or reached again during its own
        // start, starts only once.
        c->started_ = true;
        c->start();
    }
    // Components that are inactive or disabled stay in the list and are tried again in a later
    // pass.
    std::erase_if(pending_starts_, [](const std::weak_ptr<Component>& w) {
        auto c = w.lock();
        return !c || c->started_ || c->destroyed_;
    });
}

// A scene that came in during the frame is drawn at its end: its components start first, so that
// its first picture is the one they set up (a menu that opens on another panel, say).
void World::start_scene_that_came_in() {
    if (scenes_->scene_came_in()) run_pending_starts();
}

size_t World::run_hook(HookList& list, HookSlot slot, void (Component::*hook)()) {
    // Components enabled during the pass join it at the end of the list; they run next frame.
    size_t calls = 0;
    size_t count = list.components.size();
    for (size_t i = 0; i < count; ++i) {
        // Read afresh from the list each time: an earlier hook may have left a hole here, or made
        // the vector reallocate by joining a component.
        Component* c = list.components[i];
        if (!c || !c->started_) continue;
        ++calls;
        (c->*hook)();
    }
    close_holes(list, slot);
    return calls;
}

void World::destroy_queued() {
    while (!destroy_queue_.empty()) {
        // Destroying an object may queue others. They go into the emptied member, not the batch
        // being walked, and the outer loop repeats until none are left.
        auto queue = std::move(destroy_queue_);
        destroy_queue_.clear();
        for (auto& object : queue) object->destroy_now();
    }
}

void World::step(double real_seconds) {
    clock_.advance(real_seconds);
    for (auto& [type, service] : frame_services_) service->begin_frame(clock_);
    run_pending_starts();
    events_->process();
    // Event handlers may have enabled new components; starting them now lets them take part in
    // this frame's updates.
    run_pending_starts();
    hook_calls_.updates = run_hook(updating_, &Component::update_slot_, &Component::update);
    physics_->step(clock_.delta_time());
    delayed_calls_.run_due(clock_.time());
    routines_.resume_ready(clock_);
    hook_calls_.late_updates =
        run_hook(late_updating_, &Component::late_update_slot_, &Component::late_update);
    immediate_gui_->run(*this);
    scenes_->step();
    start_scene_that_came_in();
    destroy_queued();
    scenes_->release_replaced();
    prefs_->commit();
    for (auto& [type, service] : frame_services_) service->end_frame();
}

void World::set_frame_service(std::type_index type, std::shared_ptr<FrameService> service) {
    for (auto& [held, existing] : frame_services_)
        if (held == type) {
            // Replacing in place keeps the type's position in the calling order and avoids calling
            // two services for one type.
            existing = std::move(service);
            return;
        }
    frame_services_.emplace_back(type, std::move(service));
}

void World::step_frames(int frames, double real_seconds_each) {
    // A quit requested during a frame lets that frame finish and skips the remaining ones.
    for (int i = 0; i < frames && !quit_requested_; ++i) step(real_seconds_each);
}

void World::build_draw_list(DrawList& out) const {
    out.clear();
    collect_world(*this, out);
    collect_ui(*this, out);
    const auto& drawn = immediate_gui_->items();
    // Appended after the canvases, so immediate items come last in the drawing order.
    out.ui.insert(out.ui.end(), drawn.begin(), drawn.end());
}

void World::request_quit() {
    prefs_->commit();
    quit_requested_ = true;
}

void World::application_pause(bool paused) {
    // Saves what is already pending before any hook runs; the second commit below covers what the
    // hooks write.
    prefs_->commit();
    for (Scene* scene : scenes_->loaded_scenes())
        scene->for_each_object([&](SceneObject& o) {
            if (!o.active_in_hierarchy() || !o.is_alive()) return;
            // The size is read on each turn and the pointer is copied, so a hook may add
            // components to its object during the loop.
            for (size_t i = 0; i < o.components().size(); ++i) {
                auto c = o.components()[i];
                if (c->is_running()) c->on_application_pause(paused);
            }
        });
    prefs_->commit();
}

}  // namespace holdout
