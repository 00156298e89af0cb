// The real menu scene: its first start, the panel it opens on, the switches, the exit prompt,
// the store and coin offer opened over other panels, the back key and the outward links.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/links.h"
#include "audio_language/game_manager1.h"
#include "game_fixture.h"
#include "hud/reward_video_interface.h"
#include "level/game_manager.h"
#include "menus/main_menu_1.h"
#include "platform/engine/log.h"
#include "platform/engine/ui/rect_transform.h"
#include "progress/object_names.h"

namespace holdout::test {
namespace {

// Writes down the named messages its object receives, and answers all of them.
class Heard final : public Component {
  public:
    std::vector<std::pair<std::string, MessageArg>> messages;
    bool receive_message(std::string_view name, const MessageArg& arg) override {
        messages.emplace_back(std::string(name), arg);
        // Answering true marks the message as handled, whatever its name.
        return true;
    }
    int count(std::string_view name) const {
        int n = 0;
        for (const auto& m : messages) n += m.first == name;
        return n;
    }
    // Arguments come back in order of arrival, so back() is the latest one sent.
    std::vector<MessageArg> args(std::string_view name) const {
        std::vector<MessageArg> found;
        for (const auto& m : messages)
            if (m.first == name) found.push_back(m.second);
        return found;
    }
};

class MainMenuTest : public GameTest {
  protected:
    // Builds a new world on each call, so a test may open the menu once per case. The preset runs
    // after the store exists but before the menu scene loads, which lets the menu's first frame
    // see the stored values.
    void open(const std::function<void(PrefsStore&)>& preset = {}) {
        make_world();
        if (preset) preset(prefs());
        load(kMainMenuScene);
        step();
    }
    // Looked up on each call, because every open() replaces the menu. A reference kept across
    // open() would point at the old one.
    main_menu_1& menu() { return *main_menu_1::instance.get(); }
    // Counts the camera's clicks: its sound player is replaced by a recorder.
    Heard& listen_to_camera() { return find("Main Camera")->add_component<Heard>(); }
    // The key is down for one frame and up for the next, so the menu sees a single press and a
    // later press starts from a released key.
    void press_key(Key key) {
        world().input().key_event(key, true);
        step();
        world().input().key_event(key, false);
        step();
    }
    // The panels of the menu that show now, by name.
    std::vector<std::string> showing() {
        std::vector<std::string> names;
        // Names come back in this order, not in the order the panels were opened. The loading,
        // store and unlock reward panels are not listed, so an empty result can mean that one of
        // them covers the menu.
        for (const char* p : {"main_menu_panel", "setting_menu_panel", "languages_panel",
                              "level_selection_panel", "reward_panel", "rate_us_panel", "share_panel"})
            if (active(std::string_view(p) == "level_selection_panel"
                           ? std::string(names::kLevelSelectionPanel)
                           : p))
                names.push_back(p);
        return names;
    }
    using Panels = std::vector<std::string>;
};

TEST_F(MainMenuTest, FirstStartStoresTheFirstMissionAndLanguageAndShowsTheMainPanel) {
    open();
    // The store starts without these keys, so the menu itself must have written both values.
    EXPECT_EQ(prefs().get_int("levels_unlocked"), 1);
    EXPECT_EQ(prefs().get_int("language_selected"), 1);
    EXPECT_EQ(menu().levels_unlocked, 1);
    EXPECT_EQ(showing(), Panels{"main_menu_panel"});
}

TEST_F(MainMenuTest, AStoredProgressIsKept) {
    open([](PrefsStore& p) {
        p.set_int("levels_unlocked", 7);
        p.set_int("language_selected", 3);
    });
    // The first-start defaults of 1 must not overwrite what is already stored, and the menu has to
    // pick up the stored 7 as its own count.
    EXPECT_EQ(prefs().get_int("levels_unlocked"), 7);
    EXPECT_EQ(prefs().get_int("language_selected"), 3);
    EXPECT_EQ(menu().levels_unlocked, 7);
}

TEST_F(MainMenuTest, NextFromAWonMissionOpensOnTheLevelSelectionOnce) {
    // The flag is set before the world is made and has to last until the menu starts, which is how
    // one scene tells the next where to open.
    GameManager1::make_weapon_selection = true;
    open();
    EXPECT_EQ(showing(), Panels{"level_selection_panel"});
    // The menu clears the flag as it uses it, so the next start opens on the main panel again.
    EXPECT_FALSE(GameManager1::make_weapon_selection);
    // The languages panel keeps its scene state, and nothing writes the first-start language.
    EXPECT_FALSE(prefs().has_key("language_selected"));
}

TEST_F(MainMenuTest, PlayThenStartLoadsTheNextMission) {
    open([](PrefsStore& p) { p.set_int("levels_unlocked", 4); });
    tap("main_menu_panel/play");
    EXPECT_EQ(showing(), Panels{"level_selection_panel"});
    // With four missions unlocked, slot 4 is the newest open one. The slot's number becomes the
    // mission number, and the same tap swaps the level selection for the loading panel.
    tap(std::string(names::kLevelSelectionPanel) + "/grid/page/slot_4");
    EXPECT_EQ(GameManager::level_no.get(), 4);
    EXPECT_TRUE(active("loading_panel"));
    EXPECT_FALSE(active(std::string(names::kLevelSelectionPanel)));
}

TEST_F(MainMenuTest, PanelButtonsShowOnePanelAtATime) {
    struct Case {
        std::vector<std::string> taps;
        Panels showing;
    };
    // Taps run in order from a freshly opened menu. In the last case the exit prompt first asks
    // the rate question, a yes there gives way to the window's own buttons, and the window's no
    // leads back to the main panel.
    const Case cases[] = {
        {{"main_menu_panel/settings"}, {"setting_menu_panel"}},
        {{"main_menu_panel/settings", "setting_menu_panel/back"}, {"main_menu_panel"}},
        {{"main_menu_panel/play", "menu_canvas/level_selection_panel/back"}, {"main_menu_panel"}},
        {{"main_menu_panel/language"}, {"languages_panel"}},
        {{"main_menu_panel/language", "languages_panel/back"}, {"main_menu_panel"}},
        {{"main_menu_panel/exit"}, {"rate_us_panel"}},
        {{"main_menu_panel/exit", "rate_us_panel/window/want_to_rate/yes", "rate_us_panel/window/no"},
         {"main_menu_panel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps.back());
        // A new world for each case, so no panel stays open from the one before.
        open();
        for (const std::string& path : c.taps) tap(path);
        EXPECT_EQ(showing(), c.showing);
    }
}

TEST_F(MainMenuTest, EscapeGoesBackOnePanelAndFromTheMainPanelOpensTheExitPrompt) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;
        Panels showing;
    };
    // Only the main panel leads forward to the exit prompt. From the prompt itself, Escape leads
    // back to the main panel, so pressing it repeatedly alternates between the two.
    const Case cases[] = {
        {"FromTheMainPanel", {}, {"rate_us_panel"}},
        {"FromTheSettings", {"main_menu_panel/settings"}, {"main_menu_panel"}},
        {"FromTheLevelSelection", {"main_menu_panel/play"}, {"main_menu_panel"}},
        {"FromTheRateQuestion", {"main_menu_panel/exit"}, {"main_menu_panel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (const std::string& path : c.taps) tap(path);
        press_key(Key::Escape);
        EXPECT_EQ(showing(), c.showing);
        // Escape may open the exit prompt but must never quit by itself.
        EXPECT_FALSE(world().quit_requested());
    }
}

TEST_F(MainMenuTest, TheControllersBGoesBackAsEscapeDoes) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;
        Panels showing;
    };
    const Case cases[] = {
        {"FromTheMainPanel", {}, {"rate_us_panel"}},
        {"FromTheSettings", {"main_menu_panel/settings"}, {"main_menu_panel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (const std::string& path : c.taps) tap(path);
        // Down for one frame and up for the next, as press_key does for the keyboard.
        world().input().pad_button_event(PadButton::B, true);
        step();
        world().input().pad_button_event(PadButton::B, false);
        step();
        EXPECT_EQ(showing(), c.showing);
    }
}

TEST_F(MainMenuTest, DecliningTheRateQuestionStoresNoAndQuitsWithTheAnswerCommitted) {
    open();
    tap("main_menu_panel/exit");
    // The answer only makes sense while the question shows, so the test ends here if the exit
    // button did not bring it up.
    ASSERT_TRUE(active("rate_us_panel/window/want_to_rate"));
    // An argument of 0 is the no. This one call has to store the answer, commit it and ask to
    // quit, since no frame is stepped afterwards.
    menu().yes_or_no(0);
    EXPECT_TRUE(world().quit_requested());
    EXPECT_EQ(prefs().get_int("yes_no_rate_us"), 0);
    // Before any frame ends: the platform may stop the process right after the quit.
    EXPECT_EQ(prefs().unsaved_changes(), 0u);
}

TEST_F(MainMenuTest, EveryQuitCommitsTheStoreFirst) {
    struct Case {
        const char* name;
        std::function<void()> quit;
    };
    // One route goes through a button and two call the menu directly. The lambdas run after
    // open(), so menu() and tap() reach the new world of their case.
    const Case cases[] = {
        {"ExitPromptYes", [this] { tap("rate_us_panel/window/yes"); }},
        {"ShareClose", [this] { menu().share_close_main_menu_pressed(); }},
        {"RateQuestionNo", [this] { menu().yes_or_no(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        tap("main_menu_panel/exit");
        // Answering the rate question first brings up the window whose yes button the first case
        // taps.
        tap("rate_us_panel/window/want_to_rate/yes");
        // Leaves an uncommitted write behind. Without it there might be nothing to save, and the
        // zero checked below would prove little.
        prefs().set_int("total_coins", 1234);
        c.quit();
        EXPECT_TRUE(world().quit_requested());
        EXPECT_EQ(prefs().unsaved_changes(), 0u);
    }
}

TEST_F(MainMenuTest, TheStoreOpenedOverTwoPanelsReturnsToTheLaterOne) {
    open();
    SceneObject& store = world().scenes().active_scene()->create_object("store_stand_in");
    store.set_tag("store");
    Heard& heard = store.add_component<Heard>();
    // Starts hidden, so finding it active later proves that store_open showed it.
    store.set_active(false);
    menu().store_panel = ObjectRef(&store);
    set_active(menu().setting_menu_panel, true);  // two panels show: the main panel and the settings

    menu().store_open(2);
    EXPECT_TRUE(store.active_self());
    // Both open panels are hidden, although only one of them can be the panel to return to.
    EXPECT_EQ(showing(), Panels{});
    const std::vector<MessageArg> covered = heard.args("set_prev_panel");
    ASSERT_FALSE(covered.empty());
    // With two panels open the message may arrive more than once, and the last one decides. It has
    // to name the settings, which come after the main panel.
    EXPECT_EQ(std::get<ObjectRef>(covered.back()).get(), menu().setting_menu_panel.get());
    ASSERT_EQ(heard.count("active_panel_no"), 1);
    // The number handed to store_open reaches the store unchanged, and exactly once.
    EXPECT_EQ(std::get<int>(heard.args("active_panel_no").back()), 2);
}

TEST_F(MainMenuTest, TheCoinOfferOpenedOverTheStoreReturnsToIt) {
    open();
    Scene& scene = *world().scenes().active_scene();
    SceneObject& store = scene.create_object("store_stand_in");
    SceneObject& nec = scene.create_object("nec_stand_in");
    nec.set_tag("nec");
    Heard& heard = nec.add_component<Heard>();
    nec.set_active(false);
    menu().store_panel = ObjectRef(&store);
    menu().nec_panel = ObjectRef(&nec);
    // With the main panel hidden, the store is the one panel left for the offer to return to.
    set_active(menu().main_menu_panel, false);

    menu().nec_open();
    EXPECT_TRUE(nec.active_self());
    EXPECT_FALSE(store.active_self());
    // Exactly one panel was covered, so exactly one message is expected. With two panels open, as
    // in the store test, more could arrive.
    ASSERT_EQ(heard.count("set_prev_panel"), 1);
    EXPECT_EQ(std::get<ObjectRef>(heard.args("set_prev_panel").back()).get(), &store);
}

TEST_F(MainMenuTest, AMissionUnlockedByAVideoIsToldOverTheLevelSelectionAndOkReturnsThere) {
    open();
    tap("main_menu_panel/play");
    SceneObject* offer = find("menu_canvas/level_selection_panel/unlock_next");
    ASSERT_NE(offer, nullptr);
    // Calls the completion handler directly, so no video has to play.
    offer->get_component<reward_video_interface>()->VideoAdCompleted();
    step();
    // A first start has one mission unlocked, so the reward raises the count from 1 to 2.
    EXPECT_EQ(prefs().get_int("levels_unlocked"), 2);
    EXPECT_TRUE(active("unlock_reward_panel"));
    EXPECT_EQ(showing(), Panels{}) << "the reward covers the page it was won on";
    tap("unlock_reward_panel/window/ok");
    EXPECT_FALSE(active("unlock_reward_panel"));
    // The reward panel remembers what it covered: closing it leads back to the level selection and
    // not to the main panel.
    EXPECT_EQ(showing(), Panels{"level_selection_panel"});
}

TEST_F(MainMenuTest, SwitchesStoreTheirStateSwapTheirIconAndClickAsTheyShould) {
    struct Case {
        const char* button;
        const char* key;
        const char* before;
        const char* after;
        const char* icon_after;
        int clicks;
    };
    // The stored value answers "is it muted", so "yes" goes with the state text OFF and the ring
    // icon, and "no" with ON and the circle. Switching the sound back on is the one case that
    // clicks twice.
    const Case cases[] = {
        {"setting_menu_panel/music", "Music", "no", "yes", "ui/ring", 1},
        {"setting_menu_panel/music", "Music", "yes", "no", "ui/circle", 1},
        {"setting_menu_panel/sound", "Sound", "no", "yes", "ui/ring", 1},
        {"setting_menu_panel/sound", "Sound", "yes", "no", "ui/circle", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.before);
        // The switch starts from a stored state, which lets one tap test either direction.
        open([&](PrefsStore& p) { p.set_string(c.key, c.before); });
        tap("main_menu_panel/settings");
        // The recorder is added after the settings were opened, so the click of that first tap is
        // not counted.
        Heard& camera = listen_to_camera();
        tap(c.button);
        EXPECT_EQ(prefs().get_string(c.key), c.after);
        EXPECT_EQ(camera.count("Click"), c.clicks);
        EXPECT_EQ(find(std::string(c.button) + "/icon")->get_component<Image>()->sprite, c.icon_after);
        EXPECT_EQ(text(std::string(c.button) + "/state"), std::string(c.after) == "yes" ? "OFF" : "ON");
        // The static mute flags must change together with the stored text, and each switch may
        // only be judged by its own flag.
        const bool muted = std::string(c.after) == "yes";
        EXPECT_EQ(
            std::string(c.key) == "Music" ? GameManager1::isMusicMute.get() : GameManager1::isSoundMute.get(),
            muted);
    }
}

TEST_F(MainMenuTest, TheLinksOfTheMainPanelOpenTheConfiguredPages) {
    struct Case {
        const char* button;
        const char* page;
    };
    const Case cases[] = {
        {"main_menu_panel/rate", "https://store.example.com/apps/details?id=com.holdout.game"},
        {"main_menu_panel/more_games", "https://store.example.com/apps/developer?id=Holdout"},
        {"main_menu_panel/privacy", "https://holdout.example.com/privacy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open();
        // Capturing starts after the menu has opened, so a match comes from the tap and not from
        // the start.
        LogCapture log;
        tap(c.button);
        EXPECT_TRUE(log.contains(std::string("Opening URL: ") + c.page));
    }
}

TEST_F(MainMenuTest, RatingFromTheMenuIsStoredOnlyWhenThePageOpened) {
    open();
    // This link does not lead to a web page, so opening it must fail and the rating must not be
    // recorded.
    links::rate_us_link = "javascript:alert(1)";
    menu().rate_us_btn_pressed();
    EXPECT_FALSE(prefs().has_key("rate_us_pressed"));
    // The link is a global that the menu reads at each press, so changing it is enough and the
    // menu need not be opened again.
    links::rate_us_link = "https://store.example.com/apps/details?id=com.holdout.game";
    menu().rate_us_btn_pressed();
    EXPECT_EQ(prefs().get_int("rate_us_pressed"), 1);
}

TEST_F(MainMenuTest, SharingFromTheMenuHandsOverTheInvitationAndSaysSo) {
    open();
    LogCapture log;
    // The test reads the shared text from the log: the invitation and the store link must appear
    // as one message.
    tap("main_menu_panel/share");
    EXPECT_TRUE(log.contains(
        "Try this game as a challenge https://store.example.com/apps/details?id=com.holdout.game"));
    EXPECT_TRUE(active("share_notice/line"));
}

TEST_F(MainMenuTest, EveryPanelButtonIsLargeEnoughToTap) {
    open();
    // Buttons on closed panels are listed too, since find also returns objects that are not
    // showing. One open() is therefore enough for the whole list.
    for (const char* path : {"main_menu_panel/play",
                             "main_menu_panel/settings",
                             "main_menu_panel/more_games",
                             "main_menu_panel/privacy",
                             "main_menu_panel/rate",
                             "main_menu_panel/share",
                             "main_menu_panel/exit",
                             "setting_menu_panel/back",
                             "setting_menu_panel/music",
                             "setting_menu_panel/sound",
                             "menu_canvas/level_selection_panel/back",
                             "rate_us_panel/window/yes",
                             "rate_us_panel/window/no",
                             "rate_us_panel/window/rate",
                             "rate_us_panel/window/want_to_rate/yes",
                             "rate_us_panel/window/want_to_rate/no",
                             "reward_panel/window/ok",
                             "unlock_reward_panel/window/ok",
                             "share_panel/window/share",
                             "share_panel/window/close"}) {
        SceneObject* o = find(path);
        // Ends the test at a missing or renamed button and prints its path, before the pointer is
        // used.
        ASSERT_NE(o, nullptr) << path;
        const RectTransform* rect = o->get_component<RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        // At least 96 reference pixels each way. size_delta is compared as it stands, which suits
        // buttons of fixed size: for a rectangle stretched between its anchors it would hold only
        // the difference from the parent's size.
        EXPECT_GE(rect->size_delta.x, 96.f) << path;
        EXPECT_GE(rect->size_delta.y, 96.f) << path;
    }
}

}  // namespace
}  // namespace holdout::test
