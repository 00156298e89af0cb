/*
 * Writes the world's state as lines of text and hashes that text, so that two runs can be compared
 * by one short value. state_digest chains state_text, fnv1a and hex_digest. A change to the
 * wording, order or rounding of a line therefore changes the digest.
 */
#include "app/state_digest.h"

#include <fmt/format.h>

#include <cmath>

#include "level/game_manager.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/player_controller.h"

namespace holdout {

namespace {

// Rounds each coordinate to a whole centimetre, so 1.234 metres gives 123.
std::string centimetres(Vec3 p) {
    auto cm = [](float metres) { return std::llround(static_cast<double>(metres) * 100.0); };
    return fmt::format("{} {} {}", cm(p.x), cm(p.y), cm(p.z));
}

// The type word keeps an int and a float of equal value apart, and the length shows where a string
// ends even if it holds spaces or newlines.
std::string pref_text(const PrefValue& value) {
    if (auto i = std::get_if<int32_t>(&value)) return fmt::format("int {}", *i);
    if (auto f = std::get_if<float>(&value)) return fmt::format("float {}", *f);
    const std::string& s = std::get<std::string>(value);
    return fmt::format("string {} {}", s.size(), s);
}

}  // namespace

std::string state_text(World& world) {
    std::string text = fmt::format("frame {}\n", world.clock().frame_count());
    if (Scene* scene = world.scenes().active_scene()) text += fmt::format("scene {}\n", scene->name());
    for (const auto& [key, value] : world.prefs().entries())
        text += fmt::format("pref {} {}\n", key, pref_text(value));
    text += fmt::format("kills {} head-shots {} humvees {} helicopters {}\n",
                        GameManager::soldier_killed.get(), GameManager::head_shot_count.get(),
                        GameManager::humvee_destroyed.get(), GameManager::heli_destroyed.get());
    for (PlayerController* player : world.find_components<PlayerController>())
        text += fmt::format("player {}\n", centimetres(player->object().position()));
    // The order in which find_components returns the soldiers is part of the digest.
    for (EnemyAI* soldier : world.find_components<EnemyAI>())
        text += fmt::format("soldier {} {}\n", soldier->object().name(),
                            centimetres(soldier->object().position()));
    return text;
}

uint64_t fnv1a(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    // Read as unsigned: a negative char would be sign-extended and flip the upper bits of the
    // hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Padded with zeros to a fixed width, so 255 gives 00000000000000ff.
std::string hex_digest(uint64_t hash) {
    return fmt::format("{:016x}", hash);
}

std::string state_digest(World& world) {
    return hex_digest(fnv1a(state_text(world)));
}

}  // namespace holdout
