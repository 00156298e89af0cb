#pragma once
// A small scene for the combat feedback on the HUD: a world on an in-memory store, an empty
// scene with one canvas, a recorder of the sounds played, and a player with weapons for the
// widgets that read him.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/run_state.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_rig.h"

namespace holdout::test {

// The names of the clips played, in order.
class ClipRecorder final : public AudioBackend {
  public:
    explicit ClipRecorder(std::vector<std::string>& out) : played_(&out) {}
    int play(const AudioClip& clip, float, bool) override {
        played_->push_back(clip.name);
        return static_cast<int>(played_->size());
    }
    void stop(int) override {}
    void set_volume(int, float) override {}

  private:
    std::vector<std::string>* played_;
};

class FeedbackTest : public ::testing::Test {
  protected:
    static constexpr double kStep = 1.0 / 60.0;

    FeedbackTest() { make_world(); }
    ~FeedbackTest() override {
        world_.reset();
        reset_run_state();
    }

    // A fresh world: each case of a table starts from here.
    void make_world() {
        world_.reset();
        reset_run_state();
        played.clear();
        world_ = std::make_unique<World>(PrefsStore::open_in_memory());
        world_->set_audio_backend(std::make_unique<ClipRecorder>(played));
        world_->scenes().register_scene("feedback", [](Scene&) {});
        EXPECT_TRUE(world_->scenes().load("feedback"));
        canvas_ = &scene().create_object("hud");
        canvas_->add_component<Canvas>();
    }

    World& world() { return *world_; }
    Scene& scene() { return *world_->scenes().active_scene(); }
    SceneObject& canvas() { return *canvas_; }

    SceneObject& ui_node(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = scene().create_object(name, parent ? parent : canvas_);
        o.add_component<RectTransform>().place({0.5f, 0.5f}, {}, {20.f, 20.f});
        return o;
    }
    Image& ui_image(const std::string& name, SceneObject* parent = nullptr) {
        return ui_node(name, parent).add_component<Image>();
    }

    // The player as the level builds him, at `at`, owning every weapon given.
    PlayerController& spawn_player(std::vector<WeaponStats> weapons, Vec3 at = {}) {
        SceneObject& root = world_->instantiate(
            [weapons](Scene& s) -> SceneObject& {
                SceneObject& p = build_player(s, weapons);
                for (auto& w : p.get_component<WeaponManager>()->weapons) w->owned = true;
                return p;
            },
            at);
        return *root.get_component<PlayerController>();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world_->step(kStep);
            world_->input().begin_frame();
        }
    }
    void step_seconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::vector<std::string> played;
    std::unique_ptr<World> world_;
    SceneObject* canvas_ = nullptr;
};

}  // namespace holdout::test
