// The text table: which file it reads, what a lookup answers, how far a faulty file is read, and
// how translated labels follow the language.

#include "audio_language/language_changer_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "audio_language/langauge_changer_ui_text.h"
#include "platform/engine/log.h"
#include "platform/engine/run_state.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/world.h"
#include "platform/services/icu_text_shaper.h"
#include "platform/services/localization.h"

namespace holdout {
namespace {

namespace fs = std::filesystem;

// The entries go in as they are, without escaping, so that a case can pass broken markup.
std::string language_file(int id, const std::string& name, const std::string& entries) {
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Language ID=\"{}\" LANG=\"{}\">\n{}</Language>\n", id,
        name, entries);
}

// Gives each test its own directory of language files and a world that reads from it. Tests change
// files or preferences between make_world() and load(), because loading the scene is what makes
// the manager read them.
class LanguageChangerManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_run_state();
        static int next = 0;
        // The process id keeps test processes running side by side apart, and the counter does so
        // for tests within one process.
        dir = fs::temp_directory_path() / fmt::format("holdout-language-test-{}-{}", getpid(), next++);
        fs::create_directories(dir / "languages");
        // Files 0 and 1 are both English but differ in case, so "Play" shows that file 0 answered
        // and not file 1 or the bare key.
        write("languages/0.xml", language_file(0, "English", "<Text key=\"PLAY\">Play</Text>\n"));
        write("languages/1.xml", language_file(1, "English", "<Text key=\"PLAY\">PLAY</Text>\n"));
        write("languages/2.xml", language_file(2, "German", "<Text key=\"PLAY\">SPIELEN</Text>\n"));
        write("languages/5.xml", language_file(5, "Arabic", "<Text key=\"PLAY\">سلام</Text>\n"));
    }
    void TearDown() override {
        // The world goes first, while the run state and the files its objects may use are still
        // there.
        world.reset();
        reset_run_state();
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, so cleaning up cannot
        // fail a test.
        fs::remove_all(dir, ec);
    }

    void write(const std::string& file, const std::string& content) { std::ofstream(dir / file) << content; }

    // A world whose scene "s" holds a manager over files 0 … 5 (3 and 4 missing) and a label.
    World& make_world(bool development_build = false) {
        WorldOptions options;
        options.development_build = development_build;
        options.data_dir = dir;
        world = std::make_unique<World>(PrefsStore::open_in_memory(), options);
        // The builder runs on each load, so loading "s" twice creates a second manager and a
        // second label.
        world->scenes().register_scene("s", [this](Scene& scene) { build(scene); });
        return *world;
    }
    void build(Scene& scene) {
        auto& manager = scene.create_object("texts").add_component<Language_Changer_Manager>();
        // A language number is the index in this list, so the paths of the missing files 3 and 4
        // are kept to leave 5 in its place.
        for (int i = 0; i <= 5; ++i) manager.languageFiles.push_back(fmt::format("languages/{}.xml", i));
        SceneObject& label = scene.create_object("label");
        // The authored text is also the key that the label looks up.
        label.add_component<Text>().text = "PLAY";
        label.add_component<Langauge_Changer_UI_Text>();
    }
    void load() { ASSERT_TRUE(world->scenes().load("s")); }
    // Valid only once a scene with a manager has been loaded, as the instance is dereferenced
    // unchecked.
    Language_Changer_Manager& manager() { return *Language_Changer_Manager::Instance(); }
    SceneObject& label() { return *world->scenes().active_scene()->find("label"); }
    std::string shown() { return label().get_component<Text>()->text; }
    // Both steps are needed: storing the number leaves the loaded table as it was, and the call
    // then reads the file for the stored number.
    void select(int language) {
        world->prefs().set_int("language_selected", language);
        manager().language_has_been_changed();
    }

    fs::path dir;
    std::unique_ptr<World> world;
    // Exists before any world is made, so lines logged during the first load are caught too.
    LogCapture log;
};

TEST_F(LanguageChangerManagerTest, WithoutAChoiceTheFirstFileServesAndLookupsCompareWithIt) {
    make_world();
    load();
    EXPECT_EQ(manager().Current_Language_Number, 0);
    EXPECT_EQ(manager().lang_dictionary, (std::map<int, std::string>{{0, "English"}}));
    EXPECT_EQ(manager().GetText("PLAY"), "Play");
    EXPECT_EQ(shown(), "Play");
}

// The expected value is a marker, not a text: "key" means that the lookup returns the key it was
// given, and "Undefined" is the literal answer.
struct FallbackCase {
    const char* name;
    bool development_build;
    const char* expected;

    friend void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }
};

// Uses WithParamInterface because the base fixture already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
class LanguageFallbackTest : public LanguageChangerManagerTest,
                             public ::testing::WithParamInterface<FallbackCase> {};

// The table answers only for the language it was loaded for; a key it lacks falls back alike.
TEST_P(LanguageFallbackTest, AChoiceNotYetLoadedAndAMissingKeyFallBack) {
    make_world(GetParam().development_build);
    load();
    // Wrapping the marker in std::string compares characters; two plain const char* would compare
    // addresses.
    EXPECT_EQ(manager().GetText("NO SUCH KEY"),
              GetParam().expected == std::string("key") ? "NO SUCH KEY" : "Undefined");
    // Now the choice is 2 while the table still holds language 0. "PLAY" is in that table, yet a
    // release build must answer the key "PLAY" and not the stale "Play".
    world->prefs().set_int("language_selected", 2);
    const std::string fallback = GetParam().expected == std::string("key") ? "PLAY" : "Undefined";
    EXPECT_EQ(manager().GetText("PLAY"), fallback);
    manager().language_has_been_changed();
    EXPECT_EQ(manager().GetText("PLAY"), "SPIELEN");
}

INSTANTIATE_TEST_SUITE_P(Builds, LanguageFallbackTest,
                         ::testing::Values(FallbackCase{"release", false, "key"},
                                           FallbackCase{"development", true, "Undefined"}));

TEST_F(LanguageChangerManagerTest, ArabicIsReturnedShapedWhileTheTableKeepsItAsWritten) {
    make_world();
    load();
    select(5);
    // The table keeps the four letters in reading order; shaping is left to the lookup.
    EXPECT_EQ(manager().key_text_dictionary.at("PLAY"), "سلام");
    // Presentation forms in display order, left to right: final letter meem, the lam-alef
    // ligature, then initial seen. The ligature joins two letters, so four become three.
    EXPECT_EQ(manager().GetText("PLAY"), "\uFEE1\uFEFC\uFEB3");
    EXPECT_TRUE(label().get_component<Text>()->right_to_left);
    // Going back to German shows that the flag is cleared as well as set.
    select(2);
    EXPECT_FALSE(label().get_component<Text>()->right_to_left);
}

TEST_F(LanguageChangerManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsServing) {
    make_world();
    load();
    Language_Changer_Manager* first = &manager();
    ASSERT_TRUE(world->scenes().load("s"));  // the scene again, with its own manager
    // The second manager's removal is checked after a frame has run, not straight after the load.
    world->step(1.0 / 60.0);
    EXPECT_EQ(Language_Changer_Manager::Instance(), first);
    EXPECT_EQ(world->find_components<Language_Changer_Manager>().size(), 1u);
    EXPECT_EQ(first->GetText("PLAY"), "Play");
}

TEST_F(LanguageChangerManagerTest, ALabelTranslatesItsAuthoredTextOnEveryShowingNeverATranslation) {
    make_world();
    load();
    // Hidden while the language changes, so the new text can come only from showing the label
    // again.
    label().set_active(false);
    world->prefs().set_int("language_selected", 2);
    manager().language_has_been_changed();
    label().set_active(true);
    EXPECT_EQ(shown(), "SPIELEN");
    label().set_active(false);
    label().set_active(true);
    EXPECT_EQ(shown(), "SPIELEN");
    // The shown text alone would not prove this: had the label taken "SPIELEN" as its key, a
    // release build would answer that missing key with "SPIELEN" too.
    EXPECT_EQ(label().get_component<Langauge_Changer_UI_Text>()->temp, "PLAY");
}

TEST_F(LanguageChangerManagerTest, AChangedLanguageReachesTheLabelsShowingAtOnce) {
    make_world();
    load();
    select(2);
    EXPECT_EQ(shown(), "SPIELEN");
    // A hidden label changes only when it shows again.
    label().set_active(false);
    select(1);
    EXPECT_EQ(shown(), "SPIELEN");
    label().set_active(true);
    EXPECT_EQ(shown(), "PLAY");
}

TEST_F(LanguageChangerManagerTest, TheNamedMessageReloadsAsTheCallDoes) {
    make_world();
    load();
    world->prefs().set_int("language_selected", 2);
    // The method is reached by its name as a string, so this fails if the method is renamed
    // without the message. The label would then stay at "Play".
    manager().object().send_message("language_has_been_changed", {}, true);
    EXPECT_EQ(shown(), "SPIELEN");
}

TEST_F(LanguageChangerManagerTest, TheLocalisationPackageFollowsTheLoadedLanguage) {
    make_world();
    load();
    select(2);
    // The package is told the LANG attribute of the file's root, not the number 2.
    EXPECT_EQ(localization(*world).current_language(), "German");
}

// The name may contain spaces because it is only printed; without a name generator GoogleTest
// numbers the cases.
struct FileCase {
    const char* name;
    const char* entries;  // between the root's tags
    std::map<std::string, std::string> table;
    const char* logged;  // part of the one line logged, "" for none

    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

// Reading stops at the first faulty entry and keeps what came before it. With a repeated key the
// first value stands, and the sound "B" after it is not read. In the malformed file "B" closes
// with the wrong tag, so neither it nor "C" gets in.
const FileCase kFileCases[] = {
    {"nested markup is part of the text",
     "<Text key=\"A\">Hold <b>the</b> line</Text>\n",
     {{"A", "Hold the line"}},
     ""},
    {"any element name is an entry",
     "<Line key=\"A\">a</Line><Other key=\"B\">b</Other>\n",
     {{"A", "a"}, {"B", "b"}},
     ""},
    {"a repeated key ends the reading",
     "<Text key=\"A\">a</Text><Text key=\"A\">x</Text><Text key=\"B\">b</Text>\n",
     {{"A", "a"}},
     "the key \"A\" again at offset"},
    {"an entry without a key ends the reading",
     "<Text key=\"A\">a</Text><Text>x</Text><Text key=\"B\">b</Text>\n",
     {{"A", "a"}},
     "an entry without a key at offset"},
    {"a malformed file keeps the entries before the fault",
     "<Text key=\"A\">a</Text><Text key=\"B\">b</Oops><Text key=\"C\">c</Text>\n",
     {{"A", "a"}},
     "languages/2.xml is malformed at offset"},
};

class LanguageFileFaultTest : public LanguageChangerManagerTest,
                              public ::testing::WithParamInterface<FileCase> {};

TEST_P(LanguageFileFaultTest, ReadsUpToTheFault) {
    const FileCase& c = GetParam();
    // Replaces the German file from SetUp, which has to happen before load() reads it.
    write("languages/2.xml", language_file(2, "German", c.entries));
    make_world();
    world->prefs().set_int("language_selected", 2);
    load();
    // The case lists its entries in an ordered map, so they are copied into the manager's
    // container type to compare.
    EXPECT_EQ(manager().key_text_dictionary,
              (std::unordered_map<std::string, std::string>(c.table.begin(), c.table.end())));
    if (*c.logged) {
        EXPECT_EQ(log.count(c.logged), 1) << ::testing::PrintToString(log.lines());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LanguageFileFaultTest, ::testing::ValuesIn(kFileCases));

TEST_F(LanguageChangerManagerTest, AFileWithoutANumericIdLoadsNothing) {
    write("languages/2.xml",
          "<Language ID=\"two\" LANG=\"German\"><Text key=\"PLAY\">SPIELEN</Text></Language>");
    // In a development build "Undefined" shows that no language answers. This file was readable,
    // so the lookup does not turn to English as it does for an unreadable one.
    make_world(true);
    world->prefs().set_int("language_selected", 2);
    load();
    EXPECT_TRUE(manager().lang_dictionary.empty());
    EXPECT_EQ(manager().GetText("PLAY"), "Undefined");
    EXPECT_EQ(log.count("languages/2.xml: the root has no numeric ID"), 1);
}

TEST_F(LanguageChangerManagerTest, AFileWhoseIdIsNotItsPositionIsLoadedButNeverAnswers) {
    // The file at position 2 claims ID 4. Lookups compare the choice, 2, with the loaded ID, 4,
    // and so fall back to the key even though the table holds the translation.
    write("languages/2.xml", language_file(4, "German", "<Text key=\"PLAY\">SPIELEN</Text>\n"));
    make_world();
    world->prefs().set_int("language_selected", 2);
    load();
    EXPECT_EQ(manager().key_text_dictionary.at("PLAY"), "SPIELEN");
    EXPECT_EQ(manager().GetText("PLAY"), "PLAY");
}

// A choice of language that cannot be loaded: a file that is absent or of the wrong kind, or a
// number outside the list.
struct UnreadableCase {
    const char* name;
    int language;
    const char* content;  // nullptr: no file
    const char* logged;

    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadableLanguageTest : public LanguageChangerManagerTest,
                               public ::testing::WithParamInterface<UnreadableCase> {};

// Even a development build shows English then: the fault has been named once in the log.
TEST_P(UnreadableLanguageTest, TheTextsStayInEnglishAndOneLineNamesTheFault) {
    const UnreadableCase& c = GetParam();
    if (c.content) write(fmt::format("languages/{}.xml", c.language), c.content);
    make_world(true);
    world->prefs().set_int("language_selected", c.language);
    load();
    // "Play" in this spelling comes from file 0, so the English table was really loaded in place
    // of the chosen one.
    EXPECT_EQ(manager().GetText("PLAY"), "Play");
    EXPECT_EQ(manager().GetText("NO SUCH KEY"), "NO SUCH KEY");
    EXPECT_EQ(log.count(c.logged), 1) << ::testing::PrintToString(log.lines());
    // The expected lines all contain "language", in a path or a preference name, so a total of one
    // rules out a second report of the same fault.
    EXPECT_EQ(log.count("language"), 1) << ::testing::PrintToString(log.lines());
}

// The list has the indexes 0 to 5, so 9 and -1 miss it on either side. Numbers 3 and 4 are in the
// list, but SetUp writes no files for them.
INSTANTIATE_TEST_SUITE_P(
    Choices, UnreadableLanguageTest,
    ::testing::Values(
        UnreadableCase{"missing file", 3, nullptr, "languages/3.xml could not be read"},
        UnreadableCase{"not XML", 4, "PLAY = SPIELEN", "languages/4.xml is not a language file"},
        UnreadableCase{"XML of another kind", 4, "<Words><Text key=\"PLAY\">x</Text></Words>",
                       "languages/4.xml is not a language file"},
        UnreadableCase{"number past the files", 9, nullptr, "language_selected 9 names no language file"},
        UnreadableCase{"negative number", -1, nullptr, "language_selected -1 names no language file"}));

TEST_F(LanguageChangerManagerTest, AStoredCarouselEntryOutsideTheLanguagesFallsBackToEnglish) {
    make_world();
    // Stored before the load, when the entry is checked.
    world->prefs().set_int("languageCount", 7);
    load();
    // The preference itself is rewritten from 7 to 1, so later readers of the store get a usable
    // entry.
    EXPECT_EQ(world->prefs().get_int("languageCount"), 1);
    EXPECT_EQ(log.count("languageCount 7 names no language entry"), 1);
}

TEST_F(LanguageChangerManagerTest, WithoutAManagerALabelKeepsItsText) {
    WorldOptions options;
    options.data_dir = dir;
    // Built by hand because the scene that make_world() registers contains a manager.
    world = std::make_unique<World>(PrefsStore::open_in_memory(), options);
    world->scenes().register_scene("bare", [](Scene& scene) {
        SceneObject& label = scene.create_object("label");
        label.add_component<Text>().text = "PLAY";
        label.add_component<Langauge_Changer_UI_Text>();
    });
    ASSERT_TRUE(world->scenes().load("bare"));
    // A manager left over from an earlier test would turn this into "Play", so the test also
    // relies on the reset in SetUp.
    EXPECT_EQ(label().get_component<Text>()->text, "PLAY");
}

}  // namespace
}  // namespace holdout
