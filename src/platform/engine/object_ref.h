#pragma once
// Handles to scene objects and components that know when their target is gone.

#include <memory>
#include <string_view>
#include <typeinfo>

namespace holdout {

class SceneObject;
class Component;

// Following a handle whose target is gone is a fault in the caller, never a state to carry on
// from: these print what the handle pointed to and abort.
[[noreturn]] void abort_on_gone_object(const SceneObject* destroyed);
[[noreturn]] void abort_on_gone_component(std::string_view handle, const std::type_info& target);

class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    explicit ObjectRef(const std::shared_ptr<SceneObject>& object) : object_(object) {}
    explicit ObjectRef(SceneObject* object);
    ObjectRef(SceneObject& object) : ObjectRef(&object) {}

    // False once the object has been destroyed (or when the handle was never set).
    bool exists() const { return get() != nullptr; }
    explicit operator bool() const { return exists(); }
    SceneObject* get() const;  // nullptr when gone
    // The target must exist: check first where it may be gone.
    SceneObject* operator->() const { return &**this; }
    SceneObject& operator*() const;
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
    void reset() { object_.reset(); }

  private:
    std::weak_ptr<SceneObject> object_;
};

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component);
    Ref(T& component) : Ref(&component) {}
    template <typename U>
    Ref(const Ref<U>& other) : component_(other.weak()) {}

    bool exists() const { return get() != nullptr; }
    explicit operator bool() const { return exists(); }
    T* get() const;  // nullptr when gone
    // The target must exist: check first where it may be gone.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* component = get();
        if (!component) abort_on_gone_component("Ref", typeid(T));
        return *component;
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    const std::weak_ptr<T>& weak() const { return component_; }
    void reset() { component_.reset(); }

  private:
    std::weak_ptr<T> component_;
};

}  // namespace holdout
