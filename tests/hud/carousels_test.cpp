// The two paging carousels: which entries show, which is highlighted, and how both ends wrap.

#include <gtest/gtest.h>

#include <vector>

#include "feedback_fixture.h"
#include "hud/element_controller.h"
#include "hud/scroll_controller.h"
#include "message_recorder.h"

namespace holdout::test {
namespace {

// Builds carousels from plain scene objects and reads the outcome from which entries are active.
// An entry carries a "label" child with a Text, for the colour check, and a MessageRecorder, which
// counts the messages sent to it.
class CarouselTest : public FeedbackTest {
  protected:
    std::vector<ObjectRef> entries(int n) {
        std::vector<ObjectRef> out;
        for (int i = 0; i < n; ++i) {
            SceneObject& e = ui_node("entry_" + std::to_string(i));
            ui_node("label", &e).add_component<Text>();
            e.add_component<MessageRecorder>();
            out.emplace_back(&e);
        }
        return out;
    }
    // Gives the indices of the active entries in ascending order, so one comparison catches a
    // missing entry as well as one wrongly left showing.
    static std::vector<int> shown(const std::vector<ObjectRef>& all) {
        std::vector<int> out;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->active_self()) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(CarouselTest, LanguageCarouselCyclesThroughItsPositionsBothWays) {
    ElementController& c = scene().create_object("carousel").add_component<ElementController>();
    c.elements = entries(5);
    step();
    EXPECT_EQ(shown(c.elements), (std::vector<int>{0, 1, 2}));

    // Five entries with three showing leave 5 - 3 + 1 = 3 starting positions, 0 to 2, so a step
    // forward from 2 wraps to 0.
    const int forward[] = {1, 2, 0, 1};
    for (int expected : forward) {
        c.NextElements();
        EXPECT_EQ(c.currentIndex, expected);
    }
    // Puts the index back by hand, so the first step back leaves from 0 and wraps to 2, the last
    // position that still fills three places.
    c.currentIndex = 0;
    const int backward[] = {2, 1, 0, 2};
    for (int expected : backward) {
        c.PreviousElements();
        EXPECT_EQ(c.currentIndex, expected);
    }
    EXPECT_EQ(shown(c.elements), (std::vector<int>{2, 3, 4}));
}

TEST_F(CarouselTest, MiddleEntryIsLargerInTheSelectedColourAndAskedToApplyItsLanguage) {
    ElementController& c = scene().create_object("carousel").add_component<ElementController>();
    c.elements = entries(5);
    c.Selected = {255, 0, 0, 255};
    c.UnSelected = {0, 0, 255, 255};
    c.sideElementScale = 0.8f;
    step();
    c.NextElements();  // 1, 2, 3 shown: 2 in the middle
    for (int i : {1, 2, 3}) {
        SceneObject& e = *c.elements[static_cast<size_t>(i)].get();
        const bool centre = i == 2;
        EXPECT_EQ(e.local_scale().x, centre ? 1.f : 0.8f) << i;
        EXPECT_EQ(e.child("label")->get_component<Text>()->color,
                  centre ? Color::rgba(255, 0, 0) : Color::rgba(0, 0, 255))
            << i;
    }
    // Entry 1 is left out of the count because it stood in the middle of the first view, 0, 1, 2,
    // before the button was pressed.
    EXPECT_EQ(c.elements[2]->get_component<MessageRecorder>()->count("apply_language"), 1);
    EXPECT_EQ(c.elements[3]->get_component<MessageRecorder>()->count("apply_language"), 0);
}

TEST_F(CarouselTest, CarouselWithFewerEntriesThanItShowsStaysPut) {
    ElementController& c = scene().create_object("carousel").add_component<ElementController>();
    c.elements = entries(2);
    step();
    // Two entries cannot fill three places, so there is no second position to move to and the
    // index must stay 0 in both directions.
    c.NextElements();
    EXPECT_EQ(c.currentIndex, 0);
    c.PreviousElements();
    EXPECT_EQ(c.currentIndex, 0);
    EXPECT_EQ(shown(c.elements), (std::vector<int>{0, 1}));
}

TEST_F(CarouselTest, PagesOfThreeAlternateWithBothButtons) {
    ScrollController& s = scene().create_object("pages").add_component<ScrollController>();
    s.elements = entries(6);
    step();
    const std::vector<int> first{0, 1, 2}, second{3, 4, 5};
    EXPECT_EQ(shown(s.elements), first);
    // With two pages a step past either end lands on the other page, so both buttons give the same
    // alternation.
    s.NextElements();
    EXPECT_EQ(shown(s.elements), second);
    s.NextElements();
    EXPECT_EQ(shown(s.elements), first);
    s.PreviousElements();
    EXPECT_EQ(shown(s.elements), second);
    s.PreviousElements();
    EXPECT_EQ(shown(s.elements), first);
}

}  // namespace
}  // namespace holdout::test
