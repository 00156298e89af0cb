#pragma once
// Drives the game from a script, one command a line, checking what a player would see:
//
//   tap PATH                      press and release a finger on the middle of an interface object
//   wait 1.5s | wait 30f          let unscaled seconds or frames pass
//   wait-until PATH active [10s]  wait (at most the timeout) for an object to become active
//   expect-active PATH, expect-inactive PATH, expect-text PATH "text", expect-scene NAME
//   expect-pref KEY VALUE, expect-no-pref KEY, set-pref KEY int|float|string VALUE
//   send PATH MESSAGE [ARG]       ARG: "text", true, false, an integer or a decimal
//   screenshot FILE, dump-scene FILE, expect-log "text"
//   expect-no-overlap PATH PATH...   no two of the objects' rectangles on screen intersect
//   expect-gap PIXELS PATH PATH...   … and each two are at least PIXELS (reference) apart
//   expect-on-screen PATH...         each object lies wholly on the screen
//   key KEY down|up, hold KEY DURATION
//                                 KEY: w a s d q e r f h c z x space escape enter tab leftshift
//                                 left right up down num1 … num5
//
// Blank lines and lines starting with '#' are skipped. PATH is a name path from a scene root,
// looked up in the active scene and then in the persistent one; a name with spaces is quoted
// ("Main Camera"). FILE paths are relative to the current directory. The whole script is parsed
// before anything runs, so a typo on the last line costs no run.
//
// Input: World::step() does not start an input frame, and in a headless run nobody else does,
// so before_frame() calls Input::begin_frame() itself before it injects anything. A window
// backend that starts the frame while polling events must poll before calling before_frame();
// the second begin_frame() then only drops that frame's real input, which keeps a scripted run
// deterministic.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace holdout {

class World;

struct ScenarioHost {
    World& world;
    // Saves the frame about to be shown as a PNG; false when there is no window.
    std::function<bool(const std::string& path)> screenshot;
};

class ScenarioRunner {
public:
    // Parses the whole file first. Errors: nullptr and *error = "FILE:LINE: reason".
    static std::unique_ptr<ScenarioRunner> load(const std::filesystem::path& file, std::string* error);
    static std::unique_ptr<ScenarioRunner> parse(std::string_view text, std::string file_name,
                                                 std::string* error);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    enum class Status { Running, Passed, Failed };
    // Called once before every frame step: runs commands until one needs frames to pass.
    Status before_frame(ScenarioHost& host);
    // After Failed: "FILE:LINE: <the line's text>: <why>".
    const std::string& failure() const;
    Status status() const { return status_; }

    struct Command;

private:
    class LogWatch;
    enum class Step { Done, NextFrame, Failed };
    // Where the running command stands; reset for each command.
    struct Progress {
        bool started = false;
        int64_t start_frame = 0;
        double start_time = 0.0;
        int phase = 0;
        Vec2 touch_at;
    };

    ScenarioRunner(std::string file_name, std::vector<Command> commands);
    Step run(const Command& command, ScenarioHost& host, std::string& why);
    Step tap(const Command& command, World& world, std::string& why);
    Step wait_until(const Command& command, World& world, std::string& why);
    Step hold(const Command& command, World& world);
    bool waited_for(const Command& command, World& world) const;
    static Step failed(std::string& why, std::string reason);

    std::string file_name_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    Progress progress_;
    Status status_ = Status::Running;
    std::string failure_;
    std::unique_ptr<LogWatch> log_;
};

}  // namespace holdout
