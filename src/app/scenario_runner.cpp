/*
 * Plays a list of parsed commands against a running World. before_frame takes up the command at
 * next_ and hands it to run: Done moves on to the next command within the same call, NextFrame
 * gives control back so that the game can step, and Failed ends the script. Checks and direct
 * actions finish in one call through the free helpers, while taps, drags, holds and waits span
 * several calls and keep their place in progress_, which is cleared between commands. Reasons for
 * failure travel up through `why`, and before_frame puts the file, line and source in front of
 * them.
 */
#include "app/scenario_runner.h"

#include <fmt/format.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <system_error>
#include <thread>
#include <variant>

#include "app/scene_dump.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/message.h"
#include "platform/engine/prefs_store.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"
#include "platform/services/background_image_decode.h"
#include "platform/services/web_request.h"

namespace holdout {

namespace {

using scenario::Command;
using scenario::Duration;
using scenario::in_quotes;
using scenario::Op;
using scenario::Token;

// Taps and drags share this finger id. Commands run one after another and both lift the finger
// before they are done, so the two never press at once.
constexpr int kTapFinger = 9;
// With the press before and the release after, a drag takes eight input frames and reports Done on
// the ninth call.
constexpr int kDragSteps = 6;  // frames of finger movement in a drag
// An absolute tolerance: 0.1f widened to double is about 1.5e-9 away from 0.1 and matches, while a
// stored 0.1002 does not match 0.1.
constexpr float kFloatPrefTolerance = 1e-4f;
// Sums of 1/60 fall a hair short of round numbers; without slack "wait 1.5s" would take 91 frames.
constexpr double kTimeSlack = 1e-6;

// The result is always false, so a bool helper can set the reason and leave in one return
// statement.
bool fail(std::string& why, std::string reason) {
    why = std::move(reason);
    return false;
}

// The active scene wins when both scenes hold the path. Callers look the object up again on each
// call instead of keeping the pointer across frames, in which the game may destroy or replace it.
SceneObject* find_object(World& world, std::string_view path) {
    if (Scene* active = world.scenes().active_scene())
        if (SceneObject* o = active->find(path)) return o;
    return world.scenes().persistent_scene().find(path);
}

// The object counts as within itself. press_point relies on this to accept a hit on the target as
// well as on one of its descendants, such as a label inside a button.
bool is_within(const SceneObject* object, const SceneObject* ancestor) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Why an object is not active in its hierarchy, naming the object that switched it off.
std::string inactive_reason(const SceneObject& object, std::string_view path) {
    // Expects an object already known to be inactive and does not check that again. The search
    // starts at the parent and stops at the nearest ancestor that is switched off; if there is
    // none, the object itself must be the one switched off.
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        if (!o->active_self()) return fmt::format("{} is inactive ({} is switched off)", path, o->path());
    return fmt::format("{} is inactive", path);
}

// Naming the type keeps the int 5 and the string "5" apart in a failure message.
std::string describe(const PrefValue& value) {
    if (auto i = std::get_if<int32_t>(&value)) return fmt::format("the int {}", *i);
    if (auto f = std::get_if<float>(&value)) return fmt::format("the float {}", *f);
    return fmt::format("the string {}", in_quotes(std::get<std::string>(value)));
}

// The stored type decides how the expected token is read. A stored int 5 matches a bare 5 but not
// "5" in quotes, and an expected text that does not parse as a number never matches a stored
// number.
bool pref_matches(const PrefValue& stored, const Token& expected) {
    if (auto i = std::get_if<int32_t>(&stored)) {
        auto want = expected.quoted ? std::nullopt : scenario::parse_int(expected.text);
        return want && *want == *i;
    }
    if (auto f = std::get_if<float>(&stored)) {
        auto want = expected.quoted ? std::nullopt : scenario::parse_decimal(expected.text);
        return want && std::fabs(static_cast<double>(*f) - *want) <= kFloatPrefTolerance;
    }
    // Quotes make no difference here: a stored string 5 matches both 5 and "5".
    return std::get<std::string>(stored) == expected.text;
}

bool expect_pref(const Command& c, const PrefsStore& prefs, std::string& why) {
    auto it = prefs.entries().find(c.target);
    if (it == prefs.entries().end()) return fail(why, fmt::format("{} is missing", c.target));
    if (pref_matches(it->second, c.value)) return true;
    // The expected value is shown with its quotes if it had them, so a mismatch of type alone
    // stays visible: the int 5, expected "5".
    why = fmt::format("{} is {}, expected {}", c.target, describe(it->second),
                      c.value.quoted ? in_quotes(c.value.text) : c.value.text);
    return false;
}

// The type held by c.pref picks the setter, and pref_matches later goes by the type that is
// stored.
void set_pref(const Command& c, PrefsStore& prefs) {
    if (auto i = std::get_if<int32_t>(&c.pref)) {
        prefs.set_int(c.target, *i);
    } else if (auto f = std::get_if<float>(&c.pref)) {
        prefs.set_float(c.target, *f);
    } else {
        prefs.set_string(c.target, std::get<std::string>(c.pref));
    }
}

bool expect_active(const Command& c, World& world, std::string& why) {
    SceneObject* o = find_object(world, c.target);
    // A missing object fails expect-inactive too: absent does not count as inactive, so a mistyped
    // path cannot pass.
    if (!o) return fail(why, fmt::format("no object {}", c.target));
    bool want = c.op == Op::ExpectActive;
    if (o->active_in_hierarchy() == want) return true;
    why = want ? inactive_reason(*o, c.target) : fmt::format("{} is active", c.target);
    return false;
}

bool expect_text(const Command& c, World& world, std::string& why) {
    SceneObject* o = find_object(world, c.target);
    if (!o) return fail(why, fmt::format("no object {}", c.target));
    // Only the Text's content is compared. Unlike wait_until_text, this check does not ask for the
    // object to be active.
    Text* text = o->get_component<Text>();
    if (!text) return fail(why, fmt::format("{} has no Text", c.target));
    if (text->text == c.value.text) return true;
    why = fmt::format("text is {}, expected {}", in_quotes(text->text), in_quotes(c.value.text));
    return false;
}

bool expect_scene(const Command& c, World& world, std::string& why) {
    Scene* active = world.scenes().active_scene();
    if (!active) return fail(why, "no scene is active");
    if (active->name() == c.name) return true;
    why = fmt::format("the active scene is {}", active->name());
    return false;
}

bool send(const Command& c, World& world, std::string& why) {
    SceneObject* o = find_object(world, c.target);
    if (!o) return fail(why, fmt::format("no object {}", c.target));
    // An inactive object takes no messages: sending to one is a mistake in the script.
    if (!o->active_in_hierarchy())
        return fail(why, inactive_reason(*o, c.target) + ", so it takes no messages");
    o->send_message(c.name, c.arg, false);
    return true;
}

// Where an object shows on its canvas. A text is drawn centred on its box and fitted to the
// box's width, but its line may stand taller than the box: the line's height counts.
std::optional<Rect> laid_out_rect(World& world, std::string_view path, std::string& why) {
    SceneObject* o = find_object(world, path);
    if (!o) {
        why = fmt::format("no object {}", path);
        return std::nullopt;
    }
    if (!o->active_in_hierarchy()) {
        why = inactive_reason(*o, path);
        return std::nullopt;
    }
    auto rect = ui_rect(*o);
    if (!rect) {
        why = fmt::format("{} is not on a canvas", path);
        return std::nullopt;
    }
    // The box grows evenly up and down so that its centre stays put: a font size of 40 in a box at
    // y 100 with height 30 gives y 95 and height 40, centred on 115 as before.
    if (const Text* text = o->get_component<Text>(); text && text->font_size > rect->h) {
        rect->y -= (text->font_size - rect->h) * 0.5f;
        rect->h = text->font_size;
    }
    return rect;
}

std::string describe(const Rect& r) {
    return fmt::format("{:.0f}x{:.0f} at ({:.0f}, {:.0f})", r.w, r.h, r.x, r.y);
}

// Distance between two rectangles; negative when they overlap (by the smaller intrusion).
float separation(const Rect& a, const Rect& b) {
    // On each axis the larger difference is the gap, and at most one of the two can be positive
    // for boxes with a size. Boxes spanning x 0 to 100 and 130 to 180 give max(30, -180) = 30.
    float dx = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
    float dy = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
    // The larger axis gap counts, not the straight line between corners: boxes 3 apart in x and 4
    // in y are 4 apart. Boxes that only touch give 0, which is no overlap.
    return std::max(dx, dy);
}

bool expect_apart(const Command& c, World& world, std::string& why) {
    std::vector<Rect> rects;
    // All rectangles are gathered before any pair is compared, so a missing or inactive object is
    // reported ahead of an overlap between the others.
    for (const std::string& path : c.paths) {
        auto rect = laid_out_rect(world, path, why);
        if (!rect) return false;
        rects.push_back(*rect);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            float apart = separation(rects[i], rects[j]);
            // Tested before the gap so that the message names an overlap and not a negative
            // distance. With gap at its default of 0, the second test below can never fire.
            if (apart < 0.f)
                return fail(why, fmt::format("{} ({}) overlaps {} ({})", c.paths[i], describe(rects[i]),
                                             c.paths[j], describe(rects[j])));
            if (apart < c.gap)
                return fail(why, fmt::format("{} and {} are {:.0f} apart, less than {:g}", c.paths[i],
                                             c.paths[j], apart, c.gap));
        }
    return true;
}

bool expect_on_screen(const Command& c, World& world, std::string& why) {
    Vec2 canvas = ui_canvas_size(world);
    for (const std::string& path : c.paths) {
        auto r = laid_out_rect(world, path, why);
        if (!r) return false;
        constexpr float kSlack = 0.5f;  // rounding of anchored layouts
        // The screen runs from 0 to the canvas size on both axes. On a canvas 1920 wide, a right
        // edge at 1920.4 passes and one at 1920.6 fails.
        if (r->x < -kSlack || r->y < -kSlack || r->x + r->w > canvas.x + kSlack ||
            r->y + r->h > canvas.y + kSlack)
            return fail(why, fmt::format("{} ({}) leaves the {:.0f}x{:.0f} screen", path, describe(*r),
                                         canvas.x, canvas.y));
    }
    return true;
}

// The value is set without a finger, so the conditions for a player to move the slider are checked
// by hand: the object must be active and the slider interactable. Whether something covers it is
// not checked.
bool slide(const Command& c, World& world, std::string& why) {
    SceneObject* o = find_object(world, c.target);
    if (!o) return fail(why, fmt::format("no object {}", c.target));
    if (!o->active_in_hierarchy()) return fail(why, inactive_reason(*o, c.target));
    Slider* slider = o->get_component<Slider>();
    if (!slider) return fail(why, fmt::format("{} has no Slider", c.target));
    if (!slider->interactable) return fail(why, fmt::format("{} is not interactable", c.target));
    // A value outside the range fails the line instead of being clamped; both ends of the range
    // are allowed.
    if (c.number < slider->min_value || c.number > slider->max_value)
        return fail(why, fmt::format("{} lies outside the slider's range {} … {}", c.number,
                                     slider->min_value, slider->max_value));
    slider->set_value(c.number);
    return true;
}

void make_parent_directory(const std::string& file) {
    auto parent = std::filesystem::path(file).parent_path();
    // An error here is dropped on purpose of the call's form: without ec, create_directories would
    // throw. If the directory is missing, the write that follows fails and is reported there. A
    // bare file name has no parent and needs no directory.
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
}

bool screenshot(const Command& c, ScenarioHost& host, std::string& why) {
    make_parent_directory(c.target);
    // The host may leave this function empty, and calling an empty std::function would throw, so
    // it is tested first.
    if (host.screenshot && host.screenshot(c.target)) return true;
    why = fmt::format("the screenshot {} was not saved (is there a window?)", c.target);
    return false;
}

bool dump_scene(const Command& c, World& world, std::string& why) {
    make_parent_directory(c.target);
    std::ofstream out(c.target, std::ios::binary | std::ios::trunc);
    out << dump_scene_json(world) << '\n';
    // Closing flushes the buffered text, so the test below also sees a write that fails only at
    // the end. A file that could not be opened leaves the stream failed as well, which lets one
    // test cover every step.
    out.close();
    if (out) return true;
    why = fmt::format("cannot write {}", c.target);
    return false;
}

// Frame counts are whole numbers and compare exactly, so only seconds get the slack. A duration of
// zero is over on the first call.
bool waited(const Duration& d, int64_t frames, double seconds) {
    if (d.frames) return static_cast<double>(frames) >= d.amount;
    return seconds >= d.amount - kTimeSlack;
}

}  // namespace

// Takes every log line, debug ones included, for expect-log; the console keeps its threshold.
class ScenarioRunner::LogWatch {
  public:
    LogWatch() {
        auto logger = spdlog::default_logger();
        for (const auto& sink : logger->sinks()) {
            // The old level is saved before it is raised. With the logger at info, a sink at trace
            // goes up to info, while a sink at warn keeps its level. From then on the sinks
            // themselves hold back what the logger's threshold held back before.
            console_.push_back({sink, sink->level()});
            if (sink->level() < logger->level()) sink->set_level(logger->level());
        }
        // Made only after the sinks have been raised, so that debug lines let through for the
        // capture do not show on the console.
        capture_ = std::make_unique<LogCapture>();
    }
    ~LogWatch() {
        // The reverse of the constructor's order: the capture goes first, so the sinks stay raised
        // for as long as it exists.
        capture_.reset();
        for (auto& [sink, level] : console_) sink->set_level(level);
    }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    bool contains(std::string_view text) const { return capture_->contains(text); }

  private:
    // The shared pointers keep each sink alive until its level is put back, even if the logger has
    // dropped it meanwhile.
    std::vector<std::pair<spdlog::sink_ptr, spdlog::level::level_enum>> console_;
    std::unique_ptr<LogCapture> capture_;
};

ScenarioRunner::ScenarioRunner(std::string file_name, std::vector<scenario::Command> commands)
    : file_name_(std::move(file_name)), commands_(std::move(commands)), log_(std::make_unique<LogWatch>()) {}

// Defined here because LogWatch is only declared in the header, and unique_ptr needs the complete
// type to delete it.
ScenarioRunner::~ScenarioRunner() = default;

const std::string& ScenarioRunner::failure() const {
    return failure_;
}

// Once the script has passed or failed, further calls return that status and leave the world
// alone; an empty script passes on the first call. For a tap followed by a check, call 1 presses,
// call 2 releases, and call 3 finds the tap done and runs the check at once.
ScenarioRunner::Status ScenarioRunner::before_frame(ScenarioHost& host) {
    if (status_ != Status::Running) return status_;
    World& world = host.world;
    while (next_ < commands_.size()) {
        const Command& command = commands_[next_];
        // The start is taken when the command is first reached, so its duration does not include
        // time spent on earlier lines.
        if (!progress_.started) {
            progress_.started = true;
            progress_.start_frame = world.clock().frame_count();
            progress_.start_time = world.clock().unscaled_time();
            progress_.real_start = progress_.last_frame = std::chrono::steady_clock::now();
        }
        std::string why;
        Step step = run(command, host, why);
        // next_ and progress_ stay as they are, so the next call resumes the same command.
        if (step == Step::NextFrame) return status_;
        if (step == Step::Failed) {
            failure_ = fmt::format("{}:{}: {}: {}", file_name_, command.line, command.source, why);
            return status_ = Status::Failed;
        }
        ++next_;
        // Without this reset the next command would inherit the old phase and start times; a
        // second tap would begin at phase 2 and be done without pressing.
        progress_ = {};
    }
    return status_ = Status::Passed;
}

// These ops must agree with the cases in apply_direct_action and with the group in run that leads
// to act_directly. A new direct action has to be added in all three places.
bool ScenarioRunner::acts_directly(scenario::Op op) {
    return op == Op::Slide || op == Op::SetPref || op == Op::Send;
}

bool ScenarioRunner::apply_direct_action(const Command& c, World& world, std::string& why) {
    switch (c.op) {
        case Op::Slide:
            return slide(c, world, why);
        case Op::SetPref:
            set_pref(c, world.prefs());
            return true;
        case Op::Send:
            return send(c, world, why);
        default:
            return fail(why, "this line does not act on the game directly");
    }
}

bool ScenarioRunner::act_directly(const Command& c, World& world, std::string& why) {
    if (!apply_direct_action(c, world, why)) return false;
    // The listener hears only of actions that succeeded, so a failed line is never passed on.
    // Having no listener is allowed.
    if (on_direct_action_) on_direct_action_(c.source);
    return true;
}

// Called again with the same command on each frame until it returns something other than
// NextFrame. A step that spans frames must therefore read its position from progress_ and must not
// repeat what it has already injected.
ScenarioRunner::Step ScenarioRunner::run(const Command& c, ScenarioHost& host, std::string& why) {
    World& world = host.world;
    auto check = [](bool ok) { return ok ? Step::Done : Step::Failed; };
    switch (c.op) {
        case Op::Tap:
            return tap(c, world, why);
        case Op::Drag:
            return drag(c, world, why);
        case Op::Slide:
        case Op::SetPref:
        case Op::Send:
            return check(act_directly(c, world, why));
        case Op::ExpectNoOverlap:
        case Op::ExpectGap:
            return check(expect_apart(c, world, why));
        case Op::ExpectOnScreen:
            return check(expect_on_screen(c, world, why));
        case Op::Wait:
            return waited_for(c, world) ? Step::Done : Step::NextFrame;
        case Op::WaitReal:
            return wait_real(c);
        case Op::WaitUntilIdle:
            return wait_until_idle(c, world, why);
        case Op::WaitUntil:
            return wait_until(c, world, why);
        case Op::ExpectActive:
        case Op::ExpectInactive:
            return check(expect_active(c, world, why));
        case Op::ExpectText:
            return check(expect_text(c, world, why));
        case Op::ExpectScene:
            return check(expect_scene(c, world, why));
        case Op::ExpectPref:
            return check(expect_pref(c, world.prefs(), why));
        case Op::ExpectNoPref:
            if (!world.prefs().has_key(c.target)) return Step::Done;
            // has_key has just found the key, so the result of find is used without comparing it
            // to end().
            why = fmt::format("{} is {}", c.target, describe(world.prefs().entries().find(c.target)->second));
            return Step::Failed;
        case Op::Screenshot:
            return check(screenshot(c, host, why));
        case Op::DumpScene:
            return check(dump_scene(c, world, why));
        case Op::ExpectLog:
            if (log_->contains(c.value.text)) return Step::Done;
            why = fmt::format("no log line contains {}", in_quotes(c.value.text));
            return Step::Failed;
        case Op::ExpectNoLog:
            // Looks only at the lines captured up to now; a matching line logged later does not
            // fail this command.
            if (!log_->contains(c.value.text)) return Step::Done;
            why = fmt::format("a log line contains {}", in_quotes(c.value.text));
            return Step::Failed;
        case Op::KeyEvent:
            // The event takes no frame of its own: a key down and its key up on neighbouring lines
            // land in the same input frame unless a wait stands between them. The key stays down
            // until a later line releases it.
            world.input().key_event(c.key, c.down);
            return Step::Done;
        case Op::Hold:
            return hold(c, world);
        case Op::PadButtonEvent:
            world.input().pad_button_event(c.pad_button, c.down);
            return Step::Done;
        case Op::PadAxisEvent:
            world.input().pad_axis_event(c.pad_axis, c.number);
            return Step::Done;
        case Op::PadConnection:
            world.input().pad_connection_event(c.down);
            return Step::Done;
    }
    return Step::Done;
}

ScenarioRunner::Step ScenarioRunner::failed(std::string& why, std::string reason) {
    why = std::move(reason);
    return Step::Failed;
}

// Measured from the command's first call: a wait of 30f begun at frame count 100 is over at count
// 130.
bool ScenarioRunner::waited_for(const Command& c, World& world) const {
    return waited(c.duration, world.clock().frame_count() - progress_.start_frame,
                  world.clock().unscaled_time() - progress_.start_time);
}

double ScenarioRunner::real_seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - progress_.real_start).count();
}

void ScenarioRunner::pace_frame() {
    // The division is between integers and gives 16666 microseconds. If that moment has already
    // passed, sleep_until returns at once.
    const auto next = progress_.last_frame + std::chrono::microseconds(1'000'000 / 60);
    std::this_thread::sleep_until(next);
    // After a slow frame the present time becomes the new base. If 50 ms have gone by, the next
    // frame is timed from now, and no burst of short frames follows to catch up.
    progress_.last_frame = std::max(next, std::chrono::steady_clock::now());
}

ScenarioRunner::Step ScenarioRunner::wait_real(const Command& c) {
    // Tested before sleeping, so the wait ends on the first call at or past the time given and may
    // run over by about a frame.
    if (real_seconds() >= c.duration.amount) return Step::Done;
    pace_frame();
    return Step::NextFrame;
}

// Downloads start from routines on later frames: the client must stay idle for a few frames
// in a row before nothing more is on its way.
ScenarioRunner::Step ScenarioRunner::wait_until_idle(const Command& c, World& world, std::string& why) {
    constexpr int kIdleFrames = 3;
    const WebClient* web = world.service<WebClient>();
    const size_t busy =
        (web ? web->in_flight() : 0) + static_cast<size_t>(BackgroundImageDecode::in_progress());
    // One busy frame starts the count afresh: with 0, 0, 5, 0, 0, 0 in flight on successive calls,
    // the wait ends on the sixth. Even a client idle from the start takes three calls.
    progress_.idle_frames = busy == 0 ? progress_.idle_frames + 1 : 0;
    if (progress_.idle_frames >= kIdleFrames) return Step::Done;
    if (real_seconds() >= c.duration.amount)
        return failed(why, fmt::format("{} downloads still in flight after {}", busy, c.duration.text));
    pace_frame();
    return Step::NextFrame;
}

// Frame 1 presses, frame 2 releases, as a finger would; the click lands on the release frame.
ScenarioRunner::Step ScenarioRunner::tap(const Command& c, World& world, std::string& why) {
    if (progress_.phase == 1) {
        // Releases at the saved point and does not look the object up again, since it may have
        // moved or gone since the press.
        world.input().touch_up(kTapFinger, progress_.touch_at);
        progress_.phase = 2;
        return Step::NextFrame;
    }
    // This third call lets the game step the release frame first, so a check on the next line sees
    // what the click did.
    if (progress_.phase == 2) return Step::Done;
    auto centre = press_point(c, world, why);
    if (!centre) return Step::Failed;
    progress_.touch_at = canvas_to_screen(world, *centre);
    world.input().touch_down(kTapFinger, progress_.touch_at);
    progress_.phase = 1;
    return Step::NextFrame;
}

std::optional<Vec2> ScenarioRunner::press_point(const Command& c, World& world, std::string& why) const {
    auto refuse = [&why](std::string reason) -> std::optional<Vec2> {
        why = std::move(reason);
        return std::nullopt;
    };
    SceneObject* o = find_object(world, c.target);
    if (!o) return refuse(fmt::format("no object {}", c.target));
    if (!o->active_in_hierarchy()) return refuse(inactive_reason(*o, c.target));
    auto rect = ui_rect(*o);
    if (!rect) return refuse(fmt::format("{} is not on a canvas", c.target));
    Vec2 centre = rect->center();
    // Only the middle is probed. A dialog lying over it fails the command and is named in the
    // message, while a cover over another part of the object goes unnoticed.
    SceneObject* hit = ui_raycast(world, centre);
    if (!hit) return refuse("nothing to tap");
    if (!is_within(hit, o)) return refuse(fmt::format("covered by {}", hit->path()));
    return centre;
}

// A press on the middle, a move in even steps over several frames, and a release at the end.
ScenarioRunner::Step ScenarioRunner::drag(const Command& c, World& world, std::string& why) {
    Input& input = world.input();
    if (progress_.phase == 0) {
        auto centre = press_point(c, world, why);
        if (!centre) return Step::Failed;
        // Kept in canvas space because DX and DY are reference pixels; each step adds its share of
        // the offset first and converts to screen space afterwards.
        progress_.drag_from = *centre;
        input.touch_down(kTapFinger, canvas_to_screen(world, *centre));
        progress_.phase = 1;
        return Step::NextFrame;
    }
    const Vec2 offset{c.dx, c.dy};
    if (progress_.phase <= kDragSteps) {
        // The phase runs from 1 to 6 here, so a DX of 60 puts the finger at 10, 20 and so on up to
        // 60. The cast keeps the division from being done in integers.
        const float done = static_cast<float>(progress_.phase) / kDragSteps;
        input.touch_move(kTapFinger, canvas_to_screen(world, progress_.drag_from + offset * done));
        ++progress_.phase;
        return Step::NextFrame;
    }
    // The release comes one frame after the last move, at the same point.
    if (progress_.phase == kDragSteps + 1) {
        input.touch_up(kTapFinger, canvas_to_screen(world, progress_.drag_from + offset));
        ++progress_.phase;
        return Step::NextFrame;
    }
    return Step::Done;
}

ScenarioRunner::Step ScenarioRunner::wait_until(const Command& c, World& world, std::string& why) {
    SceneObject* o = find_object(world, c.target);
    if (c.wait_for_text) return wait_until_text(c, o, world, why);
    // Tested before the timeout, so an object that becomes active on the very last frame still
    // counts. A missing object is simply not active yet and may still be created while the wait
    // runs.
    if (o && o->active_in_hierarchy()) return Step::Done;
    if (!waited_for(c, world)) return Step::NextFrame;
    why = fmt::format("timed out after {} waiting for {} to be active", c.duration.text, c.target);
    return Step::Failed;
}

// The text must show: on an active object, whose Text reads it.
ScenarioRunner::Step ScenarioRunner::wait_until_text(const Command& c, SceneObject* o, World& world,
                                                     std::string& why) {
    const Text* text = o ? o->get_component<Text>() : nullptr;
    if (text && o->active_in_hierarchy() && text->text == c.value.text) return Step::Done;
    if (!waited_for(c, world)) return Step::NextFrame;
    // The order of the cases matters: o is tested before it is used, and text is read only in the
    // last case. An inactive object is reported as such even if its Text already reads as wanted.
    std::string seen = !o                          ? fmt::format("there is no object {}", c.target)
                       : !o->active_in_hierarchy() ? inactive_reason(*o, c.target)
                       : !text                     ? fmt::format("{} has no Text", c.target)
                                                   : fmt::format("it shows {}", in_quotes(text->text));
    why = fmt::format("timed out after {} waiting for {} to show {}; {}", c.duration.text, c.target,
                      in_quotes(c.value.text), seen);
    return Step::Failed;
}

ScenarioRunner::Step ScenarioRunner::hold(const Command& c, World& world) {
    if (progress_.phase == 0) {
        world.input().key_event(c.key, true);
        progress_.phase = 1;
    }
    // Reached in the same call as the press, so a duration of zero presses and releases in one
    // input frame. A hold of 2f pressed at frame count 10 is released at count 12.
    if (!waited_for(c, world)) return Step::NextFrame;
    world.input().key_event(c.key, false);
    return Step::Done;
}

}  // namespace holdout
