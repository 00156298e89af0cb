#pragma once
// Texts that code puts together, in the chosen language: the table's entry for a fixed key, or a
// key with "{}" places filled in before the line is shaped. Without a manager, the key as written.

#include <fmt/format.h>

#include <string>
#include <vector>

namespace holdout {

class World;

std::string translated(World& world, const std::string& key);
// `key` with its "{}" places filled in with `values`, in order.
std::string translated_line(World& world, const std::string& key, const std::vector<std::string>& values);
// The same line in reading order, not shaped for drawing: what a screen reader is given.
std::string readable_line(World& world, const std::string& key, const std::vector<std::string>& values);
// Whether texts shown now are written right to left.
bool shown_right_to_left(World& world);

namespace detail {
std::string translated_format(World& world, const std::string& key, fmt::format_args args);
}

template <typename... Args>
std::string translated_format(World& world, const std::string& key, const Args&... args) {
    return detail::translated_format(world, key, fmt::make_format_args(args...));
}

}  // namespace holdout
