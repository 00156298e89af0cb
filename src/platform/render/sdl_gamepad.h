#pragma once
// The game controller, through SDL's game-controller interface: the first mapped controller
// plugged in is the player's (another one takes over when it is pulled out), its events become
// Input's pad events, and its motors shake.
// Mappings come from SDL's own database and from an optional file in SDL's text format.

#include <filesystem>

#include "platform/engine/input.h"

struct _SDL_GameController;
union SDL_Event;

namespace holdout {

class SdlGamepad {
  public:
    // Starts SDL's controller subsystem and reads `mappings` when that file exists. A machine
    // without the subsystem plays on without a controller, with a log line.
    explicit SdlGamepad(const std::filesystem::path& mappings);
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;
    ~SdlGamepad();

    // Turns a controller or joystick event into Input's pad calls; other events are left alone.
    void feed(const SDL_Event& event, Input& input);
    // The player's controller, or null while none is plugged in.
    _SDL_GameController* controller() const { return controller_; }

  private:
    void add(int device_index, Input& input);
    void remove(int instance_id, Input& input);

    bool subsystem_ = false;
    _SDL_GameController* controller_ = nullptr;
    int instance_id_ = -1;
};

// SDL's names for the game's buttons and axes, or null for one the game does not use.
const PadButton* pad_button_for(int sdl_button);
const PadAxis* pad_axis_for(int sdl_axis);
// An SDL axis reading (-32768 … 32767, sticks pointing down for positive y) as the game's value.
float pad_axis_value(PadAxis axis, int raw);

}  // namespace holdout
