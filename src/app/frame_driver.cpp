#include "app/frame_driver.h"

#include <algorithm>
#include <thread>

#include "app/autoplay.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "platform/engine/world.h"
#include "progress/control_settings.h"

namespace holdout {

namespace {

constexpr double kFixedStep = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // a stall never advances the game by more than this

}  // namespace

FrameDriver::FrameDriver(World& world, FrameWindow* window, FrameDriverOptions options)
    : world_(world), window_(window), options_(options), host_{world, [this](const std::string& path) {
                                                                   return window_ && window_->save_screenshot(
                                                                                         world_, path);
                                                               }} {}

bool FrameDriver::run_frame() {
    if (world_.quit_requested() || (options_.frames && frames_ >= *options_.frames)) return false;
    if (!poll_window()) return false;
    if (replay_) replay_->before_input(world_);
    world_.input().begin_frame();
    const ControlSettings settings = ControlSettings::load(world_.prefs());
    world_.input().set_interface_scale(settings.ui_scale);
    // A bot or a script is the only player of its run, which keeps the run repeatable.
    if (window_) window_->feed_input(world_.input(), !driven());
    if (replay_) replay_->feed_input(world_);
    if (!let_driver_act()) return false;
    double seconds = frame_seconds();
    {
        std::lock_guard lock(step_lock_);
        world_.step(seconds);
    }
    if (recorder_) recorder_->end_frame();
    if (window_) {
        window_->draw(world_);
        window_->end_frame(world_.input());
        hold_to_frame_cap(settings.fps_cap);
    }
    ++frames_;
    return true;
}

int FrameDriver::run() {
    while (run_frame()) {
    }
    return script_ && script_->status() == ScenarioRunner::Status::Failed ? 1 : 0;
}

// False when the window was closed.
bool FrameDriver::poll_window() {
    if (!window_) return true;
    PollResult events = window_->poll_events();
    if (events.quit) return false;
    if (events.focus_lost) focus_changed(false);
    if (events.focus_gained) focus_changed(true);
    return true;
}

void FrameDriver::focus_changed(bool gained) {
    if (recorder_) recorder_->focus_changed(gained);
    world_.application_pause(!gained);
}

// False once the bot has played its missions or the script has ended.
bool FrameDriver::let_driver_act() {
    if (world_.clock().frame_count() == 0) return true;
    if (bot_ && !bot_->before_frame(world_)) return false;
    if (script_) return script_->before_frame(host_) == ScenarioRunner::Status::Running;
    return true;
}

// A window that measures its time shows a frame no sooner than the cap allows; the wait comes
// after the frame is shown, so the input of the next frame is as fresh as it can be. Runs at a
// fixed step keep their pace, which the tests and scenarios rely on.
void FrameDriver::hold_to_frame_cap(int frames_per_second) {
    if (options_.fixed_step || frames_per_second <= 0) return;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / frames_per_second));
    const auto due = last_shown_ + period;
    if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
    last_shown_ = std::max(due, std::chrono::steady_clock::now());
}

double FrameDriver::frame_seconds() {
    if (options_.fixed_step) return kFixedStep;
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - last_frame_).count();
    last_frame_ = now;
    return std::min(seconds, kLongestFrame);
}

}  // namespace holdout
