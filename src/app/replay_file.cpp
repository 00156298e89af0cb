/*
 * Turns a recorded run into lines of text and back. ReplayWriter collects lines in one buffer that
 * goes to the file when it is large, on flush() and at the end; write_start has to come first,
 * because the parser wants the version line on top, and finish last, because nothing may follow
 * the end line. Parser cuts the text into lines and space-separated tokens, sorts each line by its
 * first token and fills one Replay, giving up at the first bad line. Both directions meet in
 * escape_token and unescape_token, which keep a string within one token, and in append_number and
 * number.
 */
#include "app/replay_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace holdout {

namespace {

constexpr std::string_view kMagic = "holdout-replay";
constexpr size_t kFlushBytes = 64 * 1024;

// Two spaces in a row give an empty token between them, and an empty line gives one empty token,
// so callers can read t[0] without asking. The tokens are views into the line and copy nothing.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t at = 0;
    // With <= a trailing space still yields its empty last token: "end " gives "end" and "".
    while (at <= line.size()) {
        size_t space = line.find(' ', at);
        if (space == std::string_view::npos) space = line.size();
        tokens.push_back(line.substr(at, space - at));
        at = space + 1;
    }
    return tokens;
}

// Accepts a token only if the number fills it: "12x", an empty token and a value too large for T
// all give nullopt.
template <typename T>
std::optional<T> number(std::string_view token) {
    T value{};
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size() || token.empty()) return std::nullopt;
    return value;
}

std::optional<bool> flag(std::string_view token) {
    if (token == "0") return false;
    if (token == "1") return true;
    return std::nullopt;
}

// Without a precision, to_chars writes the shortest text that reads back as the same value, so
// floats keep their exact value through the file. 32 characters hold the longest int64_t or
// double.
template <typename T>
void append_number(std::string& out, T value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, ec == std::errc() ? end : text);
}

// These names have to match the ones pref_value reads.
std::string_view pref_type(const PrefValue& value) {
    if (std::holds_alternative<int32_t>(value)) return "int";
    return std::holds_alternative<float>(value) ? "float" : "string";
}

// The type name decides how the token is read: 5 becomes an int32_t under "int", a float under
// "float" and the text "5" under "string".
std::optional<PrefValue> pref_value(std::string_view type, std::string_view token) {
    if (type == "int") {
        if (auto i = number<int32_t>(token)) return *i;
    } else if (type == "float") {
        if (auto f = number<float>(token)) return *f;
    } else if (type == "string") {
        if (auto s = unescape_token(token)) return *s;
    }
    return std::nullopt;
}

// Reads the lines in order; each entry checks its own fields.
class Parser {
  public:
    std::optional<Replay> parse(std::string_view text, std::string* error);

  private:
    // An empty string when the line is good; otherwise why not.
    std::string entry(const std::vector<std::string_view>& t);
    std::string start_entry(const std::vector<std::string_view>& t);
    std::string event_entry(int64_t frame, const std::vector<std::string_view>& t);
    std::string web_answer_entry(const std::vector<std::string_view>& t);

    // Filled line by line and moved out at the end, so one Parser serves one parse.
    Replay replay_;
    bool ended_ = false;
    // The frame of the latest event; neither a later event nor the end line may go below it.
    int64_t last_frame_ = 0;
};

std::optional<Replay> Parser::parse(std::string_view text, std::string* error) {
    int line_no = 0;
    bool versioned = false;
    while (!text.empty()) {
        size_t newline = text.find('\n');
        // Every line needs its line break, the end line too: a digest cut off halfway would
        // otherwise still look like a whole token.
        if (newline == std::string_view::npos) {
            *error = fmt::format("line {} is cut short: the recording ends in the middle of it", line_no + 1);
            return std::nullopt;
        }
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        ++line_no;
        auto tokens = split(line);
        std::string why;
        if (!versioned) {
            if (tokens.size() != 2 || tokens[0] != kMagic || !number<int>(tokens[1])) {
                *error =
                    "it is not a recording of this game (its first line is not \"holdout-replay VERSION\")";
                return std::nullopt;
            }
            // Checked before any other line is read, so a recording of another version is refused
            // for its version and not for an entry unknown here.
            if (*number<int>(tokens[1]) != kReplayVersion) {
                *error = fmt::format("it is a recording of version {}; this program plays version {}",
                                     tokens[1], kReplayVersion);
                return std::nullopt;
            }
            versioned = true;
            continue;
        }
        // Even an empty line after the end line is refused.
        if (ended_) why = "it goes on after the end line";
        if (why.empty()) why = entry(tokens);
        if (!why.empty()) {
            *error = fmt::format("line {}: {}", line_no, why);
            return std::nullopt;
        }
    }
    if (!versioned) {
        *error = "it is empty";
        return std::nullopt;
    }
    if (!ended_) {
        *error = "it has no end line: the recording was cut short";
        return std::nullopt;
    }
    // These two have no usable default. Other start entries may be missing and then keep the
    // values ReplayStart gives them, such as seed 1.
    if (replay_.start.game_data.empty() || replay_.start.date.empty()) {
        *error = "it does not say which game data and date it was recorded with";
        return std::nullopt;
    }
    // replay_ is a member, so without the move it would be copied.
    return std::move(replay_);
}

// A line that begins with a number is an event on that frame; otherwise the first word names the
// entry. Words not known here go to start_entry, which refuses what it does not know either.
std::string Parser::entry(const std::vector<std::string_view>& t) {
    if (auto frame = number<int64_t>(t[0])) {
        // Equal frames are fine, as several events can share one. Going back is not: ReplayPlayer
        // walks the events with a single cursor and would get stuck on one whose frame has passed.
        if (*frame < last_frame_) return fmt::format("frame {} comes after frame {}", *frame, last_frame_);
        last_frame_ = *frame;
        return event_entry(*frame, t);
    }
    if (t[0] == "end") {
        if (t.size() != 3 || !number<int64_t>(t[1]) || t[2].empty()) return "expected \"end FRAMES DIGEST\"";
        replay_.frames = *number<int64_t>(t[1]);
        if (replay_.frames < last_frame_) return "it ends before the frame of its last event";
        replay_.digest = std::string(t[2]);
        ended_ = true;
        return {};
    }
    // The frame of a web answer is its third token, so it takes no part in the order check above
    // and the line may stand between events of other frames.
    if (t[0] == "web-answer") return web_answer_entry(t);
    if (t[0] == "clip-length") {
        auto seconds = t.size() == 3 ? number<float>(t[1]) : std::nullopt;
        auto clip = t.size() == 3 ? unescape_token(t[2]) : std::nullopt;
        if (!seconds || !clip) return "expected \"clip-length SECONDS CLIP\"";
        // A second line for the same clip replaces the first.
        replay_.clip_lengths[*clip] = *seconds;
        return {};
    }
    return start_entry(t);
}

// Each branch tests the name, the token count and the value together, so a known name with a bad
// value, such as "dev 2", falls through to the last branch and gets the same message as an unknown
// name.
std::string Parser::start_entry(const std::vector<std::string_view>& t) {
    ReplayStart& start = replay_.start;
    const std::string_view name = t[0];
    const bool one = t.size() == 2;
    if (name == "game-data" && one && !t[1].empty()) {
        start.game_data = std::string(t[1]);
    } else if (name == "seed" && one && number<uint64_t>(t[1])) {
        start.seed = *number<uint64_t>(t[1]);
    } else if (name == "date" && one && t[1].size() == 10) {
        start.date = std::string(t[1]);
    } else if (name == "network" && one && (t[1] == "online" || t[1] == "offline")) {
        start.online = t[1] == "online";
    } else if (name == "dev" && one && flag(t[1])) {
        start.dev = *flag(t[1]);
    } else if (name == "ad-player" && one && flag(t[1])) {
        start.ad_player = *flag(t[1]);
    } else if (name == "mission-time-limit" && one && number<double>(t[1])) {
        start.mission_time_limit = *number<double>(t[1]);
    } else if (name == "run" && one && unescape_token(t[1])) {
        start.run = *unescape_token(t[1]);
    } else if (name == "pref" && t.size() == 4) {
        auto key = unescape_token(t[2]);
        auto value = pref_value(t[1], t[3]);
        if (!key || !value) return "expected \"pref int|float|string KEY VALUE\"";
        start.prefs[*key] = *value;
    } else {
        return fmt::format("\"{}\" is not an entry of a recording, or its value is not valid", name);
    }
    return {};
}

std::string Parser::web_answer_entry(const std::vector<std::string_view>& t) {
    // Bounds the number before it is cast to Status. A status added to the enum after Cancelled
    // would be refused until this names the new last one.
    constexpr int kLastStatus = static_cast<int>(WebResult::Status::Cancelled);
    // With any other token count each field below stays nullopt without t being indexed, and the
    // one test after them refuses the line.
    const bool eight = t.size() == 8;
    auto request = eight ? number<int>(t[1]) : std::nullopt;
    auto frame = eight ? number<int64_t>(t[2]) : std::nullopt;
    auto status = eight ? number<int>(t[3]) : std::nullopt;
    auto http = eight ? number<long>(t[4]) : std::nullopt;
    auto url = eight ? unescape_token(t[5]) : std::nullopt;
    auto body = eight ? unescape_token(t[6]) : std::nullopt;
    auto error = eight ? unescape_token(t[7]) : std::nullopt;
    if (!request || *request < 0 || !frame || !status || *status < 0 || *status > kLastStatus || !http ||
        !url || !body || !error)
        return "expected \"web-answer NUMBER FRAME STATUS HTTP-STATUS URL BODY ERROR\"";
    WebResult result{static_cast<WebResult::Status>(*status), *http, std::move(*body), std::move(*error)};
    // Keyed by the request's number, so the lines may come in any order.
    replay_.web_answers[*request] = {*request, *frame, std::move(*url), std::move(result)};
    return {};
}

// "120 touch-down 3 0 640 360" arrives with frame 120 already read and becomes kind touch-down,
// code 3, down false and value (640, 360). Focus and script lines have three tokens and are tried
// first; what is left has to name an input event kind.
std::string Parser::event_entry(int64_t frame, const std::vector<std::string_view>& t) {
    if (t.size() == 3 && t[1] == "focus" && (t[2] == "lost" || t[2] == "gained")) {
        replay_.events.push_back({frame, FocusChange{t[2] == "gained"}});
        return {};
    }
    if (t.size() == 3 && t[1] == "script") {
        auto line = unescape_token(t[2]);
        if (!line) return "the script line is not escaped properly";
        replay_.events.push_back({frame, ScriptAction{*line}});
        return {};
    }
    auto kind = t.size() > 1 ? input_event_kind(t[1]) : std::nullopt;
    if (!kind) return fmt::format("\"{}\" is not an event of a recording", t.size() > 1 ? t[1] : "");
    InputEvent event;
    event.kind = *kind;
    auto code = t.size() == 6 ? number<int>(t[2]) : std::nullopt;
    auto down = t.size() == 6 ? flag(t[3]) : std::nullopt;
    auto x = t.size() == 6 ? number<float>(t[4]) : std::nullopt;
    auto y = t.size() == 6 ? number<float>(t[5]) : std::nullopt;
    if (!code || !down || !x || !y) return fmt::format("expected \"FRAME {} CODE DOWN X Y\"", t[1]);
    event.code = *code;
    event.down = *down;
    event.value = {*x, *y};
    replay_.events.push_back({frame, event});
    return {};
}

}  // namespace

// Spaces separate tokens and line breaks separate lines, so neither may appear as itself:
// "set-pref Coins" becomes set-pref\sCoins. The backslash is doubled so that a text already
// holding \s comes back unchanged.
std::string escape_token(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case ' ':
                out += "\\s";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    // An empty string still takes its place among the tokens.
    return out.empty() ? "\\0" : out;
}

std::optional<std::string> unescape_token(std::string_view token) {
    // Stands for the empty string only as the whole token; within a longer one, \0 is an unknown
    // escape and is refused.
    if (token == "\\0") return std::string();
    std::string out;
    for (size_t i = 0; i < token.size(); ++i) {
        if (token[i] != '\\') {
            out += token[i];
            continue;
        }
        // Steps on to the character after the backslash; a backslash at the very end has none.
        if (++i == token.size()) return std::nullopt;
        switch (token[i]) {
            case '\\':
                out += '\\';
                break;
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                return std::nullopt;
        }
    }
    // An empty token is a missing field, not an empty string, which is written as \0.
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<Replay> parse_replay(std::string_view text, std::string* error) {
    return Parser().parse(text, error);
}

// Opening with "wb" empties a file already at that path. The writer owns the open file and closes
// it in its destructor.
std::unique_ptr<ReplayWriter> ReplayWriter::create(const std::string& path, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        *error = fmt::format("{}: cannot be created: {}", path, std::strerror(errno));
        return nullptr;
    }
    return std::unique_ptr<ReplayWriter>(new ReplayWriter(file, path));
}

// Writes out what is still buffered but adds no end line, so a recording dropped without finish()
// is refused by parse_replay as cut short.
ReplayWriter::~ReplayWriter() {
    flush();
    std::fclose(file_);
}

void ReplayWriter::put_line(std::string_view line) {
    buffer_.append(line);
    buffer_ += '\n';
    if (buffer_.size() >= kFlushBytes) flush();
}

// A failed write is only remembered in failed_, for finish() to report; the run goes on. The
// buffer is cleared even then, so it cannot grow without end on a full disk.
void ReplayWriter::flush() {
    if (buffer_.empty()) return;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size() || std::fflush(file_) != 0)
        failed_ = true;
    buffer_.clear();
}

void ReplayWriter::write_start(const ReplayStart& start) {
    put_line(fmt::format("{} {}", kMagic, kReplayVersion));
    put_line("game-data " + start.game_data);
    put_line(fmt::format("seed {}", start.seed));
    put_line("date " + start.date);
    put_line(start.online ? "network online" : "network offline");
    put_line(fmt::format("dev {:d}", start.dev));
    put_line(fmt::format("ad-player {:d}", start.ad_player));
    // Left out when there is no limit, which the parser reads as none set.
    if (start.mission_time_limit) {
        std::string line = "mission-time-limit ";
        append_number(line, *start.mission_time_limit);
        put_line(line);
    }
    // Escaped because it holds spaces: "autoplay 5 expert" has to stay one token.
    put_line("run " + escape_token(start.run));
    for (const auto& [key, value] : start.prefs) {
        std::string line = fmt::format("pref {} {} ", pref_type(value), escape_token(key));
        // The variant holds one type, so one of these three appends, the same one pref_type named.
        if (auto i = std::get_if<int32_t>(&value)) append_number(line, *i);
        if (auto f = std::get_if<float>(&value)) append_number(line, *f);
        if (auto s = std::get_if<std::string>(&value)) line += escape_token(*s);
        put_line(line);
    }
}

// Builds the line straight in buffer_ and so repeats put_line's line break and size check. The
// field order is the one event_entry reads.
void ReplayWriter::write_event(int64_t frame, const InputEvent& event) {
    // The hot path of a recording: no allocation beyond the buffer's own growth.
    append_number(buffer_, frame);
    buffer_ += ' ';
    buffer_ += name_of(event.kind);
    buffer_ += ' ';
    append_number(buffer_, event.code);
    buffer_ += event.down ? " 1 " : " 0 ";
    append_number(buffer_, event.value.x);
    buffer_ += ' ';
    append_number(buffer_, event.value.y);
    buffer_ += '\n';
    if (buffer_.size() >= kFlushBytes) flush();
}

void ReplayWriter::write_focus(int64_t frame, bool gained) {
    put_line(fmt::format("{} focus {}", frame, gained ? "gained" : "lost"));
}

void ReplayWriter::write_script_action(int64_t frame, std::string_view line) {
    put_line(fmt::format("{} script {}", frame, escape_token(line)));
}

void ReplayWriter::write_clip_length(std::string_view clip, float seconds) {
    std::string line = "clip-length ";
    append_number(line, seconds);
    put_line(line + " " + escape_token(clip));
}

void ReplayWriter::write_web_answer(const WebAnswer& answer) {
    const WebResult& r = answer.result;
    put_line(fmt::format("web-answer {} {} {} {} {} {} {}", answer.number, answer.frame,
                         static_cast<int>(r.status), r.http_status, escape_token(answer.url),
                         escape_token(r.body), escape_token(r.error)));
}

// The digest goes in unescaped and has to be a single non-empty token for the parser to take the
// line. failed_ also covers flushes made earlier in the run, so true means each of them succeeded.
bool ReplayWriter::finish(int64_t frames, std::string_view digest, std::string* error) {
    put_line(fmt::format("end {} {}", frames, digest));
    flush();
    if (!failed_) return true;
    *error = fmt::format("{}: cannot be written whole: {}", path_, std::strerror(errno));
    return false;
}

}  // namespace holdout
