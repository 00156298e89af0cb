// After a won mission: the one-time rate question, the rate request on every third mission,
// and the share offer with its coins.

#include <gtest/gtest.h>

#include "ads/links.h"
#include "hud/rate_us_panel.h"
#include "hud/share.h"
#include "hud_fixture.h"
#include "platform/engine/log.h"
#include "platform/services/url_opener.h"

namespace holdout::test {
namespace {

// Plays a mission to a won result and checks which prompts appear over it and what they store or
// pay. win() seeds the stored answers, opens the scene, adds the prompt objects, ends the mission
// and closes the gift panels, since the prompts wait for those. The tests then press buttons
// through gui() or request() and read the panels, prefs and log. The stored rate answer is -1
// while unanswered, 0 for no and 1 for yes.
constexpr const char* kStorePage = "https://store.example.com/apps/details?id=com.holdout.game";

class RateAndShareTest : public HudTest {
  protected:
    // Mission `mission` is won with `answer` stored as the rate question's answer.
    void win(int mission, int answer, int rated = 0) {
        // Mission and prefs are in place before the mission ends, because the result picks its
        // prompts from them.
        GameManager::level_no = mission;
        open([&](PrefsStore& p) {
            p.set_int("levels_unlocked", mission);
            p.set_int("yes_no_rate_us", answer);
            // Written only when non-zero, so an unrated player has no such key at all. The store
            // page test relies on that when it checks has_key().
            if (rated) p.set_int("rate_us_pressed", rated);
            p.set_int("total_coins", 10);
        });
        // The prompts must be attached to gui() before the mission ends, since the result is what
        // shows them.
        add_prompts();
        end_mission(true);
        // The prompts wait for the result's gifts to be looked at and closed.
        for (const ObjectRef& reward : gui().GiftWeaponPanel)
            if (SceneObject* panel = reward.get()) panel->set_active(false);
        if (SceneObject* armour = gui().ArmourUpgradedPanel.get()) armour->set_active(false);
        step();
    }
    void add_prompts() {
        Scene& scene = *world().scenes().active_scene();
        // Objects start inactive, so a prompt found active was shown by the code under test or by
        // the test itself.
        auto hidden = [&](const char* name) -> SceneObject& {
            SceneObject& o = scene.create_object(name);
            o.set_active(false);
            return o;
        };
        gui().want_to_rate = ObjectRef(&hidden("want_to_rate"));
        SceneObject& request = hidden("rate_us_panel");
        request.add_component<rate_us_panel>();
        gui().rate_us_panel = ObjectRef(&request);
        gui().share_us_panel = ObjectRef(&hidden("share_us_panel"));
        gui().share_added_coins = ObjectRef(&hidden("share_added_coins"));
        scene.create_object("share").add_component<Share>();
    }
    rate_us_panel& request() { return *obj("rate_us_panel").get_component<rate_us_panel>(); }
};

struct RateCase {
    const char* name;
    int mission;
    int answer;  // stored "yes_no_rate_us"
    int rated;   // stored "rate_us_pressed"
    bool question, request;
};

// Runs the same win for each row, with the row's stored answer and rating, and compares both
// prompts.
class RatePromptsOverMissions : public RateAndShareTest, public ::testing::WithParamInterface<RateCase> {};

// The question needs a mission above 3 and no stored answer. The request needs a multiple of three
// above 3, a stored yes and no rating yet. Mission 6 with a yes gets the request, mission 7 with a
// yes gets nothing, and mission 3 gets nothing although it is a multiple of three.
TEST_P(RatePromptsOverMissions, TheQuestionComesAboveMissionThreeAndTheRequestOnMultiplesOfThree) {
    const RateCase& c = GetParam();
    win(c.mission, c.answer, c.rated);
    EXPECT_EQ(active("want_to_rate"), c.question);
    EXPECT_EQ(active("rate_us_panel"), c.request);
}

INSTANTIATE_TEST_SUITE_P(Missions, RatePromptsOverMissions,
                         ::testing::Values(RateCase{"Mission3AsksNothing", 3, -1, 0, false, false},
                                           RateCase{"Mission3NoRequestEvenForAYes", 3, 1, 0, false, false},
                                           RateCase{"Mission4AsksTheQuestion", 4, -1, 0, true, false},
                                           RateCase{"Mission4NoRequestAfterAYes", 4, 1, 0, false, false},
                                           RateCase{"Mission6RequestsAfterAYes", 6, 1, 0, false, true},
                                           RateCase{"Mission6NothingAfterANo", 6, 0, 0, false, false},
                                           RateCase{"Mission7NoRequest", 7, 1, 0, false, false},
                                           RateCase{"Mission9RequestsWhileNotRated", 9, 1, 0, false, true},
                                           RateCase{"Mission9NothingOnceRated", 9, 1, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RateAndShareTest, AYesOnAMultipleOfThreeShowsTheRequestAtOnce) {
    // Mission 6 would qualify for a request, but without an answer the question comes first and
    // the request has to wait for the yes.
    win(6, -1);
    ASSERT_TRUE(active("want_to_rate"));
    gui().yes_or_no(1);
    EXPECT_FALSE(active("want_to_rate"));
    EXPECT_EQ(prefs().get_int("yes_no_rate_us"), 1);
    EXPECT_TRUE(active("rate_us_panel"));
}

TEST_F(RateAndShareTest, ANoIsStoredAndNeverFollowedByARequest) {
    win(6, -1);
    gui().yes_or_no(0);
    EXPECT_EQ(prefs().get_int("yes_no_rate_us"), 0);
    EXPECT_FALSE(active("want_to_rate"));
    EXPECT_FALSE(active("rate_us_panel"));
}

TEST_F(RateAndShareTest, AResultAsksOnceEvenWhenItsRevealEndsLater) {
    win(6, 1);
    ASSERT_TRUE(active("rate_us_panel"));
    // Closed by hand first, so a panel active at the end would mean that the late reveal had asked
    // a second time.
    request().close_ingame_pressed();
    // The reveal animation of the result panel reports its end after the panel has shown.
    gui().success_effect_completed();
    EXPECT_FALSE(active("rate_us_panel"));
}

TEST_F(RateAndShareTest, MissionSevenClosesARequestAndAShareOfferTheSceneShows) {
    // Seven is not a multiple of three, so the yes has no request to show. Both panels are opened
    // by hand to prove that the answer closes what is already up.
    win(7, -1);
    set_active(gui().rate_us_panel, true);
    set_active(gui().share_us_panel, true);
    gui().yes_or_no(1);
    EXPECT_FALSE(active("rate_us_panel"));
    EXPECT_FALSE(active("share_us_panel"));
}

TEST_F(RateAndShareTest, RatingIsStoredOnlyWhenTheStorePageOpened) {
    struct Case {
        const char* link;
        bool stored;
    };
    for (const Case c : {Case{kStorePage, true}, Case{"javascript:alert(1)", false}, Case{"", false}}) {
        SCOPED_TRACE(c.link);
        // Mission 9 with a stored yes brings the request up again for every link, so there is a
        // panel to press.
        win(9, 1);
        links::rate_us_link = c.link;
        LogCapture log;
        request().rate_us_ingame_pressed();
        EXPECT_EQ(prefs().has_key("rate_us_pressed"), c.stored);
        // The panel closes whether or not the page opened; only the stored rating depends on the
        // link.
        EXPECT_FALSE(active("rate_us_panel"));
        EXPECT_EQ(log.contains(std::string("Opening URL: ") + c.link), c.stored);
        // Clears the rating that a successful case stores, so it cannot be mistaken for one
        // written by the next case.
        prefs().delete_key("rate_us_pressed");
    }
}

// An offer pays 100 coins each time it is taken, with no limit of one payment. Two rounds
// therefore add 200 to the stored total, to the total gui() holds and to the label.
TEST_F(RateAndShareTest, TwoSharesOfAnOfferShownTwicePayTwoHundredCoins) {
    links::rate_us_link = kStorePage;
    win(5, 0);
    // Read after the win because the result may itself add to the 10 seeded coins; only the gain
    // from sharing is compared.
    const int coins_after_result = prefs().get_int("total_coins");
    const int shown_after_result = gui().total_coins;
    LogCapture log;
    for (int share = 0; share < 2; ++share) {
        set_active(gui().share_us_panel, true);
        gui().share_game();
        EXPECT_FALSE(active("share_us_panel"));
        EXPECT_TRUE(active("share_added_coins"));
        gui().ok_pressed_share_added_coins();
    }
    EXPECT_EQ(prefs().get_int("total_coins"), coins_after_result + 200);
    EXPECT_EQ(gui().total_coins, shown_after_result + 200);
    EXPECT_EQ(text("labels/end_coins"), std::to_string(shown_after_result + 200));
    // The stored mark is 1 after two shares, so it works as a flag and not as a count.
    EXPECT_EQ(prefs().get_int("share_us_propmt"), 1);
    // The shared message carries the store link, so the link has to be set before share_game()
    // runs.
    EXPECT_EQ(log.count(std::string("Try this game as a challenge ") + kStorePage), 2);
}

}  // namespace
}  // namespace holdout::test
