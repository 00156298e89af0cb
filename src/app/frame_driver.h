#pragma once
// One frame of the program, in the same order with or without a window: poll the window's
// events, begin the input frame, let the bot or the script act, step the world, draw, end the
// frame. This is the one place where an input frame begins: the window only feeds events, and
// the bot and the script only inject input into the frame begun for them.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "app/scenario_runner.h"
#include "platform/render/sdl_window.h"

namespace holdout {

class AutoplayBot;
class Input;
class ReplayPlayer;
class ReplayRecorder;
class World;

// The window's part of a frame; a headless run has none.
class FrameWindow {
  public:
    virtual ~FrameWindow() = default;
    // Reads the events that came since the last frame, holding their input back.
    virtual PollResult poll_events() = 0;
    // Feeds the held input; with `player_input` false only what is not the player's.
    virtual void feed_input(Input& input, bool player_input) = 0;
    virtual void draw(World& world) = 0;
    // Draws the frame about to be shown and saves it as a PNG; false when that fails.
    virtual bool save_screenshot(World& world, const std::string& path) = 0;
    // Shows the drawn frame and answers what the frame's input asked of the window.
    virtual void end_frame(const Input& input) = 0;
};

struct FrameDriverOptions {
    std::optional<int64_t> frames;  // stop after this many frames
    bool fixed_step = true;         // 1/60 s a frame; otherwise the time measured between frames
};

class FrameDriver {
  public:
    FrameDriver(World& world, FrameWindow* window, FrameDriverOptions options);
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // The bot or the script that plays instead of the player; they start once the first frame
    // has run, so that every scene object has started.
    void drive_with(AutoplayBot& bot) { bot_ = &bot; }
    void drive_with(ScenarioRunner& script) { script_ = &script; }
    // A recording plays instead of the player from the first frame on, as it was recorded.
    void drive_with(ReplayPlayer& replay) { replay_ = &replay; }
    // Hears the window's focus changes and the end of each frame.
    void record_to(ReplayRecorder& recorder) { recorder_ = &recorder; }

    // Runs one frame; false, with nothing stepped, once the run is over.
    bool run_frame();
    // Runs frames until the run is over; the exit code: 1 when the script failed, else 0.
    int run();
    int64_t frames() const { return frames_; }

    // Held while the world steps: whoever saves from another thread takes it first.
    std::mutex& step_lock() { return step_lock_; }

  private:
    bool driven() const { return bot_ || script_ || replay_; }
    bool poll_window();
    void focus_changed(bool gained);
    bool let_driver_act();
    double frame_seconds();
    void hold_to_frame_cap(int frames_per_second);

    World& world_;
    FrameWindow* window_;
    FrameDriverOptions options_;
    AutoplayBot* bot_ = nullptr;
    ScenarioRunner* script_ = nullptr;
    ReplayPlayer* replay_ = nullptr;
    ReplayRecorder* recorder_ = nullptr;
    ScenarioHost host_;
    int64_t frames_ = 0;
    std::chrono::steady_clock::time_point last_frame_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_shown_ = std::chrono::steady_clock::now();
    std::mutex step_lock_;
};

}  // namespace holdout
