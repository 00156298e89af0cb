/*
 * Turns a scenario script into a list of commands, or into one message for the first line that
 * fails. The text is cut into lines, each line into tokens, and the first token picks a row of the
 * syntax table, which gives the op and the argument counts. Only after the count fits does a
 * switch on the op read the arguments into the command's fields. Helpers return false or nullopt
 * and leave the reason in a string, to which the outermost function adds file name and line
 * number.
 */
#include "app/scenario_parser.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace holdout::scenario {

namespace {

// Used when `wait-until PATH active` names no timeout. The text "10s" stored beside it in
// parse_arguments must change with it.
constexpr double kDefaultTimeoutSeconds = 10.0;
constexpr size_t kMaxPaths = 64;  // objects one layout check compares

// The counts cover the arguments after the command's name, both ends included.
struct Syntax {
    std::string_view name;
    Op op;
    size_t min_args;
    size_t max_args;
    std::string_view usage;
};

// The minimum counts are what let parse_arguments index its arguments without checking: drag reads
// args[2] because its row demands 3. Lowering a minimum here needs a size check there. No row
// allows zero arguments, so args[0] always exists.
constexpr std::array kSyntax{
    Syntax{"tap", Op::Tap, 1, 1, "tap PATH"},
    Syntax{"drag", Op::Drag, 3, 3, "drag PATH DX DY"},
    Syntax{"slide", Op::Slide, 2, 2, "slide PATH VALUE"},
    Syntax{"wait", Op::Wait, 1, 1, "wait DURATION"},
    Syntax{"wait-real", Op::WaitReal, 1, 1, "wait-real SECONDS"},
    Syntax{"wait-until-idle", Op::WaitUntilIdle, 1, 1, "wait-until-idle TIMEOUT"},
    Syntax{"wait-until", Op::WaitUntil, 2, 4,
           "wait-until PATH active [TIMEOUT] | PATH text \"text\" TIMEOUT"},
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
    Syntax{"expect-no-log", Op::ExpectNoLog, 1, 1, "expect-no-log \"text\""},
    Syntax{"expect-no-overlap", Op::ExpectNoOverlap, 2, kMaxPaths, "expect-no-overlap PATH PATH..."},
    Syntax{"expect-gap", Op::ExpectGap, 3, kMaxPaths + 1, "expect-gap PIXELS PATH PATH..."},
    Syntax{"expect-on-screen", Op::ExpectOnScreen, 1, kMaxPaths, "expect-on-screen PATH..."},
    Syntax{"key", Op::KeyEvent, 2, 2, "key KEY down|up"},
    Syntax{"hold", Op::Hold, 2, 2, "hold KEY DURATION"},
    Syntax{"pad", Op::PadButtonEvent, 1, 2, "pad BUTTON down|up | pad connect|disconnect"},
    Syntax{"pad-axis", Op::PadAxisEvent, 2, 2, "pad-axis AXIS VALUE"},
};

// One shape for buttons and axes, so that find_pad_name serves both tables.
template <typename T>
struct PadName {
    std::string_view name;
    T value;
};

constexpr std::array kPadButtonNames{
    PadName<PadButton>{"a", PadButton::A},
    PadName<PadButton>{"b", PadButton::B},
    PadName<PadButton>{"x", PadButton::X},
    PadName<PadButton>{"y", PadButton::Y},
    PadName<PadButton>{"left-shoulder", PadButton::LeftShoulder},
    PadName<PadButton>{"right-shoulder", PadButton::RightShoulder},
    PadName<PadButton>{"back", PadButton::Back},
    PadName<PadButton>{"start", PadButton::Start},
    PadName<PadButton>{"dpad-up", PadButton::DpadUp},
    PadName<PadButton>{"dpad-down", PadButton::DpadDown},
    PadName<PadButton>{"dpad-left", PadButton::DpadLeft},
    PadName<PadButton>{"dpad-right", PadButton::DpadRight},
    PadName<PadButton>{"left-stick", PadButton::LeftStick},
    PadName<PadButton>{"right-stick", PadButton::RightStick},
};
// Compares the number of entries with Count, so the table and the enum have to grow together.
static_assert(kPadButtonNames.size() == static_cast<size_t>(PadButton::Count), "every button has a name");

constexpr std::array kPadAxisNames{
    PadName<PadAxis>{"left-x", PadAxis::LeftX},
    PadName<PadAxis>{"left-y", PadAxis::LeftY},
    PadName<PadAxis>{"right-x", PadAxis::RightX},
    PadName<PadAxis>{"right-y", PadAxis::RightY},
    PadName<PadAxis>{"left-trigger", PadAxis::LeftTrigger},
    PadName<PadAxis>{"right-trigger", PadAxis::RightTrigger},
};
static_assert(kPadAxisNames.size() == static_cast<size_t>(PadAxis::Count), "every axis has a name");

// Names must match exactly, case included; the first match wins.
template <typename T, size_t N>
std::optional<T> find_pad_name(const std::array<PadName<T>, N>& names, std::string_view name) {
    for (const PadName<T>& n : names)
        if (n.name == name) return n.value;
    return std::nullopt;
}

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
    KeyName{"num6", Key::Num6},
};
// Tied to the enum's Count like the controller tables: a new key needs its script name here too.
static_assert(kKeyNames.size() == static_cast<size_t>(Key::Count), "every key has a script name");

// Always returns false, so a caller can set the reason and leave in one statement.
bool fail(std::string& why, std::string reason) {
    why = std::move(reason);
    return false;
}

bool is_space(char c) {
    return c == ' ' || c == '\t';
}

// Also drops '\r', so lines ending in CRLF read like those ending in LF. Inside a line '\r' is no
// separator, since is_space leaves it out.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (is_space(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (is_space(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Reads a double-quoted token starting at s[i] == '"'; i ends past the closing quote.
bool read_quoted(std::string_view s, size_t& i, Token& out, std::string& error) {
    out.quoted = true;
    // The first ++i steps over the opening quote. Spaces in between are kept as text.
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            ++i;
            // The closing quote must end the token: "a" b is two tokens, but "a"b is refused.
            if (i < s.size() && !is_space(s[i])) {
                error = "text after a closing quote";
                return false;
            }
            return true;
        }
        if (c == '\\') {
            // A backslash as the last character has nothing to escape and no closing quote can
            // follow, so it ends as an unterminated quote.
            if (i + 1 >= s.size()) break;
            char next = s[++i];
            if (next != '"' && next != '\\') {
                error = fmt::format("unknown escape \\{} (only \\\" and \\\\ are known)", next);
                return false;
            }
            // The escaped character replaces the backslash, so "a\"b" is stored as the three
            // characters a"b.
            c = next;
        }
        out.text.push_back(c);
    }
    error = "unterminated quote";
    return false;
}

// Returns an empty list for a line of spaces only. A pair of quotes with nothing between them
// still gives a token, with empty text and the quoted flag set.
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
            // Quotes count only at the start of a token, so ab"c" is an error and not a token with
            // quotes in it.
            if (token.text.find('"') != std::string::npos) {
                error = fmt::format("stray quote in {}", token.text);
                return std::nullopt;
            }
        }
        tokens.push_back(std::move(token));
    }
}

// Tells only how a number is written: 12 passes, 1.5 and 1e3 do not. Letters without an e pass as
// well and are left for parse_int to refuse.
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

bool parse_down_or_up(const Token& token, Command& c, std::string& error) {
    if (token.text != "down" && token.text != "up")
        return fail(error, fmt::format("expected down or up, got {}", token.text));
    c.down = token.text == "down";
    return true;
}

// `pad BUTTON down|up`, or `pad connect` and `pad disconnect`.
bool parse_pad(const std::vector<Token>& args, Command& c, std::string& error) {
    if (args.size() == 1) {
        if (args[0].text != "connect" && args[0].text != "disconnect")
            return fail(error, fmt::format("expected connect or disconnect, got {}", args[0].text));
        // The table gives every `pad` line the button op; the form with one argument changes it
        // here, and `down` then means connected.
        c.op = Op::PadConnection;
        c.down = args[0].text == "connect";
        return true;
    }
    // With two arguments the first has to be a button, so `pad connect down` fails as an unknown
    // button.
    auto button = find_pad_name(kPadButtonNames, args[0].text);
    if (!button) return fail(error, fmt::format("unknown controller button {}", args[0].text));
    c.pad_button = *button;
    return parse_down_or_up(args[1], c, error);
}

// The spelling picks the type, and the order matters. Quotes come first, so "true" in quotes stays
// text while a plain true is a bool. Then 3 becomes an int and 3.0 a float. A whole number too
// large for 32 bits, such as 3000000000, is refused and does not turn into a float.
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

// The result points into the constant table, so it stays valid for the whole run; null means no
// such command.
const Syntax* find_syntax(std::string_view name) {
    for (const Syntax& s : kSyntax)
        if (s.name == name) return &s;
    return nullptr;
}

// Here the type is named by the script and not taken from the spelling: `float 2` stores 2.0f, and
// `int 2.0` is an error. Numbers must stand without quotes, while a string may come either way.
bool parse_pref_value(const std::vector<Token>& args, Command& c, std::string& error) {
    const std::string& type = args[1].text;
    const Token& value = args[2];
    if (type == "int") {
        auto i = value.quoted ? std::nullopt : parse_int(value.text);
        if (!i) return fail(error, fmt::format("{} is not an int", value.text));
        c.pref = *i;
    } else if (type == "float") {
        auto f = value.quoted ? std::nullopt : parse_decimal(value.text);
        if (!f) return fail(error, fmt::format("{} is not a number", value.text));
        c.pref = static_cast<float>(*f);
    } else if (type == "string") {
        c.pref = value.text;
    } else {
        return fail(error, fmt::format("unknown type {} (int, float or string)", type));
    }
    // The token is kept next to the typed value, as the script wrote it.
    c.value = value;
    return true;
}

// Fills the command's fields from its arguments, already counted against the syntax.
bool parse_arguments(const std::vector<Token>& args, Command& c, std::string& error) {
    // These helpers set the error themselves, so a case can return their result directly.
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
    // A plain number that fits a float; text in quotes is not a number.
    auto number = [&](const Token& t, float& out) {
        auto d = t.quoted ? std::nullopt : parse_decimal(t.text);
        // The limit of ten million applies to either sign and is checked as a double, before the
        // value is narrowed to float.
        if (!d || std::fabs(*d) > 1e7) return fail(error, fmt::format("{} is not a number", t.text));
        out = static_cast<float>(*d);
        return true;
    };
    // Set for every op, even where the first argument is no path: `wait 2s` leaves "2s" here. The
    // ops that reach the default case, such as tap and screenshot, need nothing beyond it.
    c.target = args[0].text;
    switch (c.op) {
        case Op::Drag:
            // Stops at the first bad number, so the message names DX when both are wrong.
            return number(args[1], c.dx) && number(args[2], c.dy);
        case Op::Slide:
            return number(args[1], c.number);
        case Op::Wait:
            return duration(args[0]);
        case Op::WaitReal:
        case Op::WaitUntilIdle:
            if (!duration(args[0])) return false;
            // Frames are valid durations for other commands, but these two measure real time,
            // where a frame has no fixed length.
            if (c.duration.frames)
                return fail(error, fmt::format("{} counts real time: give seconds", args[0].text));
            return true;
        case Op::WaitUntil:
            // The keyword counts only without quotes; a quoted "text" in this place falls through
            // to the error below.
            if (args[1].text == "text" && !args[1].quoted) {
                // The table allows 2 to 4 arguments for both forms together, so each form checks
                // its own count: the text form takes exactly 4, the active form 2 or 3.
                if (args.size() != 4) return fail(error, "usage: wait-until PATH text \"text\" TIMEOUT");
                c.wait_for_text = true;
                c.value = args[2];
                return needs_quotes(args[2]) && duration(args[3]);
            }
            if (args[1].text != "active" || args[1].quoted)
                return fail(error, fmt::format("expected 'active' or 'text', got {}", args[1].text));
            if (args.size() == 4) return fail(error, "usage: wait-until PATH active [TIMEOUT]");
            if (args.size() == 3) return duration(args[2]);
            c.duration = {kDefaultTimeoutSeconds, false, "10s"};
            return true;
        case Op::ExpectText:
            c.value = args[1];
            return needs_quotes(args[1]);
        case Op::ExpectLog:
        case Op::ExpectNoLog:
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
                // Left untouched when the script gives no third argument.
                c.arg = *arg;
            }
            return true;
        case Op::ExpectGap: {
            auto gap = parse_decimal(args[0].text);
            if (args[0].quoted || !gap || *gap < 0.0)
                return fail(error, fmt::format("bad gap {} (reference pixels, 0 or more)", args[0].text));
            c.gap = static_cast<float>(*gap);
            // Starts at 1 because args[0] is the gap. That is also why the table allows kMaxPaths
            // + 1 arguments here: 65 arguments are one gap and 64 paths.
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
            // Both ops begin with a key name and differ in the second argument: hold takes a
            // duration, key takes down or up.
            if (c.op == Op::Hold) return duration(args[1]);
            return parse_down_or_up(args[1], c, error);
        }
        case Op::PadButtonEvent:
            return parse_pad(args, c, error);
        case Op::PadAxisEvent: {
            auto axis = find_pad_name(kPadAxisNames, args[0].text);
            if (!axis) return fail(error, fmt::format("unknown controller axis {}", args[0].text));
            c.pad_axis = *axis;
            if (!number(args[1], c.number)) return false;
            // Triggers rest at 0 and go one way, sticks go both ways: -0.5 is accepted for left-y
            // and refused for left-trigger. Both ends of the range are allowed.
            bool trigger = c.pad_axis == PadAxis::LeftTrigger || c.pad_axis == PadAxis::RightTrigger;
            if (c.number < (trigger ? 0.f : -1.f) || c.number > 1.f)
                return fail(error, fmt::format("{} is out of range ({})", args[1].text,
                                               trigger ? "0 … 1" : "-1 … 1"));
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
    // There is at least one token because parse skips blank lines and trims the rest. Any other
    // caller has to keep to that, as front() on an empty list is undefined.
    const Token& head = tokens->front();
    // A command name in quotes is not looked up and is reported as unknown.
    const Syntax* syntax = head.quoted ? nullptr : find_syntax(head.text);
    if (!syntax) {
        error = fmt::format("unknown command {}", head.text);
        return std::nullopt;
    }
    std::vector<Token> args(tokens->begin() + 1, tokens->end());
    // Must come before parse_arguments, which indexes by these counts.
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

}  // namespace

// All or nothing: the first bad line discards the commands already read. Text with no commands
// gives an empty list, which is a success and not nullopt. `error` may be null.
std::optional<std::vector<Command>> parse(std::string_view text, std::string_view file_name,
                                          std::string* error) {
    std::vector<Command> commands;
    int line_number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        // A last line without '\n' leaves end at npos; the rest is then set to empty, which ends
        // the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before the skip below, so that blank lines and comments keep the numbers equal
        // to those in an editor.
        ++line_number;
        // '#' starts a comment only as the first character after trimming; later in a line it is
        // ordinary text.
        if (line.empty() || line.front() == '#') continue;
        std::string reason;
        auto command = parse_line(line, reason);
        if (!command) {
            if (error) *error = fmt::format("{}:{}: {}", file_name, line_number, reason);
            return std::nullopt;
        }
        command->line = line_number;
        commands.push_back(std::move(*command));
    }
    return commands;
}

// The whole text must be one number that fits 32 bits: "12abc" fails because reading stops early,
// "2147483648" because it overflows. A leading minus is accepted, a leading plus is not.
std::optional<int32_t> parse_int(std::string_view s) {
    int32_t value = 0;
    if (s.empty() || s.front() == '+') return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// No "inf", "nan" or hexadecimal.
std::optional<double> parse_decimal(std::string_view s) {
    // Asking for a digit right after the optional minus turns away "inf", "nan", ".5" and "+1".
    size_t first_digit = !s.empty() && s.front() == '-' ? 1 : 0;
    if (first_digit >= s.size() || s[first_digit] < '0' || s[first_digit] > '9') return std::nullopt;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return std::nullopt;
    double value = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The character filter lets through texts such as "1-2"; there from_chars stops after the 1
    // and the end test refuses it. A value beyond a double, such as 1e999, fails through ec.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The reverse of read_quoted: it escapes just the two characters that function unescapes, so a"b
// becomes "a\"b" and reads back as a"b.
std::string in_quotes(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

}  // namespace holdout::scenario
