#pragma once
// A recorded run as a text file, one entry a line: the version, what the run started from (the
// game data's hash, the seed, the date, the network, the stored progress), then every event
// that reached the game from outside with the frame it came in, and last the number of frames
// and the digest of the state the run ended in. A file without that last line was cut short.
//
//   holdout-replay 1
//   game-data 3f2a…        seed 7        date 2024-05-01        network offline
//   pref int total_coins 10
//   120 touch-down 3 0 640 360       FRAME KIND CODE DOWN X Y: an InputEvent
//   300 focus lost                   the window lost (or gained) the focus
//   310 script set-pref\sCoins\sint\s5   a script line that changes the game directly
//   clip-length 2.5 radio_01         an answer of the audio backend
//   web-answer 0 95 0 200 URL BODY ERROR   the answer to the first download, on frame 95
//   end 5400 9c1d…

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/input_event.h"
#include "platform/engine/prefs_store.h"
#include "platform/services/web_request.h"

namespace holdout {

inline constexpr int kReplayVersion = 1;

struct ReplayStart {
    std::string game_data;  // hash of the effective game data
    uint64_t seed = 1;
    std::string date;     // YYYY-MM-DD, the local date the game saw
    bool online = false;  // whether the network counted as there
    bool dev = false;
    bool ad_player = false;                    // a player could watch and close the sample ads
    std::optional<double> mission_time_limit;  // seconds, when the command line set one
    std::string run;                           // how it was played, for people: "autoplay 5 expert"
    std::map<std::string, PrefValue> prefs;    // the stored progress at the start
};

struct FocusChange {
    bool gained = false;
    friend bool operator==(const FocusChange&, const FocusChange&) = default;
};

// One line of a scenario script that acts on the game other than through its input.
struct ScriptAction {
    std::string line;
    friend bool operator==(const ScriptAction&, const ScriptAction&) = default;
};

struct ReplayEvent {
    int64_t frame = 0;
    std::variant<InputEvent, FocusChange, ScriptAction> what;
    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

// The answer to the game's NUMBER-th download (from 0), as it arrived.
struct WebAnswer {
    int number = 0;
    int64_t frame = 0;
    std::string url;
    WebResult result;
};

struct Replay {
    ReplayStart start;
    std::map<std::string, float> clip_lengths;  // seconds, as the audio backend answered
    std::map<int, WebAnswer> web_answers;       // by the number of their request
    std::vector<ReplayEvent> events;
    int64_t frames = 0;
    std::string digest;
};

// Reads a whole file's text; nullopt with *error saying what is wrong and on which line.
std::optional<Replay> parse_replay(std::string_view text, std::string* error);

// Writes a recording as it happens. Lines are buffered and written out by flush() and finish().
class ReplayWriter {
  public:
    // Null with *error set when the file cannot be created.
    static std::unique_ptr<ReplayWriter> create(const std::string& path, std::string* error);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void write_start(const ReplayStart& start);
    void write_event(int64_t frame, const InputEvent& event);
    void write_focus(int64_t frame, bool gained);
    void write_script_action(int64_t frame, std::string_view line);
    void write_clip_length(std::string_view clip, float seconds);
    void write_web_answer(const WebAnswer& answer);
    void flush();
    // The last line; false with *error set when the file could not be written whole.
    bool finish(int64_t frames, std::string_view digest, std::string* error);

  private:
    ReplayWriter(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    void put_line(std::string_view line);

    std::FILE* file_;
    std::string path_;
    std::string buffer_;
    bool failed_ = false;
};

// A string as one token of a line (spaces, line breaks and backslashes escaped), and back.
std::string escape_token(std::string_view text);
std::optional<std::string> unescape_token(std::string_view token);

}  // namespace holdout
