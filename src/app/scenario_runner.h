#pragma once
// Runs a parsed scenario script against the game, checking what a player would see. PATHs are
// looked up in the active scene and then in the persistent one. The input it injects goes into
// the frame that the frame driver has begun.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario_parser.h"
#include "platform/engine/math.h"

namespace holdout {

class SceneObject;
class World;

struct ScenarioHost {
    World& world;
    // Saves the frame about to be shown as a PNG; false when there is no window.
    std::function<bool(const std::string& path)> screenshot;
};

class ScenarioRunner {
  public:
    // `file_name` names the script in failures.
    ScenarioRunner(std::string file_name, std::vector<scenario::Command> commands);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    enum class Status { Running, Passed, Failed };
    // Called once before every frame step, in an input frame already begun: runs commands until
    // one needs frames to pass.
    Status before_frame(ScenarioHost& host);
    // After Failed: "FILE:LINE: <the line's text>: <why>".
    const std::string& failure() const;
    Status status() const { return status_; }

    // The lines that act on the game other than through its input (slide, set-pref, send); a
    // replay applies them again at the same frame.
    static bool acts_directly(scenario::Op op);
    // Applies one such line; false with `why` set when it cannot.
    static bool apply_direct_action(const scenario::Command& command, World& world, std::string& why);
    // Hears the source line of each such action, once applied.
    void on_direct_action(std::function<void(const std::string& line)> listener) {
        on_direct_action_ = std::move(listener);
    }

  private:
    using Command = scenario::Command;
    class LogWatch;
    enum class Step { Done, NextFrame, Failed };
    // Where the running command stands; reset for each command.
    struct Progress {
        bool started = false;
        int64_t start_frame = 0;
        double start_time = 0.0;
        int phase = 0;
        std::chrono::steady_clock::time_point real_start;
        std::chrono::steady_clock::time_point last_frame;  // real time of the last paced frame
        int idle_frames = 0;                               // frames in a row without a web request in flight
        Vec2 touch_at;
        Vec2 drag_from;  // canvas space
    };

    Step run(const Command& command, ScenarioHost& host, std::string& why);
    Step tap(const Command& command, World& world, std::string& why);
    Step drag(const Command& command, World& world, std::string& why);
    // Where a finger lands on PATH: its middle, when nothing covers it. Nullopt with `why` set.
    std::optional<Vec2> press_point(const Command& command, World& world, std::string& why) const;
    Step wait_until(const Command& command, World& world, std::string& why);
    Step wait_until_text(const Command& command, SceneObject* object, World& world, std::string& why);
    Step hold(const Command& command, World& world);
    bool act_directly(const Command& command, World& world, std::string& why);
    Step wait_real(const Command& command);
    Step wait_until_idle(const Command& command, World& world, std::string& why);
    // Seconds of real time since the command began.
    double real_seconds() const;
    // Keeps frames at most 60 a second while a command waits on the real clock.
    void pace_frame();
    bool waited_for(const Command& command, World& world) const;
    static Step failed(std::string& why, std::string reason);

    std::string file_name_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    Progress progress_;
    Status status_ = Status::Running;
    std::string failure_;
    std::unique_ptr<LogWatch> log_;
    std::function<void(const std::string& line)> on_direct_action_;
};

}  // namespace holdout
