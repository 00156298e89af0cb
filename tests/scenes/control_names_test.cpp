// Every control a player can press or drag is named in the chosen language: by a translated
// label on it, or by its accessible name where it shows only a sign, an icon or a number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "audio_language/accessible_name.h"
#include "audio_language/langauge_changer_ui_text.h"
#include "audio_language/language_changer_manager.h"
#include "game_fixture.h"
#include "menus/stored_toggle.h"
#include "platform/engine/ui/pointer_handler.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

bool takes_pointer(const SceneObject& o) {
    if (!o.get_component<RectTransform>()) return false;  // a 3D model turned by a drag
    if (o.get_component<StoredToggle>()) return true;
    return std::any_of(o.components().begin(), o.components().end(),
                       [](const auto& c) { return dynamic_cast<const PointerHandler*>(c.get()) != nullptr; });
}

bool has_words(const std::string& s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// A label on the control or inside it, looked up in the chosen language.
bool has_translated_label(const SceneObject& o) {
    const auto* words = o.get_component<Langauge_Changer_UI_Text>();
    const Text* text = o.get_component<Text>();
    if (words && words->enabled() && text && has_words(words->save_orignal_word ? words->temp : text->text))
        return true;
    return std::any_of(o.children().begin(), o.children().end(),
                       [](const auto& child) { return has_translated_label(*child); });
}

bool has_accessible_name(const SceneObject& o) {
    const auto* named = o.get_component<AccessibleName>();
    return named && !named->key.empty() && !named->name.empty();
}

class ControlNamesTest : public GameTest {
  protected:
    void make_shipped_world() {
        std::string error;
        const auto shipped =
            load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
        ASSERT_TRUE(shipped) << error;
        make_world(*shipped, true);
    }
    std::string name_of(const std::string& path) {
        SceneObject* o = find(path);
        const auto* named = o ? o->get_component<AccessibleName>() : nullptr;
        return named ? named->name : "<no accessible name at " + path + ">";
    }
};

TEST_F(ControlNamesTest, EveryControlOfTheMenuAndLevelScenesIsNamed) {
    make_shipped_world();
    for (const char* scene : {kBootScene, kMainMenuScene, kLevelScene}) {
        load(scene);
        step();
        std::vector<std::string> unnamed;
        int controls = 0;
        world().scenes().active_scene()->for_each_object([&](SceneObject& o) {
            if (!takes_pointer(o)) return;
            ++controls;
            if (!has_translated_label(o) && !has_accessible_name(o)) unnamed.push_back(o.path());
        });
        EXPECT_GT(controls, 0) << scene << " was not built";
        for (const std::string& path : unnamed)
            ADD_FAILURE() << "in " << scene << ", " << path << " has neither a translated label nor a name";
    }
}

TEST_F(ControlNamesTest, NamesFollowTheLanguageAndKeepTheirReadingOrder) {
    make_shipped_world();
    prefs().set_int(keys::kLanguageSelected, 3);
    load(kBootScene);
    step();
    load(kMainMenuScene);
    step();
    // Named while the panel is still hidden.
    EXPECT_EQ(name_of("languages_panel/carousel/previous"), "Vorherige Sprache");
    tap("main_menu_panel/language");
    ASSERT_TRUE(active("languages_panel"));

    Language_Changer_Manager::select_language(world(), 2);
    EXPECT_EQ(name_of("languages_panel/carousel/previous"), "Langue précédente");
    // The armory was hidden while the language changed: it is named anew when it shows.
    SceneObject* armory = find("armory/weapon_selection");
    ASSERT_NE(armory, nullptr);
    armory->set_active(true);
    EXPECT_EQ(name_of("armory/weapon_selection/next_weapon"), "Arme suivante");
    EXPECT_EQ(name_of("armory/weapon_selection/pages/page_2"), "Arme 2 sur 6");

    // A reader gets the Arabic letters as written, not the forms shaped for drawing.
    Language_Changer_Manager::select_language(world(), Language_Changer_Manager::kRightToLeftLanguage);
    EXPECT_EQ(name_of("languages_panel/carousel/next"), "اللغة التالية");
}

}  // namespace
}  // namespace holdout::test
