// The reveal stroke, the random caption, the health-bar exerciser and the mesh tint fade.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "feedback_fixture.h"
#include "hud/fade_in_out.h"
#include "hud/scratch_effect.h"
#include "hud/show_random_texts.h"
#include "hud/tester.h"
#include "message_recorder.h"
#include "platform/engine/mesh.h"

namespace holdout::test {
namespace {

using PanelComponentTest = FeedbackTest;

// Drives small components frame by frame, 60 frames to the second, and checks what they write to
// scales, fills, labels, messages and opacity. Most tests build their object inactive, fill in the
// component's fields and only then activate it, so that the component starts with its references
// in place. The tint test starts its effect by calling it instead.
TEST_F(PanelComponentTest, StrokeIsDrawnInAQuarterSecondThenStretchedToARandomWidthInOneAndAHalf) {
    SceneObject& stroke = ui_node("stroke");
    stroke.set_active(false);
    Image& ink = ui_image("ink", &stroke);
    ink.fill_method = FillMethod::Horizontal;
    scratch_effect& s = stroke.add_component<scratch_effect>();
    s.child_image = Ref<Image>(&ink);
    stroke.set_active(true);
    step();
    EXPECT_GE(s.final_scale.x, 2.5f);
    EXPECT_LE(s.final_scale.x, 3.f);
    EXPECT_GE(s.final_scale.y, 1.f);
    EXPECT_LE(s.final_scale.y, 1.3f);

    // The frame stepped above counts too: 1 + 14 = 15 frames, or 0.25 s.
    step(14);  // a quarter second
    EXPECT_GE(ink.fill_amount, 0.99f);
    EXPECT_EQ(stroke.local_scale().x, 1.f) << "not stretched while the stroke is drawn";
    // 45 of the stretch's 90 frames. At the widest scale of 3 one frame adds 2 / 90, about 0.022,
    // so the tolerance covers roughly two frames.
    step(45);  // half the stretch
    EXPECT_NEAR(stroke.local_scale().x, 1.f + (s.final_scale.x - 1.f) * 0.5f, 0.05f);
    // More than the 45 frames left, so the exact checks below need the scale to land on its target
    // and stay there.
    step(60);
    EXPECT_EQ(stroke.local_scale().x, s.final_scale.x);
    EXPECT_EQ(stroke.local_scale().y, s.final_scale.y);
}

TEST_F(PanelComponentTest, StrokeWithNoTimeFinishesAtOnceInsteadOfDividingByIt) {
    SceneObject& stroke = ui_node("stroke");
    stroke.set_active(false);
    Image& ink = ui_image("ink", &stroke);
    scratch_effect& s = stroke.add_component<scratch_effect>();
    s.child_image = Ref<Image>(&ink);
    s.time_of_scrath = 0.f;
    s.time_of_scaling = 0.f;
    // With scaled time stopped and both durations zero, a progress of elapsed over duration would
    // be 0 / 0. That is NaN, which equals nothing, so the exact checks below would fail.
    world().clock().set_time_scale(0.f);
    stroke.set_active(true);
    step(3);
    EXPECT_EQ(ink.fill_amount, 1.f);
    EXPECT_EQ(stroke.local_scale().x, s.final_scale.x);
}

TEST_F(PanelComponentTest, RandomCaptionShowsOneOfItsTextsAndEveryTextComesUp) {
    std::vector<std::string> seen;
    // With even, independent draws the chance that 40 captions miss one of three texts is about 3
    // * (2/3)^40, under one in a million.
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = ui_node("caption");
        o.set_active(false);
        Text& label = o.add_component<Text>();
        show_random_texts& r = o.add_component<show_random_texts>();
        r.texts = {"Hold the line", "Stay in cover", "Reload early"};
        o.set_active(true);
        step();
        ASSERT_GE(r.random_number, 0);
        ASSERT_LT(r.random_number, 3);
        EXPECT_EQ(label.text, r.texts[static_cast<size_t>(r.random_number)]);
        seen.push_back(label.text);
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(PanelComponentTest, RandomCaptionWithoutTextsKeepsWhatItSays) {
    SceneObject& o = ui_node("caption");
    o.set_active(false);
    Text& label = o.add_component<Text>();
    label.text = "Ready";
    o.add_component<show_random_texts>();
    o.set_active(true);
    step();
    EXPECT_EQ(label.text, "Ready");
}

TEST_F(PanelComponentTest, HealthBarExerciserStepsDownAtTwoFiveAndTenSeconds) {
    SceneObject& bar = scene().create_object("bar");
    MessageRecorder& heard = bar.add_component<MessageRecorder>();
    SceneObject& o = scene().create_object("tester");
    o.set_active(false);
    tester& t = o.add_component<tester>();
    t.health_bar_obj = ObjectRef(&bar);
    o.set_active(true);
    struct Beat {
        double at;
        int health;
    };
    // Each check comes 0.05 s after its beat, which leaves room for frame rounding.
    const Beat beats[] = {{2.05, 70}, {5.05, 35}, {10.05, 0}};
    double now = 0.0;
    for (const Beat& b : beats) {
        step_seconds(b.at - now);
        now = b.at;
        EXPECT_EQ(t.health, b.health) << b.at;
        ASSERT_FALSE(heard.heard.empty());
        EXPECT_EQ(std::get<int>(heard.heard.back().arg), b.health);
    }
    EXPECT_EQ(heard.count("change_health"), 3);
}

TEST_F(PanelComponentTest, TintRisesToHalfOpacityAtItsRateAndStops) {
    SceneObject& mesh = scene().create_object("mesh");
    MeshRenderer& r = mesh.add_component<MeshRenderer>();
    r.color = {1.f, 1.f, 1.f, 0.1f};
    fade_in_out& f = mesh.add_component<fade_in_out>();
    f.render_to_fade = Ref<MeshRenderer>(&r);
    f.fade_out();
    step(30);  // 0.35 of opacity in half a second
    EXPECT_NEAR(r.color.a, 0.45f, 1e-3f);
    EXPECT_TRUE(f.is_fade_out);
    // The rate is 0.7 a second, so from 0.1 the limit of 0.5 is reached after 34.3 frames. The
    // 35th steps past it to about 0.508, hence a lower bound instead of equality.
    step(5);
    EXPECT_FALSE(f.is_fade_out);
    const float stopped_at = r.color.a;
    EXPECT_GE(stopped_at, 0.5f);
    step(30);
    EXPECT_EQ(r.color.a, stopped_at);
}

}  // namespace
}  // namespace holdout::test
