#include "app/scenario_runner.h"

#include <fmt/format.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <variant>

#include "app/scene_dump.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/message.h"
#include "platform/engine/prefs_store.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr int kTapFinger = 9;
constexpr double kDefaultTimeoutSeconds = 10.0;
constexpr float kFloatPrefTolerance = 1e-4f;
// Sums of 1/60 fall a hair short of round numbers; without slack "wait 1.5s" would take 91 frames.
constexpr double kTimeSlack = 1e-6;
constexpr size_t kMaxPaths = 64;  // objects one layout check compares

enum class Op {
    Tap,
    Wait,
    WaitUntil,
    ExpectActive,
    ExpectInactive,
    ExpectText,
    ExpectScene,
    ExpectPref,
    ExpectNoPref,
    SetPref,
    Send,
    Screenshot,
    DumpScene,
    ExpectLog,
    KeyEvent,
    Hold,
    ExpectNoOverlap,
    ExpectGap,
    ExpectOnScreen
};

struct Token {
    std::string text;
    bool quoted = false;
};

struct Duration {
    double amount = 0.0;
    bool frames = false;
    std::string text;  // as written, for messages
};

enum class PrefType { Int, Float, String };

struct Syntax {
    std::string_view name;
    Op op;
    size_t min_args;
    size_t max_args;
    std::string_view usage;
};

constexpr std::array kSyntax{
    Syntax{"tap", Op::Tap, 1, 1, "tap PATH"},
    Syntax{"wait", Op::Wait, 1, 1, "wait DURATION"},
    Syntax{"wait-until", Op::WaitUntil, 2, 3, "wait-until PATH active [TIMEOUT]"},
    Syntax{"expect-active", Op::ExpectActive, 1, 1, "expect-active PATH"},
    Syntax{"expect-inactive", Op::ExpectInactive, 1, 1, "expect-inactive PATH"},
    Syntax{"expect-text", Op::ExpectText, 2, 2, "expect-text PATH \"text\""},
    Syntax{"expect-scene", Op::ExpectScene, 1, 1, "expect-scene NAME"},
    Syntax{"expect-pref", Op::ExpectPref, 2, 2, "expect-pref KEY VALUE"},
    Syntax{"expect-no-pref", Op::ExpectNoPref, 1, 1, "expect-no-pref KEY"},
    Syntax{"set-pref", Op::SetPref, 3, 3, "set-pref KEY int|float|string VALUE"},
    Syntax{"send", Op::Send, 2, 3, "send PATH MESSAGE [ARG]"},
    Syntax{"screenshot", Op::Screenshot, 1, 1, "screenshot FILE"},
    Syntax{"dump-scene", Op::DumpScene, 1, 1, "dump-scene FILE"},
    Syntax{"expect-log", Op::ExpectLog, 1, 1, "expect-log \"text\""},
    Syntax{"key", Op::KeyEvent, 2, 2, "key KEY down|up"},
    Syntax{"hold", Op::Hold, 2, 2, "hold KEY DURATION"},
    Syntax{"expect-no-overlap", Op::ExpectNoOverlap, 2, kMaxPaths, "expect-no-overlap PATH PATH..."},
    Syntax{"expect-gap", Op::ExpectGap, 3, kMaxPaths + 1, "expect-gap PIXELS PATH PATH..."},
    Syntax{"expect-on-screen", Op::ExpectOnScreen, 1, kMaxPaths, "expect-on-screen PATH..."},
};

struct KeyName {
    std::string_view name;
    Key key;
};

constexpr std::array kKeyNames{
    KeyName{"w", Key::W},
    KeyName{"a", Key::A},
    KeyName{"s", Key::S},
    KeyName{"d", Key::D},
    KeyName{"q", Key::Q},
    KeyName{"e", Key::E},
    KeyName{"r", Key::R},
    KeyName{"f", Key::F},
    KeyName{"h", Key::H},
    KeyName{"c", Key::C},
    KeyName{"z", Key::Z},
    KeyName{"x", Key::X},
    KeyName{"space", Key::Space},
    KeyName{"escape", Key::Escape},
    KeyName{"enter", Key::Enter},
    KeyName{"tab", Key::Tab},
    KeyName{"leftshift", Key::LeftShift},
    KeyName{"left", Key::Left},
    KeyName{"right", Key::Right},
    KeyName{"up", Key::Up},
    KeyName{"down", Key::Down},
    KeyName{"num1", Key::Num1},
    KeyName{"num2", Key::Num2},
    KeyName{"num3", Key::Num3},
    KeyName{"num4", Key::Num4},
    KeyName{"num5", Key::Num5},
};
static_assert(kKeyNames.size() == static_cast<size_t>(Key::Count), "every key has a script name");

}  // namespace

struct ScenarioRunner::Command {
    Op op = Op::Wait;
    int line = 0;
    std::string source;  // the line as written, for failures
    std::string target;  // PATH, KEY or FILE
    std::string name;    // message name, scene name
    Token value;         // expected text, pref value
    PrefType pref_type = PrefType::Int;
    Duration duration;
    MessageArg arg;
    Key key = Key::W;
    bool down = false;
    std::vector<std::string> paths;  // layout checks
    float gap = 0.f;                 // reference pixels kept clear between their objects
};

namespace {

using Command = ScenarioRunner::Command;

bool fail(std::string& why, std::string reason) {
    why = std::move(reason);
    return false;
}

bool is_space(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (is_space(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (is_space(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Reads a double-quoted token starting at s[i] == '"'; i ends past the closing quote.
bool read_quoted(std::string_view s, size_t& i, Token& out, std::string& error) {
    out.quoted = true;
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            ++i;
            if (i < s.size() && !is_space(s[i])) {
                error = "text after a closing quote";
                return false;
            }
            return true;
        }
        if (c == '\\') {
            if (i + 1 >= s.size()) break;
            char next = s[++i];
            if (next != '"' && next != '\\') {
                error = fmt::format("unknown escape \\{} (only \\\" and \\\\ are known)", next);
                return false;
            }
            c = next;
        }
        out.text.push_back(c);
    }
    error = "unterminated quote";
    return false;
}

std::optional<std::vector<Token>> tokenize(std::string_view line, std::string& error) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (true) {
        while (i < line.size() && is_space(line[i])) ++i;
        if (i >= line.size()) return tokens;
        Token token;
        if (line[i] == '"') {
            if (!read_quoted(line, i, token, error)) return std::nullopt;
        } else {
            size_t start = i;
            while (i < line.size() && !is_space(line[i])) ++i;
            token.text = std::string(line.substr(start, i - start));
            if (token.text.find('"') != std::string::npos) {
                error = fmt::format("stray quote in {}", token.text);
                return std::nullopt;
            }
        }
        tokens.push_back(std::move(token));
    }
}

std::optional<int32_t> parse_int(std::string_view s) {
    int32_t value = 0;
    if (s.empty() || s.front() == '+') return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Plain decimal notation only: no "inf", "nan" or hexadecimal.
std::optional<double> parse_decimal(std::string_view s) {
    size_t first_digit = !s.empty() && s.front() == '-' ? 1 : 0;
    if (first_digit >= s.size() || s[first_digit] < '0' || s[first_digit] > '9') return std::nullopt;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return std::nullopt;
    double value = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool is_integer_text(std::string_view s) {
    return s.find_first_of(".eE") == std::string_view::npos;
}

std::optional<Duration> parse_duration(const Token& token) {
    std::string_view s = token.text;
    if (token.quoted || s.size() < 2) return std::nullopt;
    Duration d;
    d.text = token.text;
    std::string_view amount = s.substr(0, s.size() - 1);
    if (s.back() == 'f') {
        auto frames = parse_int(amount);
        if (!frames || *frames < 0) return std::nullopt;
        d.frames = true;
        d.amount = *frames;
        return d;
    }
    if (s.back() != 's') return std::nullopt;
    auto seconds = parse_decimal(amount);
    if (!seconds || *seconds < 0.0) return std::nullopt;
    d.amount = *seconds;
    return d;
}

std::optional<Key> parse_key(std::string_view name) {
    for (const KeyName& k : kKeyNames)
        if (k.name == name) return k.key;
    return std::nullopt;
}

std::optional<MessageArg> parse_message_arg(const Token& token) {
    if (token.quoted) return MessageArg{token.text};
    if (token.text == "true") return MessageArg{true};
    if (token.text == "false") return MessageArg{false};
    if (is_integer_text(token.text)) {
        if (auto i = parse_int(token.text)) return MessageArg{static_cast<int>(*i)};
        return std::nullopt;
    }
    if (auto f = parse_decimal(token.text)) return MessageArg{static_cast<float>(*f)};
    return std::nullopt;
}

std::string in_quotes(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

const Syntax* find_syntax(std::string_view name) {
    for (const Syntax& s : kSyntax)
        if (s.name == name) return &s;
    return nullptr;
}

bool parse_pref_value(const std::vector<Token>& args, Command& c, std::string& error) {
    const std::string& type = args[1].text;
    const Token& value = args[2];
    if (type == "int") {
        c.pref_type = PrefType::Int;
        if (value.quoted || !parse_int(value.text))
            return fail(error, fmt::format("{} is not an int", value.text));
    } else if (type == "float") {
        c.pref_type = PrefType::Float;
        if (value.quoted || !parse_decimal(value.text))
            return fail(error, fmt::format("{} is not a number", value.text));
    } else if (type == "string") {
        c.pref_type = PrefType::String;
    } else {
        return fail(error, fmt::format("unknown type {} (int, float or string)", type));
    }
    c.value = value;
    return true;
}

// Fills the command's fields from its arguments, already counted against the syntax.
bool parse_arguments(const std::vector<Token>& args, Command& c, std::string& error) {
    auto duration = [&](const Token& t) {
        auto d = parse_duration(t);
        if (!d) error = fmt::format("bad duration {} (seconds like 1.5s or frames like 30f)", t.text);
        if (d) c.duration = *d;
        return d.has_value();
    };
    auto needs_quotes = [&](const Token& t) {
        if (!t.quoted) error = fmt::format("{} must be in double quotes", t.text);
        return t.quoted;
    };
    c.target = args[0].text;
    switch (c.op) {
        case Op::Wait:
            return duration(args[0]);
        case Op::WaitUntil:
            if (args[1].text != "active" || args[1].quoted)
                return fail(error, fmt::format("expected 'active', got {}", args[1].text));
            if (args.size() == 3) return duration(args[2]);
            c.duration = {kDefaultTimeoutSeconds, false, "10s"};
            return true;
        case Op::ExpectText:
            c.value = args[1];
            return needs_quotes(args[1]);
        case Op::ExpectLog:
            c.value = args[0];
            return needs_quotes(args[0]);
        case Op::ExpectScene:
            c.name = args[0].text;
            return true;
        case Op::ExpectPref:
            c.value = args[1];
            return true;
        case Op::SetPref:
            return parse_pref_value(args, c, error);
        case Op::Send:
            c.name = args[1].text;
            if (args.size() == 3) {
                auto arg = parse_message_arg(args[2]);
                if (!arg)
                    return fail(error,
                                fmt::format("bad argument {} (quote text, or give true, false or a number)",
                                            args[2].text));
                c.arg = *arg;
            }
            return true;
        case Op::ExpectGap: {
            auto gap = parse_decimal(args[0].text);
            if (args[0].quoted || !gap || *gap < 0.0)
                return fail(error, fmt::format("bad gap {} (reference pixels, 0 or more)", args[0].text));
            c.gap = static_cast<float>(*gap);
            for (size_t i = 1; i < args.size(); ++i) c.paths.push_back(args[i].text);
            return true;
        }
        case Op::ExpectNoOverlap:
        case Op::ExpectOnScreen:
            for (const Token& t : args) c.paths.push_back(t.text);
            return true;
        case Op::KeyEvent:
        case Op::Hold: {
            auto key = parse_key(args[0].text);
            if (!key) return fail(error, fmt::format("unknown key {}", args[0].text));
            c.key = *key;
            if (c.op == Op::Hold) return duration(args[1]);
            if (args[1].text != "down" && args[1].text != "up")
                return fail(error, fmt::format("expected down or up, got {}", args[1].text));
            c.down = args[1].text == "down";
            return true;
        }
        default:
            return true;
    }
}

// Parses one non-blank, non-comment line.
std::optional<Command> parse_line(std::string_view line, std::string& error) {
    auto tokens = tokenize(line, error);
    if (!tokens) return std::nullopt;
    const Token& head = tokens->front();
    const Syntax* syntax = head.quoted ? nullptr : find_syntax(head.text);
    if (!syntax) {
        error = fmt::format("unknown command {}", head.text);
        return std::nullopt;
    }
    std::vector<Token> args(tokens->begin() + 1, tokens->end());
    if (args.size() < syntax->min_args || args.size() > syntax->max_args) {
        error = fmt::format("wrong number of arguments (usage: {})", syntax->usage);
        return std::nullopt;
    }
    Command c;
    c.op = syntax->op;
    c.source = std::string(line);
    if (!parse_arguments(args, c, error)) return std::nullopt;
    return c;
}

SceneObject* find_object(World& world, std::string_view path) {
    if (Scene* active = world.scenes().active_scene())
        if (SceneObject* o = active->find(path)) return o;
    return world.scenes().persistent_scene().find(path);
}

bool is_within(const SceneObject* object, const SceneObject* ancestor) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Why an object is not active in its hierarchy, naming the object that switched it off.
std::string inactive_reason(const SceneObject& object, std::string_view path) {
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        if (!o->active_self()) return fmt::format("{} is inactive ({} is switched off)", path, o->path());
    return fmt::format("{} is inactive", path);
}

std::string describe(const PrefValue& value) {
    if (auto i = std::get_if<int32_t>(&value)) return fmt::format("the int {}", *i);
    if (auto f = std::get_if<float>(&value)) return fmt::format("the float {}", *f);
    return fmt::format("the string {}", in_quotes(std::get<std::string>(value)));
}

bool pref_matches(const PrefValue& stored, const Token& expected) {
    if (auto i = std::get_if<int32_t>(&stored)) {
        auto want = expected.quoted ? std::nullopt : parse_int(expected.text);
        return want && *want == *i;
    }
    if (auto f = std::get_if<float>(&stored)) {
        auto want = expected.quoted ? std::nullopt : parse_decimal(expected.text);
        return want && std::fabs(static_cast<double>(*f) - *want) <= kFloatPrefTolerance;
    }
    return std::get<std::string>(stored) == expected.text;
}

bool expect_pref(const Command& c, const PrefsStore& prefs, std::string& why) {
    auto it = prefs.entries().find(c.target);
    if (it == prefs.entries().end()) return fail(why, fmt::format("{} is missing", c.target));
    if (pref_matches(it->second, c.value)) return true;
    why = fmt::format("{} is {}, expected {}", c.target, describe(it->second),
                      c.value.quoted ? in_quotes(c.value.text) : c.value.text);
    return false;
}

void set_pref(const Command& c, PrefsStore& prefs) {
    switch (c.pref_type) {
        case PrefType::Int:
            prefs.set_int(c.target, *parse_int(c.value.text));
            break;
        case PrefType::Float:
            prefs.set_float(c.target, static_cast<float>(*parse_decimal(c.value.text)));
            break;
        case PrefType::String:
            prefs.set_string(c.target, c.value.text);
            break;
    }
}

bool expect_active(const Command& c, World& world, std::string& why) {
    SceneObject* o = find_object(world, c.target);
    if (!o) return fail(why, fmt::format("no object {}", c.target));
    bool want = c.op == Op::ExpectActive;
    if (o->active_in_hierarchy() == want) return true;
    why = want ? inactive_reason(*o, c.target) : fmt::format("{} is active", c.target);
    return false;
}

bool expect_text(const Command& c, World& world, std::string& why) {
    SceneObject* o = find_object(world, c.target);
    if (!o) return fail(why, fmt::format("no object {}", c.target));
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

void make_parent_directory(const std::string& file) {
    auto parent = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
}

bool screenshot(const Command& c, ScenarioHost& host, std::string& why) {
    make_parent_directory(c.target);
    if (host.screenshot && host.screenshot(c.target)) return true;
    why = fmt::format("the screenshot {} was not saved (is there a window?)", c.target);
    return false;
}

bool dump_scene(const Command& c, World& world, std::string& why) {
    make_parent_directory(c.target);
    std::ofstream out(c.target, std::ios::binary | std::ios::trunc);
    out << dump_scene_json(world) << '\n';
    out.close();
    if (out) return true;
    why = fmt::format("cannot write {}", c.target);
    return false;
}

// Where an object shows on its canvas. A text is drawn centred on its box and squeezed to the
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
    if (!rect) why = fmt::format("{} is not on a canvas", path);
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
    float dx = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
    float dy = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
    return std::max(dx, dy);
}

bool expect_apart(const Command& c, World& world, std::string& why) {
    std::vector<Rect> rects;
    for (const std::string& path : c.paths) {
        auto rect = laid_out_rect(world, path, why);
        if (!rect) return false;
        rects.push_back(*rect);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            float apart = separation(rects[i], rects[j]);
            if (apart < 0.f)
                return fail(why, fmt::format("{} ({}) overlaps {} ({})", c.paths[i], describe(rects[i]), c.paths[j],
                                             describe(rects[j])));
            if (apart < c.gap)
                return fail(why, fmt::format("{} and {} are {:.0f} apart, less than {:g}", c.paths[i], c.paths[j],
                                             apart, c.gap));
        }
    return true;
}

bool expect_on_screen(const Command& c, World& world, std::string& why) {
    Vec2 canvas = ui_canvas_size(world);
    for (const std::string& path : c.paths) {
        auto r = laid_out_rect(world, path, why);
        if (!r) return false;
        constexpr float kSlack = 0.5f;  // rounding of anchored layouts
        if (r->x < -kSlack || r->y < -kSlack || r->x + r->w > canvas.x + kSlack || r->y + r->h > canvas.y + kSlack)
            return fail(why, fmt::format("{} ({}) leaves the {:.0f}x{:.0f} screen", path, describe(*r), canvas.x,
                                         canvas.y));
    }
    return true;
}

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
            console_.push_back({sink, sink->level()});
            if (sink->level() < logger->level()) sink->set_level(logger->level());
        }
        capture_ = std::make_unique<LogCapture>();
    }
    ~LogWatch() {
        capture_.reset();
        for (auto& [sink, level] : console_) sink->set_level(level);
    }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    bool contains(std::string_view text) const { return capture_->contains(text); }

private:
    std::vector<std::pair<spdlog::sink_ptr, spdlog::level::level_enum>> console_;
    std::unique_ptr<LogCapture> capture_;
};

ScenarioRunner::ScenarioRunner(std::string file_name, std::vector<Command> commands)
    : file_name_(std::move(file_name)), commands_(std::move(commands)), log_(std::make_unique<LogWatch>()) {}

ScenarioRunner::~ScenarioRunner() = default;

std::unique_ptr<ScenarioRunner> ScenarioRunner::load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        if (error) *error = fmt::format("{}: cannot read the script", file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

std::unique_ptr<ScenarioRunner> ScenarioRunner::parse(std::string_view text, std::string file_name,
                                                      std::string* error) {
    std::vector<Command> commands;
    int line_number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++line_number;
        if (line.empty() || line.front() == '#') continue;
        std::string reason;
        auto command = parse_line(line, reason);
        if (!command) {
            if (error) *error = fmt::format("{}:{}: {}", file_name, line_number, reason);
            return nullptr;
        }
        command->line = line_number;
        commands.push_back(std::move(*command));
    }
    return std::unique_ptr<ScenarioRunner>(new ScenarioRunner(std::move(file_name), std::move(commands)));
}

const std::string& ScenarioRunner::failure() const {
    return failure_;
}

ScenarioRunner::Status ScenarioRunner::before_frame(ScenarioHost& host) {
    if (status_ != Status::Running) return status_;
    World& world = host.world;
    world.input().begin_frame();
    while (next_ < commands_.size()) {
        const Command& command = commands_[next_];
        if (!progress_.started) {
            progress_.started = true;
            progress_.start_frame = world.clock().frame_count();
            progress_.start_time = world.clock().unscaled_time();
        }
        std::string why;
        Step step = run(command, host, why);
        if (step == Step::NextFrame) return status_;
        if (step == Step::Failed) {
            failure_ = fmt::format("{}:{}: {}: {}", file_name_, command.line, command.source, why);
            return status_ = Status::Failed;
        }
        ++next_;
        progress_ = {};
    }
    return status_ = Status::Passed;
}

ScenarioRunner::Step ScenarioRunner::run(const Command& c, ScenarioHost& host, std::string& why) {
    World& world = host.world;
    auto check = [](bool ok) { return ok ? Step::Done : Step::Failed; };
    switch (c.op) {
        case Op::Tap:
            return tap(c, world, why);
        case Op::Wait:
            return waited_for(c, world) ? Step::Done : Step::NextFrame;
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
            why = fmt::format("{} is {}", c.target, describe(world.prefs().entries().find(c.target)->second));
            return Step::Failed;
        case Op::SetPref:
            set_pref(c, world.prefs());
            return Step::Done;
        case Op::Send:
            return check(send(c, world, why));
        case Op::Screenshot:
            return check(screenshot(c, host, why));
        case Op::DumpScene:
            return check(dump_scene(c, world, why));
        case Op::ExpectLog:
            if (log_->contains(c.value.text)) return Step::Done;
            why = fmt::format("no log line contains {}", in_quotes(c.value.text));
            return Step::Failed;
        case Op::KeyEvent:
            world.input().key_event(c.key, c.down);
            return Step::Done;
        case Op::Hold:
            return hold(c, world);
        case Op::ExpectNoOverlap:
        case Op::ExpectGap:
            return check(expect_apart(c, world, why));
        case Op::ExpectOnScreen:
            return check(expect_on_screen(c, world, why));
    }
    return Step::Done;
}

ScenarioRunner::Step ScenarioRunner::failed(std::string& why, std::string reason) {
    why = std::move(reason);
    return Step::Failed;
}

bool ScenarioRunner::waited_for(const Command& c, World& world) const {
    return waited(c.duration, world.clock().frame_count() - progress_.start_frame,
                  world.clock().unscaled_time() - progress_.start_time);
}

// Frame 1 presses, frame 2 releases, as a finger would; the click lands on the release frame.
ScenarioRunner::Step ScenarioRunner::tap(const Command& c, World& world, std::string& why) {
    if (progress_.phase == 1) {
        world.input().touch_up(kTapFinger, progress_.touch_at);
        progress_.phase = 2;
        return Step::NextFrame;
    }
    if (progress_.phase == 2) return Step::Done;
    SceneObject* o = find_object(world, c.target);
    if (!o) return failed(why, fmt::format("no object {}", c.target));
    if (!o->active_in_hierarchy()) return failed(why, inactive_reason(*o, c.target));
    auto rect = ui_rect(*o);
    if (!rect) return failed(why, fmt::format("{} is not on a canvas", c.target));
    Vec2 centre = rect->center();
    SceneObject* hit = ui_raycast(world, centre);
    if (!hit) return failed(why, "nothing to tap");
    if (!is_within(hit, o)) return failed(why, fmt::format("covered by {}", hit->path()));
    progress_.touch_at = canvas_to_screen(world, centre);
    world.input().touch_down(kTapFinger, progress_.touch_at);
    progress_.phase = 1;
    return Step::NextFrame;
}

ScenarioRunner::Step ScenarioRunner::wait_until(const Command& c, World& world, std::string& why) {
    SceneObject* o = find_object(world, c.target);
    if (o && o->active_in_hierarchy()) return Step::Done;
    if (!waited_for(c, world)) return Step::NextFrame;
    why = fmt::format("timed out after {} waiting for {} to be active", c.duration.text, c.target);
    return Step::Failed;
}

ScenarioRunner::Step ScenarioRunner::hold(const Command& c, World& world) {
    if (progress_.phase == 0) {
        world.input().key_event(c.key, true);
        progress_.phase = 1;
    }
    if (!waited_for(c, world)) return Step::NextFrame;
    world.input().key_event(c.key, false);
    return Step::Done;
}

}  // namespace holdout
