#include "platform/engine/object_ref.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/scene_object.h"

namespace holdout {

namespace {

std::string readable_type_name(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

// Straight to standard error rather than through the logger: the process ends here, and the
// reason must reach the terminal whatever sinks the logger has.
void abort_on_gone_object(const SceneObject* destroyed) {
    // The name only: the parents of a destroyed object may already be freed.
    if (destroyed)
        std::fprintf(stderr, "ObjectRef dereferenced after its object \"%s\" was destroyed\n",
                     destroyed->name().c_str());
    else
        std::fprintf(stderr,
                     "ObjectRef dereferenced, but its object is gone (destroyed, unloaded or never set)\n");
    std::abort();
}

void abort_on_gone_component(std::string_view handle, const std::type_info& target) {
    std::fprintf(stderr,
                 "%.*s<%s> dereferenced, but its component is gone (destroyed, unloaded or never set)\n",
                 static_cast<int>(handle.size()), handle.data(), readable_type_name(target).c_str());
    std::abort();
}

ObjectRef::ObjectRef(SceneObject* object) {
    if (object) object_ = object->shared_from_this();
}

SceneObject* ObjectRef::get() const {
    auto o = object_.lock();
    return o && !o->is_destroyed() ? o.get() : nullptr;
}

SceneObject& ObjectRef::operator*() const {
    auto o = object_.lock();
    if (!o || o->is_destroyed()) abort_on_gone_object(o.get());
    return *o;
}

}  // namespace holdout
