// The curve animators: slides, pop-ups and fades that restart at each showing, reach their rest
// exactly, keep moving by a fixed step while the clock is stopped, wait for what covers them and
// show their follow-ups at their mark.

#include <gtest/gtest.h>

#include <cmath>

#include "ads/custom_interstitial.h"
#include "audio_language/game_manager1.h"
#include "feedback_fixture.h"
#include "hud/curve_fadeout.h"
#include "hud/curve_fadeout_image.h"
#include "hud/curve_move.h"
#include "hud/curve_move_new.h"
#include "hud/in_game_gui.h"
#include "hud/popup_scaling.h"
#include "level/game_manager.h"
#include "platform/engine/audio_source.h"
#include "platform/shooter/shooter_names.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

// Neither coordinate is zero, so a slide that came to rest at the origin instead of its own place
// would fail.
constexpr Vec2 kRest{120.f, 40.f};

// Holds the shared steps of the slide, fade and pop-up tests: make a hidden object with the
// animator on it, set its fields, then activate it to begin a showing. The start values can be
// read straight after activation, before a frame has run.
class CurveAnimatorTest : public FeedbackTest {
  protected:
    // An interface object resting at kRest, hidden while `add` puts its components on.
    template <typename T>
    T& animated(const std::string& name = "panel") {
        // The resting position is set before the component is added and the object shown, because
        // the animator takes the place it finds as the end of its slide.
        SceneObject& o = ui_node(name);
        o.get_component<RectTransform>()->anchored_position = kRest;
        o.set_active(false);
        return o.add_component<T>();
    }
    // An object that starts out active, so a test can see an animator hide it, or be held back by
    // it when it stands for a covering panel.
    SceneObject& follow_up(const std::string& name) {
        SceneObject& o = ui_node(name);
        o.set_active(true);
        return o;
    }
    static Vec2 at(const Component& c) {
        return c.object().get_component<RectTransform>()->anchored_position;
    }
    void stop_clock() { world().clock().set_time_scale(0.f); }
};

// With the clock stopped the progress grows by 0.025 a frame: 16 frames give 0.4 and 40 frames
// give 1.
TEST_F(CurveAnimatorTest, SlideWithTheClockStoppedReachesItsMarkInSixteenFramesAndRestsAtFourty) {
    stop_clock();
    curveMove& slide = animated<curveMove>();
    SceneObject& buttons = follow_up("buttons");
    slide.next_obj = {ObjectRef(&buttons)};
    slide.object().set_active(true);
    EXPECT_FALSE(buttons.active_self());
    EXPECT_EQ(at(slide), (kRest + Vec2{-200.f, 0.f}));

    // Fifteen frames give 0.375, still short of the mark.
    step(15);
    EXPECT_LT(slide.incrementStep, curveMove::kFollowUpsAt);
    step();
    EXPECT_NEAR(slide.incrementStep, 0.4f, 1e-5f);
    EXPECT_LT(at(slide).x, kRest.x);
    EXPECT_FALSE(buttons.active_self()) << "the mark is checked as the next frame begins";
    step();
    EXPECT_TRUE(buttons.active_self());

    // Seventeen frames have run already, so 23 more make up the 40. The position is compared
    // exactly, because the slide must end on its rest and not merely near it.
    step(40 - 17);
    EXPECT_NEAR(slide.incrementStep, 1.f, 1e-4f);
    EXPECT_EQ(at(slide), kRest);
}

TEST_F(CurveAnimatorTest, SlideAtFullSpeedTakesOneSecondAndRestartsFromItsStartWhenShownAgain) {
    curveMove& slide = animated<curveMove>();
    slide.object().set_active(true);
    step(30);
    const float half_way = at(slide).x;
    EXPECT_GT(half_way, kRest.x - 200.f);
    EXPECT_LT(half_way, kRest.x);
    // Makes 61 frames in all, one more than the 60 of a full second, which leaves room for
    // rounding in the summed steps.
    step(31);
    EXPECT_EQ(at(slide), kRest);

    slide.object().set_active(false);
    slide.object().set_active(true);
    EXPECT_EQ(at(slide), (kRest + Vec2{-200.f, 0.f}));
    EXPECT_EQ(slide.incrementStep, 0.f);
    step(61);
    EXPECT_EQ(at(slide), kRest);
}

// The slide is hidden after 20 of its 60 frames, when the object is still away from its rest. If
// the rest were read again from the current position at the next showing, the slide would begin
// and end too far to the left.
TEST_F(CurveAnimatorTest, SlideHiddenHalfWayStartsAgainFromItsRestNotFromWhereItStopped) {
    curveMove& slide = animated<curveMove>();
    slide.object().set_active(true);
    step(20);
    slide.object().set_active(false);
    slide.object().set_active(true);
    EXPECT_EQ(at(slide), (kRest + Vec2{-200.f, 0.f}));
    step(61);
    EXPECT_EQ(at(slide), kRest);
}

TEST_F(CurveAnimatorTest, SlideWaitsUnderAGiftPanelAndForgetsTheGiftsOnceTheyAreClosed) {
    curveMove& slide = animated<curveMove>();
    SceneObject& gift = follow_up("gift");
    slide.gifts = {ObjectRef(&gift)};
    slide.object().set_active(true);
    // Ninety frames are more than a whole slide needs, so a slide that was not held back would
    // have finished by now.
    step(90);
    EXPECT_EQ(at(slide), (kRest + Vec2{-200.f, 0.f}));
    EXPECT_EQ(slide.incrementStep, 0.f);

    gift.set_active(false);
    step(61);
    EXPECT_EQ(at(slide), kRest);
    // The list is emptied once the gift is closed, which is why opening the same gift again below
    // does not stop the second showing.
    EXPECT_TRUE(slide.gifts.empty());

    gift.set_active(true);
    slide.object().set_active(false);
    slide.object().set_active(true);
    step(61);
    EXPECT_EQ(at(slide), kRest) << "a gift panel opened later no longer holds the slide";
}

TEST_F(CurveAnimatorTest, SlideWaitsWhileTheRatePromptOrThePromotionIsOpen) {
    curveMove& slide = animated<curveMove>();
    SceneObject& rate = follow_up("rate");
    slide.rateUs = ObjectRef(&rate);
    slide.object().set_active(true);
    step(30);
    EXPECT_EQ(slide.incrementStep, 0.f);
    rate.set_active(false);
    // The prompt is closed in the same stretch as the promotion starts, so the next 30 frames show
    // that the promotion holds the slide by itself. The flag is static and has to be put back by
    // hand before the slide can run.
    Custom_Interstitial::custom_ins_started = true;
    step(30);
    EXPECT_EQ(slide.incrementStep, 0.f);
    Custom_Interstitial::custom_ins_started = false;
    step(61);
    EXPECT_EQ(at(slide), kRest);
}

TEST_F(CurveAnimatorTest, SlideAtItsMarkTellsTheLevelInterfaceWhichThenAsksForARating) {
    GameManager::level_no = 4;
    world().prefs().set_int(keys::kYesNoRateUs, -1);
    SceneObject& holder = scene().create_object("gui");
    // The slide is given no reference to the interface; the tag on this object is the link between
    // the two in this test.
    holder.set_tag(std::string(tags::kInGameGui));
    InGameGUI& gui = holder.add_component<InGameGUI>();
    SceneObject& question = follow_up("want_to_rate");
    question.set_active(false);
    gui.want_to_rate = ObjectRef(&question);

    curveMove& slide = animated<curveMove>();
    slide.effect_completed_msg = true;
    slide.object().set_active(true);
    // At full speed 24 frames bring the progress to 24/60 = 0.4, the mark. It is acted on as a
    // later frame begins, so the question is still closed here, and two more frames are enough to
    // open it.
    step(24);
    EXPECT_FALSE(question.active_self());
    step(2);
    EXPECT_TRUE(question.active_self());
}

TEST_F(CurveAnimatorTest, PanelPartSlidesInItsParentAndCanBePutAtRestAtOnce) {
    CurveMoveNew& slide = animated<CurveMoveNew>();
    slide.object().set_active(true);
    step(10);
    EXPECT_LT(at(slide).x, kRest.x);
    // Puts the part at rest after 10 frames. The 30 frames that follow prove that the interrupted
    // slide does not pull it away again.
    slide.set_defined_pos();
    EXPECT_EQ(at(slide), kRest);
    step(30);
    EXPECT_EQ(at(slide), kRest);
}

TEST_F(CurveAnimatorTest, ThreeDimensionalSlideMovesAlongTheObjectsOwnAxis) {
    // Made without a RectTransform, so the slide has to move the object's position in the scene
    // instead of an anchored position.
    SceneObject& o = scene().create_object("crate");
    o.set_position({0.f, 1.f, 5.f});
    o.set_rotation(Quat::axis_angle({0, 1, 0}, 90.f));  // its right is the world's -z
    o.set_active(false);
    curveMove& slide = o.add_component<curveMove>();
    slide.quickSlideDistance = {-2.f, 0.f, 0.f};
    o.set_active(true);
    // An offset of -2 along the object's right, which is the world's -z, is +2 along z, so the
    // slide starts at 5 + 2 = 7.
    EXPECT_NEAR(o.position().z, 7.f, 1e-4f);
    step(61);
    EXPECT_NEAR(o.position().z, 5.f, 1e-4f);
}

// Adds a pop-up that grows from half to full scale and, when asked, has its first part timed by
// the "upgrade" clip, given a length of 0.5 s. Strikes are counted from the names the fixture
// records.
class PopupTest : public CurveAnimatorTest {
  protected:
    popup_scaling& popup(bool sound_timed) {
        popup_scaling& p = animated<popup_scaling>("popup");
        p.object().add_component<AudioSource>();
        p.initial_scale_factor = 0.5f;
        p.final_scale_factor = 1.f;
        p.speed = 2.f;
        p.is_sound_depended = sound_timed;
        p.hit_sound = {"upgrade", 0.5f};
        return p;
    }
    static float scale(const popup_scaling& p) { return p.object().local_scale().x; }
    int hits() const { return static_cast<int>(std::count(played.begin(), played.end(), "upgrade")); }
};

// Follows the strikes over two showings: none at the first activation, one at a tenth of the way,
// another at the second activation, and a third when the second showing reaches its tenth.
TEST_F(PopupTest, ShownTwiceStartsAgainFromItsSmallScaleAndStrikesItsSoundAtTheStart) {
    popup_scaling& p = popup(true);
    SceneObject& ok = follow_up("ok");
    p.next_obj = {ObjectRef(&ok)};
    p.object().set_active(true);
    EXPECT_EQ(scale(p), 0.5f);
    EXPECT_EQ(hits(), 0) << "the first showing takes the clip's length without playing it";
    step(60);
    EXPECT_EQ(scale(p), 1.f);
    EXPECT_TRUE(ok.active_self());
    EXPECT_EQ(hits(), 1) << "struck once at a tenth of the way";

    p.object().set_active(false);
    p.object().set_active(true);
    EXPECT_EQ(scale(p), 0.5f);
    EXPECT_FALSE(ok.active_self());
    EXPECT_EQ(hits(), 2);
    step(60);
    EXPECT_EQ(scale(p), 1.f);
    EXPECT_EQ(hits(), 3) << "the second showing is timed by its sound again";
}

TEST_F(PopupTest, SoundTimedPartLastsATenthOfTheClipThenTheSpeedTakesOver) {
    popup_scaling& p = popup(true);
    p.speed = 1.f;
    p.object().set_active(true);
    step(3);  // 0.05 s of a 0.5 s clip
    // Timed by the clip, the progress is the share of it that has passed: 0.05 s of 0.5 s is 0.1.
    // The next frame ends the timed part and adds 1/60 at a speed of 1.
    EXPECT_NEAR(p.incrementStep, 0.1f, 1e-4f);
    step();
    EXPECT_FALSE(p.is_sound_depended);
    EXPECT_NEAR(p.incrementStep, 0.1f + 1.f / 60.f, 1e-4f);
    // Together with the frame before, 54 frames add 54/60 = 0.9, which brings the progress from
    // 0.1 to 1.
    step(53);  // the other 0.9 at one step a second
    EXPECT_NEAR(p.incrementStep, 1.f, 1e-3f);
}

TEST_F(PopupTest, SoundTimedPopupWithSoundEffectsOffRunsAtItsSpeedAndFinishes) {
    struct Case {
        const char* what;
        float time_scale;
        int frames;
    };
    // At two steps a second 30 frames make 1, and one is added for rounding. At 0.03 a frame 33
    // frames reach 0.99, so it takes a 34th.
    const Case cases[] = {{"clock running: half a second at two steps a second", 1.f, 31},
                          {"clock stopped: 0.03 a frame", 0.f, 34}};
    for (const Case& c : cases) {
        // The mute flag and the time scale are set after this call, which resets the run state and
        // builds a new clock. It also clears the recorded sounds, so the hits belong to the
        // current case.
        make_world();
        GameManager1::isSoundMute = true;
        world().clock().set_time_scale(c.time_scale);
        popup_scaling& p = popup(true);
        p.object().set_active(true);
        step(c.frames);
        EXPECT_EQ(scale(p), 1.f) << c.what;
        // The progress is checked as well as the scale, because a part timed by a sound that does
        // not play must not leave it infinite or undefined.
        EXPECT_TRUE(std::isfinite(p.incrementStep)) << c.what;
        EXPECT_EQ(hits(), 0) << c.what;
    }
}

TEST_F(PopupTest, StrikeLeavesItsEffectAtThePopupWithTheSetDepth) {
    popup_scaling& p = popup(true);
    int made = 0;
    Vec3 where;
    p.sound_end_effect = [&](Scene& s) -> SceneObject& {
        ++made;
        return s.create_object("burst");
    };
    p.object().set_active(true);
    // The strike comes at a tenth of the way, three frames into a clip of 0.5 s, so five frames
    // cover it and would also reveal a second effect.
    step(5);
    EXPECT_EQ(made, 1);
    SceneObject* burst = scene().find("burst");
    ASSERT_NE(burst, nullptr);
    where = burst->position();
    EXPECT_EQ(where.z, -22.f);
}

TEST_F(CurveAnimatorTest, RawImageFadesUpFromHalfTheFirstTimeAndFromNothingLater) {
    curve_fadeout& f = animated<curve_fadeout>();
    RawImage& image = f.object().add_component<RawImage>();
    image.color = {0.2f, 0.4f, 0.6f, 0.8f};
    f.object().set_active(true);
    // Just the alpha is replaced at the start of a showing; the red channel keeps the value the
    // image was given.
    EXPECT_EQ(image.color.a, 0.5f);
    EXPECT_EQ(image.color.r, 0.2f);
    step(31);
    EXPECT_EQ(image.color.a, 1.f);
    f.object().set_active(false);
    f.object().set_active(true);
    EXPECT_EQ(image.color.a, 0.f);
}

TEST_F(CurveAnimatorTest, NoticeFadesOutClosesItselfAndShowsWhatFollowsOnlyAfterItsFirstShowing) {
    curve_fadeout_image& f = animated<curve_fadeout_image>();
    Image& image = f.object().add_component<Image>();
    f.initial_offset = 1.f;
    f.final_offset = 0.f;
    f.should_disable = true;
    SceneObject& next = follow_up("next");
    f.next_obj = {ObjectRef(&next)};
    f.object().set_active(true);
    EXPECT_TRUE(next.active_self()) << "the first showing leaves its follow-ups as they are";
    EXPECT_EQ(image.color.a, 1.f);
    // The fade itself takes 31 frames and the notice closes on the frame after, hence the 32
    // frames of the second showing.
    step(31);
    EXPECT_EQ(image.color.a, 0.f);
    step();
    EXPECT_FALSE(f.object().active_self());

    f.object().set_active(true);
    EXPECT_FALSE(next.active_self());
    EXPECT_EQ(image.color.a, 1.f);
    step(32);
    EXPECT_TRUE(next.active_self());
    EXPECT_FALSE(f.object().active_self());
}

TEST_F(CurveAnimatorTest, ImageFadeCountsASlowClockAsStoppedWhereTheOthersDoNot) {
    world().clock().set_time_scale(0.5f);
    curve_fadeout_image& f = animated<curve_fadeout_image>();
    f.object().add_component<Image>();
    curve_fadeout& other = animated<curve_fadeout>("other");
    other.object().add_component<RawImage>();
    f.object().set_active(true);
    other.object().set_active(true);
    step();
    // At half speed the image fade adds both its fixed 0.03 and the clock's share, 2 * 0.5 / 60,
    // or about 0.0467. The raw image fade adds the clock's share alone, about 0.0167.
    EXPECT_NEAR(f.incrementStep, 0.03f + 2.f * 0.5f / 60.f, 1e-5f);
    EXPECT_NEAR(other.incrementStep, 2.f * 0.5f / 60.f, 1e-5f);
}

}  // namespace
}  // namespace holdout::test
