#pragma once
// A handle to a component through an interface it implements: the calls that go upward (a
// listener interface owned by a lower layer, implemented by a component above) keep one of
// these. It reports the component gone exactly as Ref does, and casts to the interface on get.

#include "platform/engine/component.h"

namespace holdout {

template <typename I>
class InterfaceRef {
  public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    // `target` must be a component; an interface implemented by anything else gives an empty
    // handle, since only components tell when they are gone.
    InterfaceRef(I* target) : component_(dynamic_cast<Component*>(target)) {}

    bool exists() const { return get() != nullptr; }
    explicit operator bool() const { return exists(); }
    I* get() const { return dynamic_cast<I*>(component_.get()); }  // nullptr when gone
    // The target must exist: check first where it may be gone.
    I* operator->() const { return &**this; }
    I& operator*() const {
        I* target = get();
        if (!target) abort_on_gone_component("InterfaceRef", typeid(I));
        return *target;
    }
    friend bool operator==(const InterfaceRef& a, const InterfaceRef& b) { return a.get() == b.get(); }
    void reset() { component_.reset(); }

  private:
    Ref<Component> component_;
};

}  // namespace holdout
