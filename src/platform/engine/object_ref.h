#pragma once
// Handles to scene objects and components that know when their target is gone.

#include <memory>

namespace holdout {

class SceneObject;
class Component;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    explicit ObjectRef(const std::shared_ptr<SceneObject>& object) : object_(object) {}
    explicit ObjectRef(SceneObject* object);
    ObjectRef(SceneObject& object) : ObjectRef(&object) {}

    // False once the object has been destroyed (or when the handle was never set).
    bool exists() const;
    explicit operator bool() const { return exists(); }
    SceneObject* get() const;  // nullptr when gone
    SceneObject* operator->() const { return get(); }
    SceneObject& operator*() const { return *get(); }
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

    bool exists() const;
    explicit operator bool() const { return exists(); }
    T* get() const { return exists() ? component_.lock().get() : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    const std::weak_ptr<T>& weak() const { return component_; }
    void reset() { component_.reset(); }

private:
    std::weak_ptr<T> component_;
};

}  // namespace holdout
