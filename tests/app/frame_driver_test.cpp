/*
 * Runs the frame driver against a real world and a fake window, and checks the order of what
 * happens in a frame. Window and recorder write into one shared log, so calls to the window and
 * steps of the game appear in a single sequence. A frame with a window logs poll, feed, step, draw
 * and end. Other tests cover what ends a run, and scripts that take over from the player.
 */
#include "app/frame_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenario_parser.h"
#include "app/scenario_runner.h"
#include "platform/engine/world.h"

namespace holdout {
namespace {

using Log = std::vector<std::string>;

// Writes what the game sees of each frame into the shared log.
class Recorder final : public Component {
  public:
    // Set by TestGame when the scene is built; it must be there before the first update.
    Log* log = nullptr;
    void update() override {
        const Input& input = world().input();
        std::string line = "step";
        // key_down tells of a press made in this frame, while key tells that the key is down, in
        // however many frames.
        if (input.key_down(Key::Space)) line += " space pressed";
        if (input.key(Key::W)) line += " w held";
        log->push_back(line);
    }
    void on_application_pause(bool paused) override { log->push_back(paused ? "paused" : "resumed"); }
};

// A window whose events are given per frame; it logs every call the driver makes.
class FakeWindow final : public FrameWindow {
  public:
    explicit FakeWindow(Log& log) : log_(log) {}

    std::vector<PollResult> polls;  // one a frame; past the end, nothing happens
    bool press_space = false;       // the player presses Space in every frame

    PollResult poll_events() override {
        log_.push_back("poll");
        // Past the end of the list a default PollResult stands for a frame without events.
        return polled_ < polls.size() ? polls[polled_++] : PollResult{};
    }
    // The driver calls this in scripted runs too, with player_input false; leaving the player's
    // keys out is then up to the window.
    void feed_input(Input& input, bool player_input) override {
        log_.push_back(player_input ? "feed" : "feed without the player");
        if (press_space && player_input) {
            // Press and release arrive within one frame, and the game must still see the press.
            input.key_event(Key::Space, true);
            input.key_event(Key::Space, false);
        }
    }
    void draw(World&) override { log_.push_back("draw"); }
    bool save_screenshot(World&, const std::string&) override { return true; }
    void end_frame(const Input&) override { log_.push_back("end"); }

  private:
    Log& log_;
    size_t polled_ = 0;
};

// A world with one scene, "t", whose recorder logs each step.
struct TestGame {
    // The scene callback captures this, so a TestGame has to stay where it was built.
    TestGame() : world(PrefsStore::open_in_memory()) {
        world.scenes().register_scene("t", [this](Scene& scene) {
            scene.create_object("recorder").add_component<Recorder>().log = &log;
        });
        world.scenes().load("t");
    }

    // Declared before the world and so destroyed after it, because the recorder in the world
    // points to it.
    Log log;
    World world;
};

FrameDriverOptions limit(int64_t frames) {
    FrameDriverOptions options;
    options.frames = frames;
    return options;
}

// A script that does not parse is recorded as a failure and gives a runner without commands, so
// the test can go on.
ScenarioRunner script(std::string_view text) {
    std::string error;
    auto commands = scenario::parse(text, "t.scenario", &error);
    EXPECT_TRUE(commands) << error;
    return ScenarioRunner("t.scenario", commands ? std::move(*commands) : std::vector<scenario::Command>{});
}

TEST(FrameDriver, AFrameFeedsTheWindowsInputBeforeTheStepAndDrawsAfterIt) {
    TestGame game;
    FakeWindow window(game.log);
    FrameDriver driver(game.world, &window, limit(2));
    EXPECT_EQ(driver.run(), 0);
    EXPECT_EQ(game.log, (Log{"poll", "feed", "step", "draw", "end", "poll", "feed", "step", "draw", "end"}));
}

TEST(FrameDriver, APressFromTheWindowIsSeenInItsFrameOnly) {
    TestGame game;
    FakeWindow window(game.log);
    window.press_space = true;
    FrameDriver driver(game.world, &window, limit(2));
    driver.run();
    // A frame makes five entries, with the step third: index 2 is the first frame's step and 2 + 5
    // = 7 the second's.
    EXPECT_EQ(game.log[2], "step space pressed");
    EXPECT_EQ(game.log[7], "step space pressed") << "each frame's press is its own";

    game.log.clear();
    window.press_space = false;
    // A second driver on the same world: the input belongs to the world, so a press left over from
    // the earlier run would show up here.
    FrameDriver(game.world, &window, limit(1)).run();
    EXPECT_EQ(game.log[2], "step") << "a new frame forgets the last frame's press";
}

TEST(FrameDriver, AScriptedRunTakesNoInputFromThePlayer) {
    TestGame game;
    FakeWindow window(game.log);
    window.press_space = true;
    ScenarioRunner runner = script("key w down\nwait 2f");
    // Default options, without a frame limit set here; the end of the script ends the run. It is
    // noticed after the fourth poll and feed, so the log stops there without a step.
    FrameDriver driver(game.world, &window, {});
    driver.drive_with(runner);
    EXPECT_EQ(driver.run(), 0);
    // The first frame runs before the script starts; the script then holds W for two frames.
    EXPECT_EQ(game.log,
              (Log{"poll", "feed without the player", "step", "draw", "end", "poll",
                   "feed without the player", "step w held", "draw", "end", "poll", "feed without the player",
                   "step w held", "draw", "end", "poll", "feed without the player"}));
}

TEST(FrameDriver, TheRunEndsWithoutAStepWhenItIsOver) {
    struct Case {
        const char* name;
        std::vector<PollResult> polls;
        bool quit_requested;
        int64_t frames;  // the driver's limit
        int64_t stepped;
    };
    PollResult quit;
    quit.quit = true;
    // A limit of 10 is out of reach in the last two cases, so the other cause must end the run.
    // The quit in the second poll leaves one finished frame; a quit asked for before the run
    // leaves none.
    const Case cases[] = {
        {"the frame limit", {}, false, 3, 3},
        {"the window closes", {{}, quit}, false, 10, 1},
        {"the game asks to quit", {}, true, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game;
        FakeWindow window(game.log);
        window.polls = c.polls;
        if (c.quit_requested) game.world.request_quit();
        FrameDriver driver(game.world, &window, limit(c.frames));
        driver.run();
        EXPECT_EQ(driver.frames(), c.stepped);
        // The world's own clock has to agree, so no step goes uncounted by the driver.
        EXPECT_EQ(game.world.clock().frame_count(), c.stepped);
    }
}

// Losing the focus does not skip the frame: the game is told of the pause and is then still fed,
// stepped and drawn.
TEST(FrameDriver, FocusPausesAndResumesTheGameBeforeTheFrameSteps) {
    TestGame game;
    FakeWindow window(game.log);
    PollResult lost, gained;
    lost.focus_lost = true;
    gained.focus_gained = true;
    window.polls = {lost, gained};
    FrameDriver(game.world, &window, limit(2)).run();
    EXPECT_EQ(game.log, (Log{"poll", "paused", "feed", "step", "draw", "end", "poll", "resumed", "feed",
                             "step", "draw", "end"}));
}

TEST(FrameDriver, TheScriptStartsAfterTheFirstFrameAndGivesTheExitCode) {
    struct Case {
        const char* script;
        int exit_code;
        int64_t frames;
    };
    // One frame runs before the script, so waiting 3 frames makes 4. A failed expectation gives
    // exit code 1 and ends the run there, after 1 + 1 = 2 frames.
    const Case cases[] = {
        {"wait 3f", 0, 4},
        {"wait 1f\nexpect-scene menu", 1, 2},
        {"expect-scene t", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TestGame game;
        ScenarioRunner runner = script(c.script);
        // A null window is allowed: the driver then steps the world with nothing to poll or draw.
        FrameDriver driver(game.world, nullptr, {});
        driver.drive_with(runner);
        EXPECT_EQ(driver.run(), c.exit_code);
        EXPECT_EQ(driver.frames(), c.frames);
    }
}

// 30 frames of 1/60 second make 0.5 seconds, however long the test really takes.
TEST(FrameDriver, AFixedStepAdvancesASixtiethOfASecondAFrame) {
    TestGame game;
    FrameDriver driver(game.world, nullptr, limit(30));
    driver.run();
    EXPECT_NEAR(game.world.clock().unscaled_time(), 0.5, 1e-9);
}

}  // namespace
}  // namespace holdout
