/*
 * Writes one stored count into a label, chosen by the type field. The prefs are the source of
 * truth: show reads them again on each call, and the member counts only hold what was last read.
 * Code that changes a count stores it first and then calls refresh_all.
 */
#include "hud/show_values.h"

#include <spdlog/spdlog.h>

#include <array>
#include <string_view>

#include "platform/engine/world.h"
#include "progress/prefs_keys.h"
#include "progress/stored_counts.h"

namespace holdout {

namespace {

constexpr size_t kFirstStarSlot = 1;  // character 0 carries no level
constexpr size_t kLastStarSlot = 30;

// A label that is not set, or is gone, is skipped.
void write(const Ref<Text>& label, int value) {
    if (Text* t = label.get()) t->text = std::to_string(value);
}

// A decimal digit counts its value; any other character counts -1.
int star_value(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

// Loads all three plain counts whatever the type; show then reads the one it displays again.
void show_values::awake() {
    const PrefsStore& prefs = world().prefs();
    coins_count = read_count(prefs, counts::kCoins);
    airstrike = read_count(prefs, counts::kAirStrikes);
    medic = read_count(prefs, counts::kMedicPacks);
    show();
}

void show_values::start() {
    show();
}

void show_values::on_enable() {
    show();
}

void show_values::show() {
    const PrefsStore& prefs = world().prefs();
    switch (type) {
        case value_type::coins:
            coins_count = read_count(prefs, counts::kCoins);
            write(text, coins_count);
            return;
        case value_type::stars:
            cal_stars();
            write(text, total_str);
            return;
        case value_type::medic:
            medic = read_count(prefs, counts::kMedicPacks);
            write(text, medic);
            return;
        case value_type::airstrike:
            airstrike = read_count(prefs, counts::kAirStrikes);
            write(text, airstrike);
            return;
    }
    // Reached only when the type holds a number outside the four enum values; the label keeps its
    // text.
    spdlog::debug("select your type");
}

void show_values::cal_stars() {
    const PrefsStore& prefs = world().prefs();
    constexpr std::array<std::string_view, 3> star_keys{keys::kStarsValue1, keys::kStarsValue2,
                                                        keys::kStarsValue3};
    int total = 0;
    // Adds up characters 1 to 30 of three strings. A string "0320" gives 3 + 2 + 0 = 5, its first
    // character being skipped, while "03-2" gives 3 - 1 + 2 = 4.
    for (std::string_view key : star_keys) {
        const std::string stars = prefs.get_string(key);
        // The strings are stored 61 long; a shorter one adds nothing past its end.
        for (size_t i = kFirstStarSlot; i <= kLastStarSlot && i < stars.size(); ++i)
            total += star_value(stars[i]);
    }
    total_str = total;
}

void show_values::refresh_all(World& world) {
    for (show_values* label : world.find_components<show_values>()) label->show();
}

}  // namespace holdout
