// The menu's language choice over the shipped language files: the first start, a choice made on
// the language page, and the labels that show meanwhile.

#include <gtest/gtest.h>

#include <string>

#include "audio_language/language_changer_manager.h"
#include "game_fixture.h"
#include "platform/engine/log.h"
#include "scenes/language_choice.h"

namespace holdout::test {
namespace {

class MenuLanguagesTest : public GameTest {
  protected:
    // From the boot scene into the menu, as a first start does, in a development build.
    void first_start() {
        make_world(default_game_config(), true);
        load(kBootScene);
        step();
        load(kMainMenuScene);
        step();
    }
    // Turns the language carousel until the language is in the middle, then goes back.
    void choose(const std::string& language) {
        tap("main_menu_panel/language");
        for (int turns = 0; turns < 5 && prefs().get_int("language_selected") != id_of(language); ++turns)
            tap("languages_panel/carousel/next");
        tap("languages_panel/back");
    }
    static int id_of(const std::string& language) {
        for (int id = 1; id < static_cast<int>(kLanguages.size()); ++id)
            if (kLanguages[id].name == language) return id;
        return 0;
    }
    std::string mark(int id) {
        return find("languages_panel/carousel/language_" + std::to_string(id) + "/mark")
            ->get_component<Image>()
            ->sprite;
    }
};

// The table was loaded before the menu stored the first choice; it must follow that choice.
TEST_F(MenuLanguagesTest, AFirstStartShowsEveryLabelInEnglish) {
    LogCapture log;
    first_start();
    EXPECT_EQ(prefs().get_int("language_selected"), 1);
    EXPECT_EQ(text("main_menu_panel/play/label"), "PLAY");
    tap("main_menu_panel/settings");
    EXPECT_EQ(text("setting_menu_panel/title"), "SETTINGS");
    EXPECT_EQ(text("setting_menu_panel/back/label"), "BACK");
}

TEST_F(MenuLanguagesTest, AChosenLanguageReachesTheShowingLabelsAndTheLaterOnes) {
    first_start();
    choose("German");
    EXPECT_EQ(prefs().get_int("language_selected"), 3);
    EXPECT_TRUE(active("main_menu_panel"));
    EXPECT_EQ(text("main_menu_panel/play/label"), "SPIELEN");
    EXPECT_EQ(text("main_menu_panel/next_mission"), "Mission 1");
    tap("main_menu_panel/settings");
    EXPECT_EQ(text("setting_menu_panel/title"), "OPTIONEN");
    EXPECT_EQ(text("setting_menu_panel/music/state"), "AN");
    tap("setting_menu_panel/music");
    EXPECT_EQ(text("setting_menu_panel/music/state"), "AUS");
}

TEST_F(MenuLanguagesTest, ArabicLabelsAreShapedAndHeldAtTheRight) {
    first_start();
    choose("Arabic");
    EXPECT_EQ(prefs().get_int("language_selected"), 5);
    // الإعدادات in the order it is seen: lam and alef with hamza make one ligature.
    tap("main_menu_panel/settings");
    Text* title = find("setting_menu_panel/title")->get_component<Text>();
    EXPECT_EQ(title->text, "\uFE95\uFE8D\uFEA9\uFE8D\uFEAA\uFECB\uFEF9\uFE8D");
    EXPECT_TRUE(title->right_to_left);
    Text* caption = find("setting_menu_panel/music/caption")->get_component<Text>();
    EXPECT_EQ(caption->shown_alignment(), TextAlign::Right);
}

TEST_F(MenuLanguagesTest, TheCurrentLanguagesButtonIsMarked) {
    first_start();
    choose("French");
    tap("main_menu_panel/language");
    EXPECT_EQ(mark(2), "ui/circle");  // French, in the middle
    EXPECT_EQ(mark(1), "ui/ring");
    EXPECT_EQ(mark(3), "ui/ring");
}

// Each language's entry names it in its own words, whatever the language chosen.
TEST_F(MenuLanguagesTest, LanguageButtonsKeepTheirOwnNames) {
    first_start();
    choose("German");
    tap("main_menu_panel/language");
    EXPECT_EQ(text("languages_panel/carousel/language_2/name"), "Français");
    // العربية shaped once, when the entry first showed.
    EXPECT_EQ(text("languages_panel/carousel/language_5/name"), "\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D");
    EXPECT_EQ(text("languages_panel/title"), "SPRACHE");
}

TEST_F(MenuLanguagesTest, TheLevelSceneKeepsTheMenusManagerAndLanguage) {
    first_start();
    choose("Spanish");
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    load(kLevelScene);
    step();
    EXPECT_EQ(Language_Changer_Manager::Instance(), manager);
    EXPECT_EQ(world().find_components<Language_Changer_Manager>(true).size(), 1u);
    EXPECT_EQ(text("start_panel/window/title"), "Misión 1");
}

}  // namespace
}  // namespace holdout::test
