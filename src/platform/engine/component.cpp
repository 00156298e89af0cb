/*
 * Links a component to its object and world: enabling drives the running state and its hooks,
 * while delayed calls and routines are passed on to the world's own lists with this component as
 * their owner.
 */
#include "platform/engine/component.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace holdout {

World& Component::world() const {
    return object_->world();
}

ObjectRef Component::object_ref() const {
    return ObjectRef(object_);
}

bool Component::is_active_and_enabled() const {
    return !destroyed_ && enabled_ && object_ && object_->active_in_hierarchy() && object_->is_alive();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // On an inactive object just the flag changes, and no hook runs here.
    if (!object_ || !object_->is_alive() || !object_->active_in_hierarchy()) return;
    if (enabled && !running_) {
        // Set before the hook, so an on_enable that disables its own component finds it running
        // and on_disable still follows.
        running_ = true;
        world().component_started_running(*this);
        on_enable();
    } else if (!enabled && running_) {
        running_ = false;
        world().component_stopped_running(*this);
        on_disable();
    }
}

void Component::schedule(MethodId id, std::function<void()> call, float delay, float period) {
    if (destroyed_) return;
    // The delay becomes an absolute scaled time: 2 s asked for at time 10 is due at 12.
    world().delayed_calls().schedule(this, id, std::move(call), world().clock().time() + delay, period);
}

void Component::cancel(MethodId id) {
    world().delayed_calls().cancel(this, &id);
}

void Component::cancel_invoke() {
    world().delayed_calls().cancel(this, nullptr);
}

bool Component::invoking(MethodId id) const {
    return world().delayed_calls().is_scheduled(this, id);
}

// Returns 0 when refused. A disabled component on an active object may still start one.
RoutineId Component::start_routine(Routine routine) {
    // A routine cannot run on an inactive object, as the owner would stop it at once.
    if (!is_active_and_enabled() && !(object_ && object_->active_in_hierarchy())) return 0;
    return world().routines().start(this, std::move(routine), world().clock());
}

void Component::stop_routine(RoutineId id) {
    world().routines().stop(id);
}

void Component::stop_all_routines() {
    world().routines().stop_all(this);
}

}  // namespace holdout
