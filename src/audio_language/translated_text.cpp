#include "audio_language/translated_text.h"

#include <fmt/args.h>
#include <spdlog/spdlog.h>

#include "audio_language/language_changer_manager.h"
#include "platform/engine/world.h"
#include "platform/services/icu_text_shaper.h"

namespace holdout {

namespace {

Language_Changer_Manager* manager_of(World& world) {
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    return manager && &manager->world() == &world ? manager : nullptr;
}

}  // namespace

std::string translated(World& world, const std::string& key) {
    Language_Changer_Manager* manager = manager_of(world);
    return manager ? manager->GetText(key) : key;
}

std::string translated_line(World& world, const std::string& key, const std::vector<std::string>& values) {
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    for (const std::string& value : values) args.push_back(value);
    return detail::translated_format(world, key, args);
}

bool shown_right_to_left(World& world) {
    Language_Changer_Manager* manager = manager_of(world);
    return manager && manager->right_to_left();
}

std::string detail::translated_format(World& world, const std::string& key, fmt::format_args args) {
    Language_Changer_Manager* manager = manager_of(world);
    const std::string format = manager ? manager->text_before_shaping(key) : key;
    std::string line;
    try {
        line = fmt::vformat(format, args);
    } catch (const fmt::format_error& e) {
        // A translation with broken places must not stop the game: the authored line stands in.
        spdlog::warn("translation of \"{}\" does not format ({}); the English line is shown", key, e.what());
        line = fmt::vformat(key, args);
    }
    return manager && manager->right_to_left() ? text_shaper(world).shape(line) : line;
}

}  // namespace holdout
