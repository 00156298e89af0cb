#pragma once
// The base of every behaviour: lifecycle hooks, named messages, delayed calls and routines.

#include <array>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/engine/message.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/routine.h"

namespace holdout {

class World;
class SceneObject;
class ImmediateGui;

// Identifies a member function for cancel_invoke.
struct MethodId {
    std::type_index type = typeid(void);
    std::array<unsigned char, 16> bytes{};
    friend bool operator==(const MethodId&, const MethodId&) = default;

    template <typename T>
    static MethodId of(void (T::*method)()) {
        static_assert(sizeof(method) <= 16);
        MethodId id{typeid(T), {}};
        std::memcpy(id.bytes.data(), &method, sizeof(method));
        return id;
    }
};

class Component : public std::enable_shared_from_this<Component> {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    World& world() const;
    // A handle to this object's root-to-object path lookups, transforms and so on.
    ObjectRef object_ref() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;

    // Lifecycle hooks, called by the engine.
    virtual void awake() {}        // once, when the object is first active
    virtual void on_enable() {}    // each time it becomes active and enabled
    virtual void start() {}        // once, before its first frame step
    virtual void update() {}       // each frame while active and enabled
    virtual void late_update() {}  // late in each frame
    virtual void on_disable() {}   // each time it stops being active and enabled
    virtual void on_destroy() {}   // once, when destroyed (after on_disable)
    virtual void on_application_pause(bool paused) { (void)paused; }  // app to background / back
    // Each frame while registered with the world's ImmediateGui and active: draw and take presses.
    virtual void on_gui(ImmediateGui& gui) { (void)gui; }

    // Named messages. Override to answer names from a MessageTable of the component type.
    virtual bool receive_message(std::string_view name, const MessageArg& arg) {
        (void)name;
        (void)arg;
        return false;
    }

    // Delayed calls in scaled time; they keep running while the object is inactive.
    template <typename T>
    void invoke(void (T::*method)(), float seconds) {
        schedule(
            MethodId::of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, seconds, -1.f);
    }
    template <typename T>
    void invoke_repeating(void (T::*method)(), float first, float period) {
        schedule(
            MethodId::of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, first, period);
    }
    template <typename T>
    void cancel_invoke(void (T::*method)()) {
        cancel(MethodId::of(method));
    }
    void cancel_invoke();  // every delayed call of this component
    template <typename T>
    bool is_invoking(void (T::*method)()) const {
        return invoking(MethodId::of(method));
    }

    // Routines stop when the object becomes inactive or the component is destroyed.
    RoutineId start_routine(Routine routine);
    void stop_routine(RoutineId id);
    void stop_all_routines();

    // Engine bookkeeping.
    bool has_awoken() const { return awoken_; }
    bool has_started() const { return started_; }
    bool is_running() const { return running_; }
    bool is_destroyed() const { return destroyed_; }
    // Whether the world calls update / late_update each frame: only when the type overrides it.
    bool has_update() const { return has_update_; }
    bool has_late_update() const { return has_late_update_; }

  protected:
    Component() = default;

  private:
    friend class SceneObject;
    friend class World;

    void set_frame_hooks(bool update, bool late_update) {
        has_update_ = update;
        has_late_update_ = late_update;
    }
    void schedule(MethodId id, std::function<void()> call, float delay, float period);
    void cancel(MethodId id);
    bool invoking(MethodId id) const;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // on_enable has been called and on_disable not yet
    bool destroyed_ = false;
    bool has_update_ = true;
    bool has_late_update_ = true;
    int update_slot_ = -1;       // index in the world's update list while running
    int late_update_slot_ = -1;  // index in the world's late update list while running
};

// A type that overrides a hook names it through its own class (or a base between it and
// Component), so `&T::update` has another type than `&Component::update`. The values of
// pointers to virtual functions cannot tell: they name the slot, not the function. A hook
// that cannot be named from here was declared again as private or protected: an override.
template <typename T>
constexpr bool overrides_update() {
    if constexpr (requires { &T::update; }) {
        return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    } else {
        return true;
    }
}
template <typename T>
constexpr bool overrides_late_update() {
    if constexpr (requires { &T::late_update; }) {
        return !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
    } else {
        return true;
    }
}

template <typename T>
Ref<T>::Ref(T* component) {
    if (component) component_ = std::static_pointer_cast<T>(component->shared_from_this());
}

template <typename T>
T* Ref<T>::get() const {
    auto c = component_.lock();
    return c && !c->is_destroyed() ? c.get() : nullptr;
}

}  // namespace holdout
