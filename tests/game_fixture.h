#pragma once
// A headless run of the real game scenes, one per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/run_state.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"
#include "platform/services/ad_sdk.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"

namespace holdout::test {

// The game as shipped: data/game.json read and checked. A file that does not load fails the test
// and leaves the defaults.
inline GameConfig shipped_game_config() {
    std::string error;
    auto loaded =
        load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? *loaded : default_game_config();
}

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_run_state(); }
    void TearDown() override {
        world_.reset();
        reset_run_state();
    }

    // A world with the game's scenes, on a store that may already hold keys.
    World& make_world(GameConfig config = default_game_config(), bool development_build = false,
                      std::unique_ptr<PrefsStore> prefs = nullptr) {
        WorldOptions options;
        options.development_build = development_build;
        options.data_dir = HOLDOUT_TEST_DATA;
        world_ = std::make_unique<World>(std::move(prefs), options);
        world_->set_service(std::make_shared<AdSdk>());
        register_game_scenes(*world_, config);
        return *world_;
    }
    World& world() { return *world_; }
    PrefsStore& prefs() { return world_->prefs(); }

    void load(const std::string& scene) { ASSERT_TRUE(world_->scenes().load(scene)); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world_->step(1.0 / 60.0);
            world_->input().begin_frame();
        }
    }
    void step_seconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::string active_scene() const {
        Scene* s = world_->scenes().active_scene();
        return s ? s->name() : "";
    }

    // An object by its path in the active scene, then in the persistent one.
    SceneObject* find(const std::string& path) const {
        if (Scene* s = world_->scenes().active_scene())
            if (SceneObject* o = s->find(path)) return o;
        return world_->scenes().persistent_scene().find(path);
    }
    bool active(const std::string& path) const {
        SceneObject* o = find(path);
        return o && o->active_in_hierarchy();
    }
    std::string text(const std::string& path) const {
        SceneObject* o = find(path);
        Text* t = o ? o->get_component<Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    // Presses and releases a finger on the middle of an object, as a player would.
    void tap(const std::string& path) {
        SceneObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        auto rect = ui_rect(*o);
        ASSERT_TRUE(rect.has_value()) << path;
        Vec2 at = canvas_to_screen(*world_, rect->center());
        world_->input().touch_down(7, at);
        step();
        world_->input().touch_up(7, at);
        step();
    }

    std::unique_ptr<World> world_;
};

}  // namespace holdout::test
