#pragma once
// A fresh headless World per test, with helpers to build scenes, step frames and record
// the lifecycle hooks that components receive.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/prefs_store.h"
#include "platform/engine/run_state.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace holdout::test {

inline constexpr double kFrame = 1.0 / 60.0;

// Frames of the fixed 1/60 s step in `seconds`.
inline int frames_in(double seconds) {
    return static_cast<int>(std::lround(seconds * 60.0));
}

// Every hook call of every Probe, in order, as "label.hook".
class CallLog {
  public:
    void add(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& entries() const { return entries_; }
    // The calls recorded since the last take().
    std::vector<std::string> take() { return std::exchange(entries_, {}); }
    void clear() { entries_.clear(); }
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries_) n += e == entry;
        return n;
    }
    // The position of the first `entry`, or -1.
    int index_of(const std::string& entry) const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i] == entry) return static_cast<int>(i);
        return -1;
    }

  private:
    std::vector<std::string> entries_;
};

enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy };
inline constexpr std::array kHookNames{"awake",       "on_enable",  "start",     "update",
                                       "late_update", "on_disable", "on_destroy"};

// Records each hook it receives; an action can be attached to any hook, to play a game
// component that changes the scene from inside the frame.
class Probe : public Component {
  public:
    Probe(CallLog& log, std::string label) : log_(&log), label_(std::move(label)) {}

    const std::string& label() const { return label_; }
    void when(Hook hook, std::function<void(Probe&)> action) { actions_[index(hook)] = std::move(action); }
    int calls(Hook hook) const { return counts_[index(hook)]; }

    void awake() override { record(Hook::Awake); }
    void on_enable() override { record(Hook::OnEnable); }
    void start() override { record(Hook::Start); }
    void update() override { record(Hook::Update); }
    void late_update() override { record(Hook::LateUpdate); }
    void on_disable() override { record(Hook::OnDisable); }
    void on_destroy() override { record(Hook::OnDestroy); }

  private:
    static size_t index(Hook hook) { return static_cast<size_t>(hook); }
    void record(Hook hook) {
        ++counts_[index(hook)];
        log_->add(label_ + "." + kHookNames[index(hook)]);
        // A copy: the action may replace itself.
        if (auto action = actions_[index(hook)]) action(*this);
    }

    CallLog* log_;
    std::string label_;
    std::array<std::function<void(Probe&)>, kHookNames.size()> actions_;
    std::array<int, kHookNames.size()> counts_{};
};

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : world_(std::make_unique<World>(PrefsStore::open_in_memory())) { reset_run_state(); }
    ~EngineTest() override {
        world_.reset();
        reset_run_state();
    }

    World& world() { return *world_; }
    SceneManager& scenes() { return world_->scenes(); }
    Scene& active_scene() { return *world_->scenes().active_scene(); }

    // Registers `name` with `build` and makes it the active scene at once.
    Scene& load_scene(const std::string& name, std::function<void(Scene&)> build) {
        scenes().register_scene(name, std::move(build));
        EXPECT_TRUE(scenes().load(name));
        return active_scene();
    }
    // An empty active scene, for tests that build objects themselves.
    Scene& empty_scene(const std::string& name = "test") {
        return load_scene(name, [](Scene&) {});
    }

    // A live object in the active scene with Probes labelled `labels`.
    SceneObject& probed(const std::string& name, std::initializer_list<std::string> labels,
                        SceneObject* parent = nullptr) {
        SceneObject& o = active_scene().create_object(name, parent);
        for (const auto& label : labels) o.add_component<Probe>(log, label);
        if (!o.is_alive()) o.bring_to_life();
        return o;
    }

    // Frames as the program runs them: the step, then the input of the next frame.
    void step(int frames = 1, double seconds_each = kFrame) {
        for (int i = 0; i < frames; ++i) {
            world_->step(seconds_each);
            world_->input().begin_frame();
        }
    }
    void step_seconds(double seconds) { step(frames_in(seconds)); }

    CallLog log;
    std::unique_ptr<World> world_;
};

}  // namespace holdout::test
