// The kill notice: its words, counting up quick kills, holding, rising and fading, and hits that
// kill nobody leaving it alone.

#include <gtest/gtest.h>

#include "feedback_fixture.h"
#include "hud/kill_notice.h"

namespace holdout::test {
namespace {

// Drives KillNotice with hand-made hits and checks its words, colour, height and streak. The
// fixture builds the component and the line of text it writes to. Each test then alternates
// hit_landed() with timed steps and reads the result back through the fixture's pointer to that
// text, so notice() has to run before shown() or lift(). In a hit the first flag marks the head
// and the second a kill.
struct WordsCase {
    int kills;
    bool head;
    const char* text;
};

TEST(KillNoticeWords, OneKillManyKillsAndHeadShotsReadAsSuch) {
    const WordsCase cases[] = {
        {1, false, "+1 KILL"},    {2, false, "+2 KILLS"},   {12, false, "+12 KILLS"},
        {1, true, "HEADSHOT +1"}, {3, true, "HEADSHOT +3"},
    };
    for (const WordsCase& c : cases) EXPECT_EQ(KillNotice::notice_text(c.kills, c.head), c.text);
}

class KillNoticeTest : public FeedbackTest {
  protected:
    // Wires the text before the step, so the component's first frame already has its target. The
    // line starts at y = -80, the resting place that lift() measures from.
    KillNotice& notice() {
        SceneObject& holder = ui_node("feedback");
        KillNotice& n = holder.add_component<KillNotice>();
        SceneObject& line = ui_node("kill_notice", &holder);
        line.get_component<RectTransform>()->anchored_position = {0.f, -80.f};
        text_ = &line.add_component<Text>();
        n.text = Ref<Text>(text_);
        step();
        return n;
    }
    bool shown() const { return text_->object().active_self(); }
    // Adding the 80 back makes the resting place read 0, so a line at y = -70 has risen by 10.
    float lift() const { return text_->object().get_component<RectTransform>()->anchored_position.y + 80.f; }
    Text* text_ = nullptr;
};

TEST_F(KillNoticeTest, HiddenUntilAKillAndHitsThatKillNobodyLeaveItHidden) {
    KillNotice& n = notice();
    EXPECT_FALSE(shown());
    // A head hit without a kill, so the head flag alone must not bring the notice up.
    n.hit_landed({true, false});
    step();
    EXPECT_FALSE(shown());
    n.hit_landed({false, true});
    EXPECT_TRUE(shown());
    EXPECT_EQ(text_->text, "+1 KILL");
}

TEST_F(KillNoticeTest, QuickKillsCountUpAndTheNoticeHoldsRisesFadesAndStartsAgain) {
    KillNotice& n = notice();
    n.hit_landed({false, true});
    step_seconds(0.5);
    // One plain kill and one head kill read as HEADSHOT +2, so a streak takes the headshot wording
    // without every kill in it being one.
    n.hit_landed({true, true});
    EXPECT_EQ(text_->text, "HEADSHOT +2");
    EXPECT_EQ(n.streak(), 2);

    // This is 1.3 s after the first kill but 0.8 s after the second.
    step_seconds(0.8);  // held from the second kill on
    EXPECT_FLOAT_EQ(text_->color.a, 1.f);
    EXPECT_FLOAT_EQ(lift(), 0.f);
    step_seconds(0.4);  // fading
    EXPECT_TRUE(shown());
    EXPECT_GT(text_->color.a, 0.f);
    EXPECT_LT(text_->color.a, 1.f);
    EXPECT_GT(lift(), 0.f);
    step_seconds(0.4);
    EXPECT_FALSE(shown());
    // The streak ends with the notice, so the next kill counts from one again.
    EXPECT_EQ(n.streak(), 0);

    n.hit_landed({false, true});
    EXPECT_EQ(text_->text, "+1 KILL");
    EXPECT_FLOAT_EQ(text_->color.a, 1.f);
    EXPECT_FLOAT_EQ(lift(), 0.f) << "back at its place";
}

}  // namespace
}  // namespace holdout::test
