#pragma once
// Reads a scenario script, one command a line:
//
//   tap PATH                      press and release a finger on the middle of an interface object
//   drag PATH DX DY               press on its middle, move by DX, DY reference pixels (y up), release
//   slide PATH VALUE              set the Slider on PATH to VALUE, as a drag along it would
//   wait 1.5s | wait 30f          let unscaled seconds or frames pass
//   wait-real 2s                  let real seconds pass, with frames paced to the real clock
//   wait-until-idle 10s           wait (at most the real time given) until no download or picture decode is
//   in flight wait-until PATH active [10s]  wait (at most the timeout) for an object to become active
//   wait-until PATH text "text" 2s   wait (at most the time given) for an object's Text to read so
//   expect-active PATH, expect-inactive PATH, expect-text PATH "text", expect-scene NAME
//   expect-pref KEY VALUE, expect-no-pref KEY, set-pref KEY int|float|string VALUE
//   send PATH MESSAGE [ARG]       ARG: "text", true, false, an integer or a decimal
//   screenshot FILE, dump-scene FILE, expect-log "text" (any line logged so far, such as the
//                                 "Opening URL: " line of an opened link), expect-no-log "text"
//   expect-no-overlap PATH PATH...   no two of the objects' rectangles on screen intersect
//   expect-gap PIXELS PATH PATH...   … and each two are at least PIXELS (reference) apart
//   expect-on-screen PATH...         each object lies wholly on the screen
//   key KEY down|up, hold KEY DURATION
//                                 KEY: w a s d q e r f h c z x space escape enter tab leftshift
//                                 left right up down num1 … num6
//   pad BUTTON down|up            a controller button; BUTTON: a b x y left-shoulder
//                                 right-shoulder back start dpad-up dpad-down dpad-left
//                                 dpad-right left-stick right-stick
//   pad-axis AXIS VALUE           a stick (-1 … 1, y up) or trigger (0 … 1); AXIS: left-x left-y
//                                 right-x right-y left-trigger right-trigger
//   pad connect | pad disconnect  a controller plugged in or pulled out
//
// Blank lines and lines starting with '#' are skipped. PATH is a name path from a scene root; a
// name with spaces is quoted ("Main Camera"). FILE paths are relative to the current directory.
// The whole script is parsed before anything runs, so a typo on the last line costs no run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/message.h"
#include "platform/engine/prefs_store.h"

namespace holdout::scenario {

enum class Op {
    Tap,
    Drag,
    Slide,
    Wait,
    WaitReal,
    WaitUntilIdle,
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
    ExpectNoLog,
    KeyEvent,
    Hold,
    PadButtonEvent,
    PadAxisEvent,
    PadConnection,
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

struct Command {
    Op op = Op::Wait;
    int line = 0;
    std::string source;  // the line as written, for failures
    std::string target;  // PATH, KEY or FILE
    std::string name;    // message name, scene name
    Token value;         // expected text, expected pref value
    PrefValue pref;      // the value set-pref writes
    Duration duration;
    bool wait_for_text = false;  // wait-until: for `value` on the Text, not for activity
    MessageArg arg;
    Key key = Key::W;
    PadButton pad_button = PadButton::A;
    PadAxis pad_axis = PadAxis::LeftX;
    bool down = false;               // a key or pad button pressed; a controller connected
    float dx = 0.f, dy = 0.f;        // drag: reference pixels
    float number = 0.f;              // slide: the slider's value; pad-axis: the axis' value
    std::vector<std::string> paths;  // layout checks
    float gap = 0.f;                 // reference pixels kept clear between their objects
};

// Parses a whole script. Errors: nullopt and *error = "FILE:LINE: reason".
std::optional<std::vector<Command>> parse(std::string_view text, std::string_view file_name,
                                          std::string* error);

// The number syntax of scripts, shared by the checks that compare against stored values.
std::optional<int32_t> parse_int(std::string_view s);
std::optional<double> parse_decimal(std::string_view s);  // plain decimal notation only
// `text` in double quotes, with the escapes a script would need to write it.
std::string in_quotes(std::string_view text);

}  // namespace holdout::scenario
