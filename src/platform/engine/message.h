#pragma once
// Named messages: a call of a method, by its name, on every component of one object.
// Each component type lists the methods it answers in a MessageTable.

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/object_ref.h"

namespace holdout {

using MessageArg = std::variant<std::monostate, int, float, bool, std::string, ObjectRef>;

namespace message_detail {

// A float that an int parameter receives: truncated, held to the range of int, NaN as 0.
// A plain cast of a value outside that range is undefined.
inline int float_to_int(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.f) return INT_MAX;
    if (f <= -2147483648.f) return INT_MIN;
    return static_cast<int>(f);
}

template <typename P>
bool convert(const MessageArg& arg, P& out) {
    using V = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<V, int>) {
        if (auto i = std::get_if<int>(&arg)) return out = *i, true;
        if (auto f = std::get_if<float>(&arg)) return out = float_to_int(*f), true;
        if (auto b = std::get_if<bool>(&arg)) return out = *b, true;
        return false;
    } else if constexpr (std::is_same_v<V, float>) {
        if (auto i = std::get_if<int>(&arg)) return out = static_cast<V>(*i), true;
        if (auto f = std::get_if<float>(&arg)) return out = *f, true;
        if (auto b = std::get_if<bool>(&arg)) return out = static_cast<V>(*b), true;
        return false;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (auto b = std::get_if<bool>(&arg)) return out = *b, true;
        if (auto i = std::get_if<int>(&arg)) return out = *i != 0, true;
        return false;
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (auto s = std::get_if<std::string>(&arg)) return out = *s, true;
        return false;
    } else {
        static_assert(std::is_same_v<V, ObjectRef>,
                      "message arguments are int, float, bool, string or object");
        if (auto o = std::get_if<ObjectRef>(&arg)) return out = *o, true;
        return false;
    }
}

}  // namespace message_detail

template <typename T>
class MessageTable {
  public:
    using Handler = void (*)(T&, const MessageArg&, const void* method);

    MessageTable&& on(std::string_view name, void (T::*method)()) && {
        add(name, method, [](T& self, const MessageArg&, const void* m) {
            (self.*(*static_cast<void (T::*const*)()>(m)))();
        });
        return std::move(*this);
    }
    template <typename P>
    MessageTable&& on(std::string_view name, void (T::*method)(P)) && {
        add(name, method, [](T& self, const MessageArg& arg, const void* m) {
            std::remove_cvref_t<P> value{};
            // A message without a usable argument still reaches a one-argument method with
            // the argument's zero value, as a scene event would call it.
            message_detail::convert<std::remove_cvref_t<P>>(arg, value);
            (self.*(*static_cast<void (T::*const*)(P)>(m)))(value);
        });
        return std::move(*this);
    }

    // True when `name` is answered by this table.
    bool dispatch(T& self, std::string_view name, const MessageArg& arg) const {
        for (const Entry& e : entries_) {
            if (e.name == name) {
                e.handler(self, arg, e.method.get());
                return true;
            }
        }
        return false;
    }

  private:
    struct Entry {
        std::string name;
        std::shared_ptr<const void> method;
        Handler handler;
    };
    template <typename M>
    void add(std::string_view name, M method, Handler handler) {
        entries_.push_back({std::string(name), std::make_shared<const M>(method), handler});
    }
    std::vector<Entry> entries_;
};

}  // namespace holdout
