#include "app/scene_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "audio_language/accessible_name.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

using Json = nlohmann::ordered_json;

// What each audio source of the object is set to play, and whether it is heard.
Json audio_json(const SceneObject& object) {
    Json sources = Json::array();
    for (const AudioSource* source : object.get_components<AudioSource>()) {
        if (source->is_destroyed()) continue;
        sources.push_back({{"clip", source->clip ? source->clip->name : ""},
                           {"volume", source->volume},
                           {"muted", source->mute},
                           {"playing", source->is_playing()}});
    }
    return sources;
}

Json object_json(const SceneObject& object) {
    Json components = Json::array();
    for (const auto& c : object.components())
        if (!c->is_destroyed()) components.push_back(component_type_name(*c));
    Json children = Json::array();
    for (const auto& child : object.children())
        if (!child->is_destroyed()) children.push_back(object_json(*child));
    Json json = {{"name", object.name()},
                 {"tag", object.tag()},
                 {"active", object.active_self()},
                 {"active_in_hierarchy", object.active_in_hierarchy()}};
    // Where an interface object is drawn (canvas space, x, y, width, height): animations show here.
    if (auto rect = ui_rect(object)) json["rect"] = {rect->x, rect->y, rect->w, rect->h};
    json["components"] = std::move(components);
    if (Json audio = audio_json(object); !audio.empty()) json["audio"] = std::move(audio);
    // What a label says now, in the language chosen.
    if (const Text* text = object.get_component<Text>()) json["text"] = text->text;
    // What a screen reader calls a control whose label does not say it (the pause sign, arrows).
    if (const auto* named = object.get_component<AccessibleName>()) json["accessible_name"] = named->name;
    json["children"] = std::move(children);
    return json;
}

Json scene_json(const Scene& scene) {
    Json objects = Json::array();
    for (const auto& root : scene.roots())
        if (!root->is_destroyed()) objects.push_back(object_json(*root));
    return {{"name", scene.name()}, {"objects", std::move(objects)}};
}

}  // namespace

std::string component_type_name(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    static constexpr std::string_view kNamespace = "holdout::";
    for (size_t at = name.find(kNamespace); at != std::string::npos; at = name.find(kNamespace, at))
        name.erase(at, kNamespace.size());
    return name;
}

std::string dump_scene_json(const World& world) {
    SceneManager& scenes = const_cast<World&>(world).scenes();
    Json list = Json::array();
    list.push_back(scene_json(scenes.persistent_scene()));
    if (const Scene* active = scenes.active_scene()) list.push_back(scene_json(*active));
    Json root = {{"scenes", std::move(list)}};
    // Names are not checked for UTF-8 anywhere else; a bad byte must not end the run.
    return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace holdout
