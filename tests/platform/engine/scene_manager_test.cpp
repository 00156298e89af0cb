// Scene loading: immediate and background loads, activation held back, the persistent scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_fixture.h"
#include "platform/engine/log.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Drives the engine's scene manager frame by frame and checks which scene is active, what is
// logged and what survives. The fixture registers two builders, each making one root whose Probe
// writes its hooks to the shared log, and starts with "menu" loaded. Registration has to come
// before loading, since a scene is looked up by name. A direct load takes effect without waiting
// for a build over several frames, while a background load hands back a SceneLoad that climbs to
// 0.9 and then activates in a later frame, if allowed to.
class SceneManagerTest : public EngineTest {
  protected:
    void SetUp() override {
        scenes().register_scene("menu", [this](Scene& scene) {
            scene.create_object("menu_root").add_component<Probe>(log, "menu");
        });
        scenes().register_scene("level", [this](Scene& scene) {
            scene.create_object("level_root").add_component<Probe>(log, "level");
        });
        ASSERT_TRUE(scenes().load("menu"));
    }
};

// Reads the load's progress every frame, as a loading screen does.
class ProgressWatcher : public Component {
  public:
    // Null until a test hands over a load; update records nothing in those frames, so the list
    // begins with the first frame of the load.
    std::shared_ptr<SceneLoad> load;
    std::vector<float> seen;
    void update() override {
        if (load) seen.push_back(load->progress());
    }
};

TEST_F(SceneManagerTest, BackgroundLoadReportsExactStepsUpToNineTenthsWhileHeldBack) {
    SceneObject& watcher_object = scenes().persistent_scene().create_object("watcher");
    auto& watcher = watcher_object.add_component<ProgressWatcher>();
    // This frame runs while the watcher has no load yet, so it adds no reading to the nine
    // expected below.
    step();
    watcher.load = scenes().load_async("level");
    ASSERT_NE(watcher.load, nullptr);
    // Held back before the first frame of the load, so that activation cannot replace the scene
    // while the progress is being read.
    watcher.load->set_allow_scene_activation(false);
    EXPECT_EQ(watcher.load->progress(), 0.f);

    step(9);
    // The default of six load frames gives steps of 0.9 / 6 = 0.15. The first reading is 0 because
    // the watcher's update runs before the load advances in that frame, and the value then rests
    // at 0.9. The match is exact, so progress built up by adding rounded steps could fail here.
    EXPECT_THAT(watcher.seen, ElementsAreArray({0.f, 0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f, 0.9f, 0.9f}));
    // Game code waits for this very value to hide its banner.
    EXPECT_NE(std::find(watcher.seen.begin(), watcher.seen.end(), 0.75f), watcher.seen.end());
    EXPECT_FALSE(watcher.load->is_done());
}

TEST_F(SceneManagerTest, HeldBackLoadKeepsTheActiveSceneUntilActivationIsAllowed) {
    auto load = scenes().load_async("level");
    load->set_allow_scene_activation(false);
    // Far more frames than the build needs, so only the missing permission can be keeping the load
    // back.
    step(120);
    EXPECT_EQ(active_scene().name(), "menu");
    EXPECT_NE(active_scene().find("menu_root"), nullptr);
    EXPECT_EQ(log.count("level.awake"), 0) << "the new scene is built but not live";

    load->set_allow_scene_activation(true);
    // The build is already complete, so a single frame is enough to swap the scenes and take
    // progress from 0.9 to 1.
    step();
    EXPECT_TRUE(load->is_done());
    EXPECT_EQ(load->progress(), 1.f);
    EXPECT_EQ(active_scene().name(), "level");
    EXPECT_EQ(log.count("menu.on_destroy"), 1);
    EXPECT_EQ(log.count("level.awake"), 1);
}

TEST_F(SceneManagerTest, BackgroundLoadAllowedFromTheStartActivatesAfterItsFrames) {
    auto load = scenes().load_async("level");
    // Six frames bring progress to 0.9, and activation takes a seventh of its own, even for a load
    // that was allowed from the start.
    step(6);
    EXPECT_FALSE(load->is_done());
    EXPECT_EQ(load->progress(), 0.9f);
    step();
    EXPECT_TRUE(load->is_done());
    EXPECT_EQ(active_scene().name(), "level");
}

TEST_F(SceneManagerTest, ObjectsKeptWithDontDestroyOnLoadSurviveLoads) {
    SceneObject& keeper = *active_scene().find("menu_root");
    // Moves the root into the persistent scene, which the load below does not replace. The
    // "dropped" object stays behind in the menu scene to show the difference.
    keeper.dont_destroy_on_load();
    ObjectRef kept(keeper);
    ObjectRef dropped(probed("dropped", {"dropped"}));

    ASSERT_TRUE(scenes().load("level"));
    step();
    EXPECT_TRUE(kept.exists());
    EXPECT_FALSE(dropped.exists());
    EXPECT_EQ(&kept->scene(), &scenes().persistent_scene());
    EXPECT_TRUE(kept->active_in_hierarchy());
    EXPECT_EQ(log.count("menu.on_destroy"), 0);
    // One frame has run since the fixture loaded the menu, so one update shows that the kept
    // object goes on running and is not updated twice after its move.
    EXPECT_EQ(log.count("menu.update"), 1);
}

// The first root leaves the scene's list of roots while that list is being woken. A walk by plain
// index would then find "b" where "a" had been and pass over "a", so each root is checked for
// exactly one awake and, a frame later, exactly one start.
TEST_F(SceneManagerTest, RootThatMovesItselfToThePersistentSceneInAwakeDoesNotSkipTheOthers) {
    scenes().register_scene("boot", [this](Scene& scene) {
        scene.create_object("music").add_component<Probe>(log, "music").when(Hook::Awake, [](Probe& p) {
            p.object().dont_destroy_on_load();
        });
        for (const char* name : {"a", "b", "c"}) scene.create_object(name).add_component<Probe>(log, name);
    });
    ASSERT_TRUE(scenes().load("boot"));
    for (const char* name : {"music", "a", "b", "c"})
        EXPECT_EQ(log.count(std::string(name) + ".awake"), 1) << name;
    step();
    for (const char* name : {"music", "a", "b", "c"})
        EXPECT_EQ(log.count(std::string(name) + ".start"), 1) << name;
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndNotLoaded) {
    LogCapture logs;
    EXPECT_FALSE(scenes().load("nowhere"));
    EXPECT_EQ(scenes().load_async("nowhere"), nullptr);
    // One message for each of the two ways to load, both naming the scene that was asked for.
    EXPECT_EQ(logs.count("nowhere"), 2);
    EXPECT_THAT(logs.lines().front(), HasSubstr("not registered"));
    EXPECT_EQ(active_scene().name(), "menu");
}

TEST_F(SceneManagerTest, LoadingFromAnUpdateReplacesTheSceneWithoutPullingItFromUnderTheCaller) {
    // A component that loads the next scene, then goes on with its own work.
    struct Loader : Component {
        int frames_after_load = 0;
        void update() override {
            // The load is requested from inside the old scene's own update. The lines after it
            // still use this component, its object and its scene, so these have to stay alive
            // until the update returns.
            world().scenes().load("level");
            ++frames_after_load;
            object().set_name(object().name() + "!");
            (void)object().scene().name();
        }
    };
    SceneObject& o = active_scene().create_object("loader");
    o.add_component<Loader>();
    o.bring_to_life();
    step();
    EXPECT_EQ(active_scene().name(), "level");
    EXPECT_EQ(log.count("menu.on_destroy"), 1);
    step();
    // Two frames have run but the level has updated once: it came in during the first and is
    // updated from the second on.
    EXPECT_EQ(log.count("level.update"), 1);
}

// What a frame draws is the state at its end: a scene that came in during the frame has run its
// starts by then (a menu whose start opens another panel never shows its front one), and it is
// updated from the next frame on. Components the new scene's starts switch on start too.
TEST_F(SceneManagerTest, SceneThatComesInDuringAFrameHasStartedWhenTheFrameEnds) {
    scenes().register_scene("menu_on_levels", [this](Scene& scene) {
        SceneObject& front = scene.create_object("front");
        SceneObject& levels = scene.create_object("levels");
        levels.add_component<Probe>(log, "levels");
        levels.set_active(false);
        // Starting "front" switches it off and switches "levels" on, so the start of "levels"
        // becomes due while the new scene's starts are already running.
        front.add_component<Probe>(log, "front").when(Hook::Start, [&levels](Probe& p) {
            p.object().set_active(false);
            levels.set_active(true);
        });
    });
    struct Case {
        const char* how;
        std::function<void()> load;
    };
    struct LoaderOnUpdate : Component {
        void update() override { world().scenes().load("menu_on_levels"); }
    };
    const Case cases[] = {
        {"from an update",
         [this] {
             SceneObject& o = active_scene().create_object("loader");
             o.add_component<LoaderOnUpdate>();
             o.bring_to_life();
         }},
        {"in the background",
         [this] {
             // Shortens the build for this case. The setting stays in force afterwards, which does
             // not matter as this is the last case.
             scenes().set_load_frames(1);
             scenes().load_async("menu_on_levels");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(scenes().load("menu"));
        step();
        // Drops what the menu wrote while it was loaded again, leaving the log to the load under
        // test.
        log.clear();
        c.load();
        // Stops in the very frame in which the scene becomes active, however many frames that way
        // of loading takes; the limit of ten keeps a failed load from looping for ever.
        for (int frame = 0; frame < 10 && active_scene().name() != "menu_on_levels"; ++frame) step();
        ASSERT_EQ(active_scene().name(), "menu_on_levels");
        // A superset is asked for because the same frame may also log the old menu's end.
        EXPECT_THAT(log.take(), ::testing::IsSupersetOf({"front.start", "levels.start"}));
        EXPECT_FALSE(active_scene().find("front")->active_self());
        step();
        // "front" was switched off by its own start, so the next frame belongs to "levels" alone.
        EXPECT_THAT(log.take(), ElementsAre("levels.update", "levels.late_update"));
    }
}

TEST_F(SceneManagerTest, LoadFramesSetTheProgressSteps) {
    // With three frames each step is 0.9 / 3 = 0.3; the fourth reading stays at 0.9 because
    // activation is held back.
    scenes().set_load_frames(3);
    auto load = scenes().load_async("level");
    load->set_allow_scene_activation(false);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        step();
        seen.push_back(load->progress());
    }
    EXPECT_THAT(seen, ElementsAre(0.3f, 0.6f, 0.9f, 0.9f));
}

// The second load is allowed and has had time to finish, yet it waits behind the first. Once the
// first is released they activate one per frame, so the level is active for a frame before the
// menu replaces it.
TEST_F(SceneManagerTest, LoadsActivateInTheOrderTheyStarted) {
    auto first = scenes().load_async("level");
    first->set_allow_scene_activation(false);
    auto second = scenes().load_async("menu");
    step(20);
    EXPECT_FALSE(second->is_done()) << "a later load waits behind one held back";
    first->set_allow_scene_activation(true);
    step();
    EXPECT_EQ(active_scene().name(), "level");
    step();
    EXPECT_TRUE(second->is_done());
    EXPECT_EQ(active_scene().name(), "menu");
}

}  // namespace
}  // namespace holdout::test
