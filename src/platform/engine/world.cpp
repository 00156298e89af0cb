#include "platform/engine/world.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/engine/engine_tags.h"
#include "platform/engine/mesh.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/immediate_gui.h"
#include "platform/engine/ui/ui_tree.h"

namespace holdout {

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
    scenes_->unload_all();
    destroy_queue_.clear();
    prefs_->commit();
}

void World::set_audio_backend(std::unique_ptr<AudioBackend> backend) {
    audio_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

ObjectRef World::find_with_tag(std::string_view tag) const {
    for (Scene* scene : scenes_->loaded_scenes()) {
        SceneObject* found = nullptr;
        scene->for_each_object([&](SceneObject& o) {
            if (!found && o.tag() == tag && o.is_alive() && !o.is_pending_destroy() && o.active_in_hierarchy())
                found = &o;
        });
        if (found) return ObjectRef(found);
    }
    return {};
}

std::vector<ObjectRef> World::find_all_with_tag(std::string_view tag) const {
    std::vector<ObjectRef> found;
    for (Scene* scene : scenes_->loaded_scenes())
        scene->for_each_object([&](SceneObject& o) {
            if (o.tag() == tag && o.is_alive() && !o.is_pending_destroy() && o.active_in_hierarchy())
                found.emplace_back(&o);
        });
    return found;
}

SceneObject* World::main_camera() const { return find_with_tag(tags::kMainCamera).get(); }

SceneObject& World::instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation, SceneObject* parent) {
    Scene* scene = parent ? &parent->scene() : scenes_->active_scene();
    if (!scene) scene = &scenes_->persistent_scene();
    // Build without a live parent so that hooks run only once every field is set.
    ++scene->building_;
    SceneObject& object = tmpl(*scene);
    --scene->building_;
    if (parent) object.set_parent(parent);
    object.set_position(position);
    object.set_rotation(rotation);
    if (scene->is_live()) object.bring_to_life();
    return object;
}

void World::component_started_running(Component& c) {
    c.update_slot_ = static_cast<int>(updating_.size());
    updating_.push_back(&c);
    if (!c.started_) pending_starts_.push_back(c.weak_from_this());
}

void World::component_stopped_running(Component& c) {
    if (c.update_slot_ >= 0 && c.update_slot_ < static_cast<int>(updating_.size()) &&
        updating_[c.update_slot_] == &c) {
        updating_[c.update_slot_] = nullptr;
        updating_dirty_ = true;
    }
    c.update_slot_ = -1;
}

void World::component_destroyed(Component& c) {
    component_stopped_running(c);
    delayed_calls_.cancel(&c, nullptr);
    routines_.stop_all(&c);
}

void World::queue_destroy(SceneObject& object) { destroy_queue_.push_back(object.shared_from_this()); }

void World::run_pending_starts() {
    // Starts may enable further components; those start in this same pass.
    for (size_t i = 0; i < pending_starts_.size(); ++i) {
        auto c = pending_starts_[i].lock();
        if (!c || c->started_ || !c->is_active_and_enabled()) continue;
        c->started_ = true;
        c->start();
    }
    std::erase_if(pending_starts_, [](const std::weak_ptr<Component>& w) {
        auto c = w.lock();
        return !c || c->started_ || c->destroyed_;
    });
}

void World::run_updates(bool late) {
    // Components enabled during the pass join it at the end of the list; they run next frame.
    size_t count = updating_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (!c || !c->started_) continue;
        if (late) {
            c->late_update();
        } else {
            c->update();
        }
    }
    if (updating_dirty_) {
        std::erase(updating_, nullptr);
        for (size_t i = 0; i < updating_.size(); ++i) updating_[i]->update_slot_ = static_cast<int>(i);
        updating_dirty_ = false;
    }
}

void World::destroy_queued() {
    while (!destroy_queue_.empty()) {
        auto queue = std::move(destroy_queue_);
        destroy_queue_.clear();
        for (auto& object : queue) object->destroy_now();
    }
}

void World::step(double real_seconds) {
    clock_.advance(real_seconds);
    run_pending_starts();
    events_->process();
    run_pending_starts();
    run_updates(false);
    physics_->step(clock_.delta_time());
    delayed_calls_.run_due(clock_.time());
    routines_.resume_ready(clock_);
    run_updates(true);
    immediate_gui_->run(*this);
    scenes_->step();
    destroy_queued();
    scenes_->release_replaced();
    prefs_->commit();
}

void World::step_frames(int frames, double real_seconds_each) {
    for (int i = 0; i < frames && !quit_requested_; ++i) step(real_seconds_each);
}

void World::build_draw_list(DrawList& out) const {
    out.clear();
    collect_world(*this, out);
    collect_ui(*this, out);
    const auto& drawn = immediate_gui_->items();
    out.ui.insert(out.ui.end(), drawn.begin(), drawn.end());
}

void World::application_pause(bool paused) {
    prefs_->commit();
    for (Scene* scene : scenes_->loaded_scenes())
        scene->for_each_object([&](SceneObject& o) {
            if (!o.active_in_hierarchy() || !o.is_alive()) return;
            for (size_t i = 0; i < o.components().size(); ++i) {
                auto c = o.components()[i];
                if (c->is_running()) c->on_application_pause(paused);
            }
        });
    prefs_->commit();
}

}  // namespace holdout
