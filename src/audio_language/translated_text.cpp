/*
 * Turns a key into the text to show in the chosen language. A line with places goes through two
 * steps: formatted_line fills in the manager's unshaped translation, then shaped_for_drawing
 * shapes the finished line if the language runs right to left; readable_line stops after the first
 * step. Lookups go through manager_of, so a world without its own manager gets the key itself.
 */
#include "audio_language/translated_text.h"

#include <fmt/args.h>
#include <spdlog/spdlog.h>

#include "audio_language/language_changer_manager.h"
#include "platform/engine/world.h"
#include "platform/services/icu_text_shaper.h"

namespace holdout {

namespace {

// The single manager counts only for the world it lives in; for another world the answer is null,
// and callers fall back to the key.
Language_Changer_Manager* manager_of(World& world) {
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    return manager && &manager->world() == &world ? manager : nullptr;
}

std::string formatted_line(World& world, const std::string& key, fmt::format_args args) {
    Language_Changer_Manager* manager = manager_of(world);
    const std::string format = manager ? manager->text_before_shaping(key) : key;
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& e) {
        // A translation with broken places must not stop the game: the authored line stands in.
        spdlog::warn("translation of \"{}\" does not format ({}); the English line is shown", key, e.what());
        // The key must itself be a valid format for these values: an error thrown here leaves the
        // function.
        return fmt::vformat(key, args);
    }
}

std::string formatted_line(World& world, const std::string& key, const std::vector<std::string>& values) {
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    // The number of values is known only at run time, hence a dynamic store, which has to outlive
    // the formatting call below.
    for (const std::string& value : values) args.push_back(value);
    return formatted_line(world, key, args);
}

std::string shaped_for_drawing(World& world, const std::string& line) {
    Language_Changer_Manager* manager = manager_of(world);
    return manager && manager->right_to_left() ? text_shaper(world).shape(line) : line;
}

}  // namespace

std::string translated(World& world, const std::string& key) {
    Language_Changer_Manager* manager = manager_of(world);
    return manager ? manager->GetText(key) : key;
}

std::string translated_line(World& world, const std::string& key, const std::vector<std::string>& values) {
    return shaped_for_drawing(world, formatted_line(world, key, values));
}

std::string readable_line(World& world, const std::string& key, const std::vector<std::string>& values) {
    return formatted_line(world, key, values);
}

bool shown_right_to_left(World& world) {
    Language_Changer_Manager* manager = manager_of(world);
    return manager && manager->right_to_left();
}

std::string detail::translated_format(World& world, const std::string& key, fmt::format_args args) {
    return shaped_for_drawing(world, formatted_line(world, key, args));
}

}  // namespace holdout
