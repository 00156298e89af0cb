#pragma once
// The live scenes as JSON, for a scenario to save what a run built:
// {"scenes":[{"name":..., "objects":[{"name", "tag", "active", "active_in_hierarchy",
//   "components":["Image", ...], "text" (a label's current text, where it has one),
//   "accessible_name" (a control's name in the chosen language, where it has one),
//   "audio":[{"clip", "volume", "muted", "playing"}] (only on objects with audio sources),
//   "children":[...]}]}]}, the persistent scene first.

#include <string>

namespace holdout {

class Component;
class World;

std::string dump_scene_json(const World& world);
// A component's type as written in the code, without the game's namespace, e.g. "Button".
std::string component_type_name(const Component& component);

}  // namespace holdout
