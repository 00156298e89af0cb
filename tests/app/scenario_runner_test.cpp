/*
 * Runs small scripts against a real world and checks how each ends: passed or failed, with which
 * message, and after how many frames. A script goes through the parser into a runner, which a
 * frame driver steps together with the world until the script ends or a frame limit is reached.
 * The test scene supplies the things scripts act on, and its exact positions, sizes and creation
 * order are relied on by the expected messages and the scene dump. Components in the scene record
 * what reached them, so tests can look at the effect of a command as well as its result. A fresh
 * game per table row keeps prefs, input and scene changes from leaking into the next.
 */
#include "app/scenario_runner.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_driver.h"
#include "app/input_file.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/world.h"
#include "platform/services/memory_web_client.h"

namespace holdout {
namespace {

using Status = ScenarioRunner::Status;

// Records what scripts send it and which keys it sees held.
class Probe final : public Component {
  public:
    int count = 0;
    float ratio = 0.f;
    std::string label;
    bool flag = false;
    int pings = 0;
    std::vector<size_t> arg_kinds;  // MessageArg::index() of each message, as it arrived
    // Counts frames on which W is held, not presses, so a hold of 10 frames must give 10.
    int w_frames = 0;
    int w_releases = 0;
    int space_presses = 0;

    // Dispatches by name through a table that is built on the first call and shared by all probes.
    // The result says whether the table answered the message.
    bool receive_message(std::string_view name, const MessageArg& arg) override {
        static const auto table = MessageTable<Probe>()
                                      .on("set_count", &Probe::set_count)
                                      .on("set_ratio", &Probe::set_ratio)
                                      .on("set_label", &Probe::set_label)
                                      .on("set_flag", &Probe::set_flag)
                                      .on("ping", &Probe::ping)
                                      .on("shout", &Probe::shout);
        // Noted before the dispatch, so a message without a handler is recorded too. The test that
        // sends "nobody_answers" relies on this.
        arg_kinds.push_back(arg.index());
        return table.dispatch(*this, name, arg);
    }
    // Looks at the input once per frame. Held state is seen on each frame the key is down, whereas
    // the press and the release are seen on a single frame each.
    void update() override {
        const Input& input = world().input();
        if (input.key(Key::W)) ++w_frames;
        if (input.key_up(Key::W)) ++w_releases;
        if (input.key_down(Key::Space)) ++space_presses;
    }

  private:
    void set_count(int v) { count = v; }
    void set_ratio(float v) { ratio = v; }
    void set_label(std::string v) { label = std::move(v); }
    void set_flag(bool v) { flag = v; }
    void ping() { ++pings; }
    // Logs at debug level, below the usual threshold, so the log commands can be tested with a
    // line that normally would not be kept.
    void shout(std::string v) { spdlog::debug("shout: {}", v); }
};

// Switches the object "door" on 20 frames after the first frame, the one before a script starts,
// and raises the score on ui/label to 8.
class Opener final : public Component {
  public:
    // Counted in frames of the script, without the one frame the test game runs beforehand.
    static constexpr int kFrames = 20;
    void update() override {
        // The frame run by the TestGame constructor makes the count 1, so it reaches 21 on the
        // script's 20th frame. Testing for equality makes this happen once; later frames return
        // here.
        if (++frames_ != kFrames + 1) return;
        if (SceneObject* door = object().scene().find("door")) door->set_active(true);
        if (SceneObject* label = object().scene().find("ui/label"))
            label->get_component<Text>()->text = "Score: 8";
    }

  private:
    int frames_ = 0;
};

// Centres the object at an offset from the middle of its parent, with y growing upwards. On the
// 1280x720 screen an offset of {-300, 0} and a size of {200, 80} give a box whose lower left
// corner is (240, 320).
SceneObject& ui_object(Scene& scene, SceneObject& parent, std::string name, Vec2 at, Vec2 size) {
    SceneObject& o = scene.create_object(std::move(name), &parent);
    o.add_component<RectTransform>().place(anchor::center, at, size);
    return o;
}

// Counts its clicks in the pref `pref`.
SceneObject& counting_button(Scene& scene, SceneObject& parent, std::string name, Vec2 at, std::string pref) {
    // Every counting button is 200 by 80, the size quoted in the overlap messages.
    SceneObject& o = ui_object(scene, parent, std::move(name), at, {200, 80});
    o.add_component<Image>();
    World& world = scene.world();
    // The listener keeps a reference to the world, which must outlive the button, and its own copy
    // of the pref name. A pref that does not exist yet counts as 0, so the first click stores 1.
    o.add_component<Button>().on_click.add_listener(
        [&world, pref] { world.prefs().set_int(pref, world.prefs().get_int(pref) + 1); });
    return o;
}

// ui: a canvas with buttons, texts, a button under a cover and a switched-off panel;
// probe: messages and keys; door: switched on by timer after 20 frames.
void build_test_scene(Scene& scene) {
    // Children are kept in creation order and later ones lie on top. The dump test finds the panel
    // as child 6, so a new child must go after it or that index has to change.
    SceneObject& ui = scene.create_object("ui");
    ui.add_component<Canvas>();
    SceneObject& ok = counting_button(scene, ui, "ok", {-300, 0}, "ok_taps");
    // The icon has an image but no button of its own. Tapping it must click the button it sits in.
    ui_object(scene, ok, "icon", {0, 0}, {40, 40}).add_component<Image>();
    counting_button(scene, ui, "hidden", {300, 0}, "hidden_taps");
    // Made after "hidden" and centred on the same point, but 400x200 against 200x80, so it covers
    // the button completely.
    ui_object(scene, ui, "cover", {300, 0}, {400, 200}).add_component<Image>();
    ui_object(scene, ui, "label", {0, 200}, {300, 60}).add_component<Text>().text = "Score: 7";
    // Spans 250 to 310 above the middle, and the label below spans 170 to 230. That leaves the gap
    // of exactly 20 that the layout test measures. The text also holds quotes, a backslash and
    // letters outside ASCII.
    ui_object(scene, ui, "quote", {0, 280}, {300, 60}).add_component<Text>().text = "He said \"go\" \\ ünï";
    // Has a rectangle but nothing drawn in it, so there is nothing for a tap to hit.
    ui_object(scene, ui, "blank", {0, -250}, {100, 50});
    SceneObject& panel = ui_object(scene, ui, "panel", {0, 0}, {600, 400});
    // Only the panel itself is switched off. The "close" button inside keeps its own active flag
    // and is inactive through its parent, which messages and the dump must tell apart.
    panel.set_active(false);
    counting_button(scene, panel, "close", {0, 0}, "close_taps");

    scene.create_object("probe").add_component<Probe>();
    scene.create_object("door").set_active(false);
    scene.create_object("timer").add_component<Opener>();
    // The space in the name means scripts have to quote this path.
    scene.create_object("road sign");
}

struct Outcome {
    Status status = Status::Running;
    std::string failure;
    int64_t frames = 0;
};

// A window that only takes screenshots, through the function it is given.
class ScreenshotWindow final : public FrameWindow {
  public:
    explicit ScreenshotWindow(std::function<bool(const std::string&)> save) : save_(std::move(save)) {}
    PollResult poll_events() override { return {}; }
    void feed_input(Input&, bool) override {}
    void draw(World&) override {}
    // Passes on the answer of the given function: false means that no picture was saved, which
    // makes the script command fail.
    bool save_screenshot(World&, const std::string& path) override { return save_(path); }
    void end_frame(const Input&) override {}

  private:
    std::function<bool(const std::string&)> save_;
};

// A world on the test scene, driven by the program's frame driver.
class TestGame {
  public:
    // The prefs live in memory, so no game sees those of another. The persistent scene gets an
    // active object and an inactive child, to show that paths are also found outside the active
    // scene.
    TestGame() : world_(PrefsStore::open_in_memory()) {
        world_.scenes().register_scene("t", build_test_scene);
        world_.scenes().load("t");
        SceneObject& keeper = world_.scenes().persistent_scene().create_object("keeper");
        world_.scenes().persistent_scene().create_object("off", &keeper).set_active(false);
        // One frame without a window or script, so the scene is up and running before a script
        // starts. Opener allows for this extra frame in its count.
        FrameDriver(world_, nullptr, {}).run_frame();
    }

    // A script that does not parse is reported as a failure after 0 frames, with "parse error: "
    // in front. Tables can therefore list parser messages beside those from running.
    Outcome run(std::string_view script, std::function<bool(const std::string&)> screenshot = nullptr) {
        std::string error;
        auto commands = scenario::parse(script, "t.scenario", &error);
        if (!commands) return {Status::Failed, "parse error: " + error, 0};
        ScenarioRunner runner("t.scenario", std::move(*commands));
        return run(runner, std::move(screenshot));
    }
    // Without `screenshot` the run is headless.
    Outcome run(ScenarioRunner& runner, std::function<bool(const std::string&)> screenshot = nullptr) {
        // Declared before the driver, which holds a plain pointer to it, so the window is
        // destroyed after the driver.
        std::optional<ScreenshotWindow> window;
        if (screenshot) window.emplace(std::move(screenshot));
        FrameDriverOptions options;
        // Stops a script that would never end. The longest wait in these tests takes 600 frames,
        // well under the limit; a run cut off here would not have the status Passed.
        options.frames = kMaxFrames;
        FrameDriver driver(world_, window ? &*window : nullptr, options);
        driver.drive_with(runner);
        driver.run();
        // The failure text is asked for only when the runner has failed; otherwise it is left
        // empty. The frames are those of this driver, so the one from the constructor is not
        // included.
        return {runner.status(), runner.status() == Status::Failed ? runner.failure() : "", driver.frames()};
    }

    World& world() { return world_; }
    // Needs the test scene to be active, since neither lookup is checked.
    Probe& probe() { return *world_.scenes().active_scene()->find("probe")->get_component<Probe>(); }

  private:
    static constexpr int kMaxFrames = 2000;
    // Kept for the life of the game, so several scripts run on one TestGame see the changes made
    // by those before.
    World world_;
};

// The prefix keeps these files apart from those other tests may put in the same temporary
// directory.
std::filesystem::path temp_path(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / ("scenario_runner_test_" + name);
}

TEST(ScenarioRunner, CommandsPassOrFailWithTheLineAndTheReason) {
    struct Case {
        const char* script;
        const char* failure;  // "" when the script passes
    };
    // The float rows bracket the tolerance of expect-pref: 0.5 against 0.50005 passes, against
    // 0.5002 fails. Types count too: the int 10 does not match the quoted "10", and the string "7"
    // does not match 7.0. An unquoted word can still match a string, as "en" does.
    const Case cases[] = {
        {"tap ui/ok\nexpect-pref ok_taps 1", ""},
        {"tap ui/ok/icon\nexpect-pref ok_taps 1", ""},
        {"tap ui/hidden", "t.scenario:1: tap ui/hidden: covered by ui/cover"},
        {"tap ui/blank", "t.scenario:1: tap ui/blank: nothing to tap"},
        {"tap ui/panel/close",
         "t.scenario:1: tap ui/panel/close: ui/panel/close is inactive (ui/panel is switched off)"},
        {"tap probe", "t.scenario:1: tap probe: probe is not on a canvas"},
        {"tap ui/nope", "t.scenario:1: tap ui/nope: no object ui/nope"},

        {"expect-active ui/ok\nexpect-inactive ui/panel/close\nexpect-active keeper\nexpect-inactive "
         "keeper/off",
         ""},
        {"expect-active \"road sign\"", ""},
        {"expect-active ui/panel", "t.scenario:1: expect-active ui/panel: ui/panel is inactive"},
        {"expect-inactive ui/ok", "t.scenario:1: expect-inactive ui/ok: ui/ok is active"},
        {"expect-active ui/nope", "t.scenario:1: expect-active ui/nope: no object ui/nope"},

        {"expect-text ui/label \"Score: 7\"", ""},
        {R"(expect-text ui/quote "He said \"go\" \\ ünï")", ""},
        {"expect-text ui/label \"Score: 8\"",
         R"(t.scenario:1: expect-text ui/label "Score: 8": text is "Score: 7", expected "Score: 8")"},
        {"expect-text ui/ok \"OK\"", "t.scenario:1: expect-text ui/ok \"OK\": ui/ok has no Text"},

        {"expect-scene t", ""},
        {"expect-scene menu", "t.scenario:1: expect-scene menu: the active scene is t"},

        {"set-pref coins int 10\nexpect-pref coins 10", ""},
        {"set-pref coins int 10\nexpect-pref coins 11",
         "t.scenario:2: expect-pref coins 11: coins is the int 10, expected 11"},
        {"set-pref coins int 10\nexpect-pref coins \"10\"",
         "t.scenario:2: expect-pref coins \"10\": coins is the int 10, expected \"10\""},
        {"set-pref volume float 0.5\nexpect-pref volume 0.50005", ""},
        {"set-pref volume float 0.5\nexpect-pref volume 0.5002",
         "t.scenario:2: expect-pref volume 0.5002: volume is the float 0.5, expected 0.5002"},
        {"set-pref lang string en\nexpect-pref lang \"en\"\nexpect-pref lang en", ""},
        {"set-pref lang string \"pt br\"\nexpect-pref lang \"pt br\"", ""},
        {"set-pref lang string 7\nexpect-pref lang 7.0",
         "t.scenario:2: expect-pref lang 7.0: lang is the string \"7\", expected 7.0"},
        {"expect-pref coins 0", "t.scenario:1: expect-pref coins 0: coins is missing"},
        {"expect-no-pref coins", ""},
        {"set-pref coins int 3\nexpect-no-pref coins",
         "t.scenario:2: expect-no-pref coins: coins is the int 3"},

        {"send ui/nope ping", "t.scenario:1: send ui/nope ping: no object ui/nope"},
        {"send door ping", "t.scenario:1: send door ping: door is inactive, so it takes no messages"},
        {"expect-log \"never said\"",
         "t.scenario:1: expect-log \"never said\": no log line contains \"never said\""},
        {"expect-no-log \"never said\"", ""},
        {"send probe shout \"wave 3\"\nexpect-no-log \"wave 3\"",
         "t.scenario:2: expect-no-log \"wave 3\": a log line contains \"wave 3\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new game for each row, so a pref set by one script cannot satisfy or break the next.
        TestGame game;
        Outcome out = game.run(c.script);
        // The first character of an empty string is the terminating zero, so the condition is
        // false just for rows that are meant to pass.
        EXPECT_EQ(out.status, *c.failure ? Status::Failed : Status::Passed);
        EXPECT_EQ(out.failure, c.failure);
    }
}

TEST(ScenarioRunner, LayoutChecksCompareTheRectanglesObjectsTakeOnScreen) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // Boxes are reported as width x height at the lower left corner. For ui/hidden that is 640 +
    // 300 - 100 = 840 across and 360 - 40 = 320 up. An object and its own child count as
    // overlapping like any other pair.
    const Case cases[] = {
        {"expect-no-overlap ui/ok ui/label ui/quote ui/blank", ""},
        {"expect-no-overlap ui/label ui/hidden ui/cover",
         "t.scenario:1: expect-no-overlap ui/label ui/hidden ui/cover: ui/hidden (200x80 at (840, 320)) "
         "overlaps "
         "ui/cover (400x200 at (740, 260))"},
        {"expect-no-overlap ui/ok ui/ok/icon",
         "t.scenario:1: expect-no-overlap ui/ok ui/ok/icon: ui/ok (200x80 at "
         "(240, 320)) overlaps ui/ok/icon (40x40 at (320, 340))"},
        {"expect-gap 20 ui/label ui/quote", ""},
        {"expect-gap 5 ui/hidden ui/cover",
         "t.scenario:1: expect-gap 5 ui/hidden ui/cover: ui/hidden (200x80 at (840, 320)) overlaps ui/cover "
         "(400x200 at "
         "(740, 260))"},
        {"expect-gap 21 ui/label ui/quote",
         "t.scenario:1: expect-gap 21 ui/label ui/quote: ui/label and ui/quote are 20 apart, less than 21"},
        // Boxes touching edge to edge do not overlap, but leave no gap.
        {"expect-no-overlap ui/left_half ui/right_half", ""},
        {"expect-gap 1 ui/left_half ui/right_half",
         "t.scenario:1: expect-gap 1 ui/left_half ui/right_half: ui/left_half and ui/right_half are 0 apart, "
         "less "
         "than 1"},
        // A line of text taller than its box reaches beyond it.
        {"expect-no-overlap ui/big_text ui/under_big_text",
         "t.scenario:1: expect-no-overlap ui/big_text ui/under_big_text: ui/big_text (300x80 at (490, 100)) "
         "overlaps "
         "ui/under_big_text (300x20 at (490, 85))"},
        {"expect-no-overlap ui/ok ui/panel/close",
         "t.scenario:1: expect-no-overlap ui/ok ui/panel/close: ui/panel/close is inactive (ui/panel is "
         "switched off)"},
        {"expect-no-overlap ui/ok ui/nothing",
         "t.scenario:1: expect-no-overlap ui/ok ui/nothing: no object ui/nothing"},
        {"expect-no-overlap ui/ok probe",
         "t.scenario:1: expect-no-overlap ui/ok probe: probe is not on a canvas"},
        {"expect-on-screen ui/ok ui/cover ui/left_half", ""},
        {"expect-on-screen ui/ok ui/off_edge",
         "t.scenario:1: expect-on-screen ui/ok ui/off_edge: ui/off_edge (100x100 at (1230, 310)) leaves the "
         "1280x720 screen"},
        {"expect-gap wide ui/ok ui/label",
         "parse error: t.scenario:1: bad gap wide (reference pixels, 0 or more)"},
        {"expect-no-overlap ui/ok",
         "parse error: t.scenario:1: wrong number of arguments (usage: expect-no-overlap PATH PATH...)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TestGame game;
        Scene& scene = *game.world().scenes().active_scene();
        SceneObject& ui = *scene.find("ui");
        // Spans -200 to 0 across, and its neighbour 0 to 200, so they share the edge at 0: no
        // overlap, and a gap of 0.
        ui_object(scene, ui, "left_half", {-100, -150}, {200, 40});
        ui_object(scene, ui, "right_half", {100, -150}, {200, 40});
        Text& big = ui_object(scene, ui, "big_text", {0, -220}, {300, 20}).add_component<Text>();
        // The box is only 20 high, but the text is measured as 80 high around the same middle: 140
        // - 40 = 100 up to 180. The box below reaches from 85 to 105 and so is overlapped by 5,
        // although the two plain boxes are 25 apart.
        big.font_size = 80;
        ui_object(scene, ui, "under_big_text", {0, -265}, {300, 20});
        // Centred on the right edge of the screen: it runs from 1230 to 1330 while the screen ends
        // at 1280.
        ui_object(scene, ui, "off_edge", {640, 0}, {100, 100});
        Outcome out = game.run(c.script);
        EXPECT_EQ(out.failure, c.failure);
        EXPECT_EQ(out.status, *c.failure ? Status::Failed : Status::Passed);
    }
}

TEST(ScenarioRunner, ATapPressesOnOneFrameAndReleasesOnTheNext) {
    TestGame game;
    Outcome out = game.run("tap ui/ok\ntap ui/ok");
    EXPECT_EQ(out.status, Status::Passed) << out.failure;
    // Two frames for each tap, one to press and one to release. The second tap may begin only
    // after the first has let go, otherwise the button would count one click.
    EXPECT_EQ(out.frames, 4);
    EXPECT_EQ(game.world().prefs().get_int("ok_taps"), 2);
    auto* button = game.world().scenes().active_scene()->find("ui/ok")->get_component<Button>();
    EXPECT_FALSE(button->is_pressed());
    EXPECT_EQ(game.world().input().touch_count(), 0) << "no finger is left on the screen";
}

// A 400-wide slider below the buttons, from 0 to 1, that remembers every value it reports.
Slider& add_volume_slider(TestGame& game, std::vector<float>& reported) {
    // The list is held by reference in the slider's listener, so it has to stay alive for as long
    // as the slider may report a value.
    Scene& scene = *game.world().scenes().active_scene();
    // Placed in a free strip, from 110 to 170 below the middle, so none of the scene's other
    // active objects covers it.
    SceneObject& o = ui_object(scene, *scene.find("ui"), "volume", {0, -140}, {400, 60});
    o.add_component<Image>();
    Slider& slider = o.add_component<Slider>();
    slider.on_value_changed.push_back([&reported](float v) { reported.push_back(v); });
    return slider;
}

TEST(ScenarioRunner, ADragPressesOnTheMiddleMovesByItsOffsetAndReleases) {
    TestGame game;
    std::vector<float> reported;
    Slider& slider = add_volume_slider(game, reported);
    // The press lands on the middle of the slider, which sets 0.5. Moving 100 of its 400 width
    // adds 0.25 and ends at 0.75.
    Outcome out = game.run("drag ui/volume 100 0");
    EXPECT_EQ(out.status, Status::Passed) << out.failure;
    EXPECT_NEAR(slider.value(), 0.75f, 0.01f);
    ASSERT_GE(reported.size(), 2u) << "the value follows the finger on its way";
    // The first report comes from the press itself, before the finger has moved.
    EXPECT_NEAR(reported.front(), 0.5f, 0.01f);
    EXPECT_EQ(game.world().input().touch_count(), 0) << "no finger is left on the screen";
}

// Takes a value of the slider rather than an offset, and must work out where to put the finger.
TEST(ScenarioRunner, SlideSetsASliderInItsRangeAsADragWould) {
    struct Case {
        const char* script;
        const char* failure;
        float value;
    };
    // The value column is what the slider holds afterwards. In failing rows that is its starting
    // value of 0, because the command is refused before anything is touched.
    const Case cases[] = {
        {"slide ui/volume 0.3", "", 0.3f},
        {"slide ui/volume 1", "", 1.f},
        {"slide ui/volume 1.5",
         "t.scenario:1: slide ui/volume 1.5: 1.5 lies outside the slider's range 0 … 1", 0.f},
        {"slide ui/ok 0.5", "t.scenario:1: slide ui/ok 0.5: ui/ok has no Slider", 0.f},
        {"slide ui/panel/close 0.5",
         "t.scenario:1: slide ui/panel/close 0.5: ui/panel/close is inactive (ui/panel is switched off)",
         0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TestGame game;
        std::vector<float> reported;
        Slider& slider = add_volume_slider(game, reported);
        Outcome out = game.run(c.script);
        EXPECT_EQ(out.failure, c.failure);
        EXPECT_FLOAT_EQ(slider.value(), c.value);
        // Exactly one report on success, with the exact value asked for, so listeners see no steps
        // in between. On failure there must be none.
        EXPECT_EQ(reported, *c.failure ? std::vector<float>{} : std::vector<float>{c.value});
    }
}

TEST(ScenarioRunner, ACoveredSliderIsNotDragged) {
    TestGame game;
    std::vector<float> reported;
    Slider& slider = add_volume_slider(game, reported);
    Scene& scene = *game.world().scenes().active_scene();
    // Made after the slider and larger than it on all sides, so it lies on top over the whole
    // area.
    ui_object(scene, *scene.find("ui"), "veil", {0, -140}, {500, 100}).add_component<Image>();
    Outcome out = game.run("drag ui/volume 100 0");
    EXPECT_EQ(out.failure, "t.scenario:1: drag ui/volume 100 0: covered by ui/veil");
    // Had the press gone through, the slider would have jumped to 0.5 even without a move.
    EXPECT_FLOAT_EQ(slider.value(), 0.f);
}

TEST(ScenarioRunner, ACoveredButtonIsNotClicked) {
    TestGame game;
    EXPECT_EQ(game.run("tap ui/hidden").status, Status::Failed);
    // A tap takes a press frame and a release frame. Two more frames give a press that was wrongly
    // queued the time to become a click.
    game.world().step_frames(2);
    // Not even a zero may be stored: the pref comes into being with the first click.
    EXPECT_FALSE(game.world().prefs().has_key("hidden_taps"));
}

TEST(ScenarioRunner, WaitsLastTheirFramesOrUnscaledSeconds) {
    struct Case {
        const char* script;
        int64_t frames;
    };
    // At 60 frames a second 1.5s is 90 frames, and 0.5s followed by 10f is 30 + 10 = 40, so
    // passing from one command to the next costs no frame. A wait of zero ends without any frame
    // at all. The wait for the door ends on the very frame it opens, not at its timeout of a
    // second.
    const Case cases[] = {
        {"wait 30f", 30},   {"wait 1.5s", 90},    {"wait 2.5s", 150},
        {"wait 0f", 0},     {"wait 0s", 0},       {"wait 0.5s\nwait 10f", 40},
        {"hold w 10f", 10}, {"hold w 0.25s", 15}, {"wait-until door active 1s", Opener::kFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TestGame game;
        Outcome out = game.run(c.script);
        EXPECT_EQ(out.status, Status::Passed) << out.failure;
        EXPECT_EQ(out.frames, c.frames);
    }
}

TEST(ScenarioRunner, WaitsCountUnscaledTime) {
    TestGame game;
    // With the scale at 0 the game's own time stands still, as in a pause. A wait on scaled time
    // would never end.
    game.world().clock().set_time_scale(0.f);
    Outcome out = game.run("wait 0.5s");
    EXPECT_EQ(out.status, Status::Passed) << out.failure;
    EXPECT_EQ(out.frames, 30);
}

TEST(ScenarioRunner, WaitUntilFailsOnlyOnceItsTimeoutHasPassed) {
    struct Case {
        const char* script;
        const char* failure;
        int64_t frames;
    };
    // The door opens on frame 20, so a limit of 20f still succeeds and 19f does not: the condition
    // is checked once more on the last frame before giving up. Without a limit the wait lasts 10s,
    // or 600 frames. A missing object does not fail at once, since it may still appear; the
    // message at the end says what was found instead.
    const Case cases[] = {
        {"wait-until door active 20f", "", Opener::kFrames},
        {"wait-until door active 19f",
         "t.scenario:1: wait-until door active 19f: timed out after 19f waiting for door to be active", 19},
        {"wait-until door active 0.2s",
         "t.scenario:1: wait-until door active 0.2s: timed out after 0.2s waiting for door to be active", 12},
        {"wait-until ui/panel active",
         "t.scenario:1: wait-until ui/panel active: timed out after 10s waiting for ui/panel to be active",
         600},
        {"wait-until ui/nope active 5f",
         "t.scenario:1: wait-until ui/nope active 5f: timed out after 5f waiting for ui/nope to be active",
         5},
        {"wait-until ui/label text \"Score: 8\" 20f", "", Opener::kFrames},
        {"wait-until ui/label text \"Score: 8\" 19f",
         "t.scenario:1: wait-until ui/label text \"Score: 8\" 19f: timed out after 19f waiting for ui/label "
         "to "
         "show \"Score: 8\"; it shows \"Score: 7\"",
         19},
        {"wait-until ui/panel/close text \"x\" 2f",
         "t.scenario:1: wait-until ui/panel/close text \"x\" 2f: timed out after 2f waiting for "
         "ui/panel/close to "
         "show \"x\"; ui/panel/close is inactive (ui/panel is switched off)",
         2},
        {"wait-until ui/ok text \"OK\" 1f",
         "t.scenario:1: wait-until ui/ok text \"OK\" 1f: timed out after 1f waiting for ui/ok to show "
         "\"OK\"; "
         "ui/ok has no Text",
         1},
        {"wait-until ui/nope text \"x\" 1f",
         "t.scenario:1: wait-until ui/nope text \"x\" 1f: timed out after 1f waiting for ui/nope to show "
         "\"x\"; "
         "there is no object ui/nope",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TestGame game;
        Outcome out = game.run(c.script);
        EXPECT_EQ(out.failure, c.failure);
        EXPECT_EQ(out.frames, c.frames);
    }
}

TEST(ScenarioRunner, SendPassesTypedArgumentsToTheHandlers) {
    TestGame game;
    // The argument's form picks its type: 7 is an int, 2.5 and 1e-3 are floats, quoted text is a
    // string, true is a bool, and "ping" has none. The last message has no handler and the script
    // still passes, so sending does not require an answer.
    Outcome out = game.run(
        "send probe set_count 7\n"
        "send probe set_ratio 2.5\n"
        "send probe set_label \"two \\\"quoted\\\" words\"\n"
        "send probe set_flag true\n"
        "send probe ping\n"
        "send probe set_count -3\n"
        "send probe set_ratio 1e-3\n"
        "send probe nobody_answers false\n");
    ASSERT_EQ(out.status, Status::Passed) << out.failure;
    Probe& probe = game.probe();
    // The count and the ratio were each sent twice; the later value must have won.
    EXPECT_EQ(probe.count, -3);
    EXPECT_FLOAT_EQ(probe.ratio, 0.001f);
    EXPECT_EQ(probe.label, "two \"quoted\" words");
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.pings, 1);
    // monostate 0, int 1, float 2, bool 3, string 4
    EXPECT_EQ(probe.arg_kinds, (std::vector<size_t>{1, 2, 4, 3, 0, 1, 2, 3}));
}

TEST(ScenarioRunner, KeysAreHeldAndReleasedOnTheirFrames) {
    TestGame game;
    // The last wait is needed: W is held for the 10 frames of the hold, and its release is seen on
    // the frame after.
    Outcome out = game.run("key space down\nwait 1f\nkey space up\nwait 1f\nhold w 10f\nwait 1f");
    ASSERT_EQ(out.status, Status::Passed) << out.failure;
    Probe& probe = game.probe();
    // A key that stays down counts as one press, however many frames it is held.
    EXPECT_EQ(probe.space_presses, 1);
    EXPECT_EQ(probe.w_frames, 10);
    EXPECT_EQ(probe.w_releases, 1);
    EXPECT_FALSE(game.world().input().key(Key::W));
}

TEST(ScenarioRunner, ExpectLogSeesLinesFromTheRunnersLifeOnly) {
    // Sets a known threshold that drops debug lines. For the script to find the line from "shout",
    // the runner must lower it during its life and put it back afterwards.
    spdlog::default_logger()->set_level(spdlog::level::info);
    std::ostringstream console_text;
    auto console = std::make_shared<spdlog::sinks::ostream_sink_mt>(console_text);
    // Stands in for the program's console, to check that lowering the threshold does not let debug
    // lines appear there.
    spdlog::default_logger()->sinks().push_back(console);
    // Logged before the runner exists, so the script's third line must not find it.
    spdlog::info("said before the script was read");
    {
        TestGame game;
        Outcome out = game.run(
            "send probe shout \"wave 3\"\n"
            "expect-log \"shout: wave 3\"\n"
            "expect-log \"said before the script\"");
        EXPECT_EQ(
            out.failure,
            "t.scenario:3: expect-log \"said before the script\": no log line contains \"said before the "
            "script\"");
    }
    EXPECT_EQ(spdlog::default_logger()->level(), spdlog::level::info)
        << "a finished runner leaves the log threshold as it was";
    auto& sinks = spdlog::default_logger()->sinks();
    // The sink writes to a stream local to this test, while the default logger lives on, so it has
    // to be taken out again.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), console), sinks.end());
    EXPECT_EQ(console_text.str().find("shout"), std::string::npos) << "the console showed a debug line";
    // Trace is the level a new sink starts with; a runner that raised it for the run must have
    // restored it.
    EXPECT_EQ(console->level(), spdlog::level::trace);
}

TEST(ScenarioRunner, ScreenshotsGoThroughTheHost) {
    std::string dir = temp_path("shots").string();
    std::vector<std::string> saved;
    TestGame game;
    // Only notes the path and claims success. It writes nothing, so the directory checked below is
    // not its doing.
    auto save = [&](const std::string& path) {
        saved.push_back(path);
        return true;
    };
    Outcome out = game.run("screenshot " + dir + "/a.png\nwait 1f\nscreenshot " + dir + "/b.png", save);
    EXPECT_EQ(out.status, Status::Passed) << out.failure;
    EXPECT_EQ(saved, (std::vector<std::string>{dir + "/a.png", dir + "/b.png"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir));

    // Here a window exists but reports that nothing was saved. The run after it has no window at
    // all, and both must fail.
    Outcome headless = game.run("screenshot a.png", [](const std::string&) { return false; });
    EXPECT_EQ(headless.failure,
              "t.scenario:1: screenshot a.png: the screenshot a.png was not saved (is there a window?)");
    EXPECT_EQ(game.run("screenshot a.png").status, Status::Failed);
}

TEST(ScenarioRunner, DumpSceneWritesTheLiveScenesAsJson) {
    auto file = temp_path("dump.json");
    // Removes a dump left by an earlier run, which could otherwise pass for the new one.
    std::filesystem::remove(file);
    TestGame game;
    Outcome out = game.run("dump-scene " + file.string());
    ASSERT_EQ(out.status, Status::Passed) << out.failure;

    std::ifstream in(file);
    // Exceptions are turned off, so bad JSON gives a discarded value that the next line can report
    // as a plain test failure.
    auto json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    const auto& scenes = json["scenes"];
    // The persistent scene comes first and the active scene second; objects and components follow
    // in the order they were made.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "DontDestroyOnLoad");
    EXPECT_EQ(scenes[0]["objects"][0]["name"], "keeper");
    EXPECT_EQ(scenes[1]["name"], "t");
    const auto& ui = scenes[1]["objects"][0];
    EXPECT_EQ(ui["name"], "ui");
    EXPECT_EQ(ui["tag"], "Untagged");
    EXPECT_EQ(ui["components"], nlohmann::json::array({"Canvas"}));
    const auto& ok = ui["children"][0];
    EXPECT_EQ(ok["name"], "ok");
    EXPECT_EQ(ok["components"], nlohmann::json::array({"RectTransform", "Image", "Button"}));
    EXPECT_EQ(ok["children"][0]["name"], "icon");
    EXPECT_FALSE(ok.contains("text")) << "only a label says what it reads";
    int labels = 0;
    // Looks the label up by name, and the count afterwards makes sure the check was not skipped
    // because no child matched.
    for (const auto& child : ui["children"]) {
        if (child["name"] != "label") continue;
        EXPECT_EQ(child["text"], "Score: 7");
        ++labels;
    }
    EXPECT_EQ(labels, 1);
    // Child 6 is the panel, after ok, hidden, cover, label, quote and blank.
    const auto& close = ui["children"][6]["children"][0];
    EXPECT_EQ(close["name"], "close");
    // The dump gives the object's own flag and its effective state separately: "close" is switched
    // on itself but lies under a panel that is off.
    EXPECT_EQ(close["active"], true);
    EXPECT_EQ(close["active_in_hierarchy"], false);
    // The type name is written without the enclosing holdout namespace, but the unnamed namespace
    // stays visible.
    EXPECT_EQ(scenes[1]["objects"][1]["components"], nlohmann::json::array({"(anonymous namespace)::Probe"}));
}

TEST(ScenarioRunner, AScriptFromAFileIsNamedInItsFailures) {
    auto file = temp_path("load.scenario");
    {
        // The stream is closed at the end of this block, so the text is in the file before it is
        // read.
        std::ofstream out(file);
        out << "expect-scene t\nexpect-scene menu\n";
    }
    std::string error;
    auto text = read_input_file(file, &error);
    ASSERT_TRUE(text) << error;
    auto commands = scenario::parse(*text, file.string(), &error);
    ASSERT_TRUE(commands) << error;
    ScenarioRunner runner(file.string(), std::move(*commands));
    TestGame game;
    EXPECT_EQ(game.run(runner).failure, file.string() + ":2: expect-scene menu: the active scene is t");
}

// A download that a table answers `frames` frames after the script asks for it.
std::shared_ptr<MemoryWebClient> serve_download(World& world, int frames, WebRequest& request) {
    auto web = std::make_shared<MemoryWebClient>();
    // Registered twice: under its own type, and under the WebClient interface for code that knows
    // only that. Both entries share one object.
    world.set_service(web);
    world.set_service<WebClient>(web);
    web->serve_body("http://127.0.0.1/list", "a,b", frames);
    // Asked for before the script starts, so the download is already under way when the wait
    // begins. The caller holds the request for as long as the test needs it.
    request = web->get("http://127.0.0.1/list", WebBody::Text);
    return web;
}

TEST(ScenarioRunner, WaitUntilIdleEndsWhenTheLastDownloadHasFinished) {
    TestGame game;
    WebRequest request;
    auto web = serve_download(game.world(), 40, request);
    Outcome outcome = game.run("wait-until-idle 5s\n");
    EXPECT_EQ(outcome.status, Status::Passed) << outcome.failure;
    EXPECT_TRUE(request.done());
    // The wait may not end before the answer arrives on frame 40. The upper bound shows that it
    // ends soon after and does not sit out its limit of 5s.
    EXPECT_GE(outcome.frames, 40);
    EXPECT_LT(outcome.frames, 50) << "it ends a few quiet frames after the download";
}

TEST(ScenarioRunner, WaitUntilIdleFailsWhileADownloadHangs) {
    TestGame game;
    WebRequest request;
    // A million frames is over four hours at 60 a second, so the answer cannot arrive within the
    // limit of 0.2s.
    auto web = serve_download(game.world(), 1'000'000, request);
    Outcome outcome = game.run("wait-until-idle 0.2s\n");
    EXPECT_EQ(outcome.failure, "t.scenario:1: wait-until-idle 0.2s: 1 downloads still in flight after 0.2s");
}

TEST(ScenarioRunner, WaitRealLetsRealTimePassAtAFrameRate) {
    TestGame game;
    // The steady clock is not moved by changes to the system time, so the measured span is real.
    const auto began = std::chrono::steady_clock::now();
    Outcome outcome = game.run("wait-real 0.25s\n");
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_EQ(outcome.status, Status::Passed) << outcome.failure;
    // The upper bound on frames is 0.25 * 60 + 3 = 18: 15 at full pace and 3 to spare.
    EXPECT_GE(took, 0.25);
    // Paced at 60 a second, not as fast as the machine can step.
    EXPECT_LE(outcome.frames, 0.25 * 60 + 3);
    // The lower bound is loose, so a slow machine still passes, but it shows that the world keeps
    // stepping during the wait instead of being blocked by one long sleep.
    EXPECT_GE(outcome.frames, 5);
}

}  // namespace
}  // namespace holdout
