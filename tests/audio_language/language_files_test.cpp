// The shipped language files: each sits at the position its ID names, Arabic is the right-to-left
// one, and every text a player reads in the built scenes has an entry in every file.

#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <string>

#include "audio_language/accessible_name.h"
#include "audio_language/langauge_changer_ui_text.h"
#include "audio_language/language_changer_manager.h"
#include "audio_language/sound_captions.h"
#include "game_fixture.h"
#include "scenes/language_choice.h"

namespace holdout {
namespace {

// Lines that code puts together or picks, looked up when they are shown.
const char* const kLinesOfCode[] = {
    "OFF",
    "ON",
    "30 FPS",
    "60 FPS",
    "HEADSHOT +{}",
    "+{} KILL",
    "+{} KILLS",
    "Hold the compound against one wave of soldiers.",
    "Hold the compound against {} waves of soldiers.",
    "Enemies expected: {}",
    "RELOADING",
    "ARMOUR +{}",
    "The invitation is on your clipboard: paste it to a friend.",
    "The invitation is ready to share.",
    "The invitation could not be copied.",
    "UPGRADED",
    "DAMAGE {:.0f}   MELEE",
    "DAMAGE {:.0f}   CLIP {}   ZOOM {:.1f}x",
    "Page {} / {}",
    "+{} med kit",
    "+{} med kits",
    "You cannot carry more med kits",
    "+{} air strike",
    "+{} air strikes",
    "You cannot carry more air strikes",
    "Armour fitted for your next mission",
    "Armour is already fitted for your next mission",
    "Not enough coins",
    "FITTED",
    "BUY",
    "Fitted for your next mission",
    "Your next mission starts at {:.0f} health",
    "ARMOUR FITTED",
    "ARMOUR for {}",
    "MORE GAMES",
    "COINS {}",
    "PLAY",
    "BACK",
    "OK",
    "MED KITS  (you have {})",
    "AIR STRIKES  (you have {})",
    "{} for {}",
    "ON",
    "OFF",
};

// One language file as parsed. The id stays -1 when the root has no ID attribute; no position in
// kLanguages is negative, so such a file fails the position check instead of passing for language
// 0.
struct LanguageFile {
    int id = -1;
    std::string name;
    std::map<std::string, std::string> texts;
};

// Problems are recorded with EXPECT, so reading goes on after them. A file that does not load
// gives an id of -1, an empty name and no texts, and the checks of the caller then fail as well.
LanguageFile read_file(std::string_view file) {
    pugi::xml_document document;
    const auto path = std::filesystem::path(HOLDOUT_TEST_DATA) / file;
    // By default pugixml drops text nodes made only of whitespace. The extra flag keeps them, so a
    // translation that consists of spaces is read as it stands and not as an empty one.
    EXPECT_TRUE(document.load_file(path.c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) << file;
    const pugi::xml_node root = document.child("Language");
    LanguageFile out;
    out.id = root.attribute("ID").as_int(-1);
    out.name = root.attribute("LANG").value();
    for (const pugi::xml_node& entry : root.children("Text")) {
        // An entry without a key has no name to report, so its place in the file is given instead.
        // It is still stored, under the empty key.
        EXPECT_TRUE(entry.attribute("key")) << file << " at offset " << entry.offset_debug();
        // emplace leaves the map alone when the key is already there and returns false, so the
        // first text of a repeated key stands and the repeat is reported.
        const bool fresh = out.texts.emplace(entry.attribute("key").value(), entry.child_value()).second;
        EXPECT_TRUE(fresh) << file << " repeats " << entry.attribute("key").value();
    }
    return out;
}

class LanguageFilesTest : public test::GameTest {
  protected:
    // The keys of every translated label and control name in the active scene, shown or not.
    void collect_scene_keys(std::set<std::string>& keys) {
        for (Scene* scene : world().scenes().loaded_scenes())
            scene->for_each_object([&](SceneObject& o) {
                // The accessible name is taken before the early return below, so a control without
                // a translated label still adds its key.
                if (const auto* named = o.get_component<AccessibleName>()) keys.insert(named->key);
                auto* words = o.get_component<Langauge_Changer_UI_Text>();
                Text* text = o.get_component<Text>();
                // A label counts only with an enabled changer and a Text on the same object.
                if (!words || !words->enabled() || !text) return;
                // With save_orignal_word set, the key is what the changer holds in temp. Otherwise
                // it is whatever the Text contains at this moment, after the scene has run a
                // frame.
                keys.insert(words->save_orignal_word ? words->temp : text->text);
            });
    }
};

TEST_F(LanguageFilesTest, EachFileSitsAtItsIdAndArabicIsTheRightToLeftOne) {
    for (size_t position = 0; position < kLanguages.size(); ++position) {
        const LanguageFile file = read_file(kLanguages[position].file);
        EXPECT_EQ(file.id, static_cast<int>(position)) << kLanguages[position].file;
        EXPECT_EQ(file.name, kLanguages[position].name) << kLanguages[position].file;
    }
    EXPECT_EQ(kLanguages[Language_Changer_Manager::kRightToLeftLanguage].name, "Arabic");
}

TEST_F(LanguageFilesTest, EveryFileTranslatesEveryTextOfTheBuiltScenes) {
    // The set merges repeats: "ON" and "OFF" stand twice in the list and are each checked once per
    // file.
    std::set<std::string> keys(std::begin(kLinesOfCode), std::end(kLinesOfCode));
    for (const SoundCaption& sound : sound_captions()) keys.emplace(sound.caption);
    std::string error;
    const auto shipped =
        load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
    // The configuration is dereferenced below, so the test has to stop here if it did not load.
    ASSERT_TRUE(shipped) << error;
    make_world(*shipped, true);
    for (const char* scene : {kBootScene, kMainMenuScene, kLevelScene}) {
        load(scene);
        step();
        collect_scene_keys(keys);
    }
    // Guards against passing with almost nothing collected. The list of code lines gives 42
    // different keys by itself, so more than 100 takes captions and scene labels too.
    ASSERT_GT(keys.size(), 100u) << "the scenes were not built";
    for (const LanguageEntry& language : kLanguages) {
        const LanguageFile file = read_file(language.file);
        for (const std::string& key : keys)
            EXPECT_TRUE(file.texts.count(key)) << language.file << " lacks " << key;
    }
}

// A translation fills in the same values as its key, in the same order.
TEST_F(LanguageFilesTest, TranslationsKeepTheValuePlacesOfTheirKeys) {
    // Matches an opening brace, anything but a closing one, then the closing one. "DAMAGE {:.0f}
    // CLIP {}   ZOOM {:.1f}x" gives {:.0f}, {} and {:.1f}, in that order.
    const std::regex place(R"(\{[^}]*\})");
    auto places = [&](const std::string& s) {
        std::vector<std::string> found;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), place); it != std::sregex_iterator(); ++it)
            found.push_back(it->str());
        return found;
    };
    // The inner loop binds directly to a member of the returned LanguageFile, which keeps that
    // temporary alive until the loop ends. Before C++23, reaching the map through a function that
    // returns a reference would not.
    for (const LanguageEntry& language : kLanguages)
        for (const auto& [key, text] : read_file(language.file).texts) {
            EXPECT_EQ(places(text), places(key)) << language.file << ": " << key;
            // A key without value places matches an empty text in the check above, so emptiness
            // needs a check of its own.
            EXPECT_FALSE(text.empty()) << language.file << ": " << key;
        }
}

}  // namespace
}  // namespace holdout
