#pragma once
// One call on the backend side of Input, as a value: what the window, a scenario, the bot or a
// replay fed in. Every kind fits the same few fields, so that a recorder can keep them all
// alike; a new kind is a line in `InputEventKind` and its name below.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/math.h"

namespace holdout {

enum class InputEventKind : uint8_t {
    Key,          // code: Key, down
    MouseMove,    // value: position
    MouseMotion,  // value: relative motion
    MouseButton,  // code: MouseButton, down
    MouseWheel,   // value.x: notches
    TouchDown,    // code: finger, value: position
    TouchMove,    // code: finger, value: position
    TouchUp,      // code: finger, value: position
    ScreenSize,   // value: pixels
    ReleaseAll,
    PadConnection,  // down: connected
    PadButton,      // code: PadButton, down
    PadAxis,        // code: PadAxis, value.x: position
    Count
};

inline constexpr std::array<std::string_view, static_cast<size_t>(InputEventKind::Count)> kInputEventNames = {
    "key",      "mouse-move",  "mouse-motion", "mouse-button",   "wheel",      "touch-down", "touch-move",
    "touch-up", "screen-size", "release-all",  "pad-connection", "pad-button", "pad-axis",
};

inline std::string_view name_of(InputEventKind kind) {
    return kInputEventNames[static_cast<size_t>(kind)];
}

inline std::optional<InputEventKind> input_event_kind(std::string_view name) {
    for (size_t i = 0; i < kInputEventNames.size(); ++i)
        if (kInputEventNames[i] == name) return static_cast<InputEventKind>(i);
    return std::nullopt;
}

struct InputEvent {
    InputEventKind kind = InputEventKind::ReleaseAll;
    int code = 0;  // a key, a button, a finger
    bool down = false;
    Vec2 value;  // a position, a motion, a size, notches

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Hears every event that reaches an Input, before it takes effect.
class InputEventSink {
  public:
    virtual ~InputEventSink() = default;
    virtual void on_input_event(const InputEvent& event) = 0;
};

}  // namespace holdout
