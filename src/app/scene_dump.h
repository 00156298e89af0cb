#pragma once
// The live scenes as JSON, for a scenario to save what a run built:
// {"scenes":[{"name":..., "objects":[{"name", "tag", "active", "active_in_hierarchy",
//   "components":["Image", ...], "audio":[{"clip", "volume", "muted", "playing"}], "children":[...]}]}]},
// the persistent scene first; "audio" only on objects with audio sources.

#include <string>

namespace holdout {

class Component;
class World;

std::string dump_scene_json(const World& world);
// A component's type as written in the code, without the game's namespace, e.g. "Button".
std::string component_type_name(const Component& component);

}  // namespace holdout
