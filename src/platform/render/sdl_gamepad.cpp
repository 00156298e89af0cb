/*
 * Turns SDL's controller events into Input's pad calls for one open controller at a time. A
 * device-added event leads to add(), which opens the controller and records its joystick instance
 * id. From then on button and axis events count only when they carry that id, and a removal with
 * that id closes the controller and searches for a successor. Two tables translate SDL's codes,
 * and a code found in neither is dropped. The constructor must have started the subsystem, or
 * feed() ignores every event.
 */
#include "platform/render/sdl_gamepad.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <array>
#include <system_error>
#include <utility>

namespace holdout {

namespace {

constexpr std::array<std::pair<SDL_GameControllerButton, PadButton>, 14> kButtons{{
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
}};

constexpr std::array<std::pair<SDL_GameControllerAxis, PadAxis>, 6> kAxes{{
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger},
}};

const char* or_unnamed(const char* name) {
    return name ? name : "unnamed";
}

}  // namespace

// SDL's sticks point down for positive y; the game's point up.
float pad_axis_value(PadAxis axis, int raw) {
    // The signed 16-bit range is lopsided, so each side has its own divisor and both ends land
    // exactly: -32768 / 32768 is -1 and 32767 / 32767 is 1.
    float v = raw < 0 ? static_cast<float>(raw) / 32768.f : static_cast<float>(raw) / 32767.f;
    // Only the sticks' y axes flip, so a stick pushed fully up, raw -32768, comes out as 1.
    // Triggers and x axes keep their sign.
    return axis == PadAxis::LeftY || axis == PadAxis::RightY ? -v : v;
}

// The pointer leads into kButtons, which lives as long as the program, so callers may keep it and
// must not free it. The loop has to bind by reference: the address of a copied pair would dangle.
const PadButton* pad_button_for(int sdl_button) {
    for (const auto& [sdl, pad] : kButtons)
        if (sdl == sdl_button) return &pad;
    return nullptr;
}

const PadAxis* pad_axis_for(int sdl_axis) {
    for (const auto& [sdl, pad] : kAxes)
        if (sdl == sdl_axis) return &pad;
    return nullptr;
}

SdlGamepad::SdlGamepad(const std::filesystem::path& mappings) {
    // Remembered so that the destructor quits the subsystem only if this start succeeded; SDL
    // counts starts and quits against each other.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem_) {
        spdlog::info("no game controllers: SDL's controller support is unavailable ({})", SDL_GetError());
        return;
    }
    std::error_code error;
    // The error_code overload makes a failed lookup count as a missing file instead of throwing.
    if (mappings.empty() || !std::filesystem::exists(mappings, error)) return;
    int added = SDL_GameControllerAddMappingsFromFile(mappings.string().c_str());
    // SDL returns the number of mappings added, or -1 on failure, so a file that adds none still
    // counts as read.
    if (added < 0)
        spdlog::warn("controller mappings {} not read: {}", mappings.string(), SDL_GetError());
    else
        spdlog::info("controller mappings: {} read from {}", added, mappings.string());
}

SdlGamepad::~SdlGamepad() {
    // The controller is closed first, while the subsystem it belongs to is still running.
    if (controller_) SDL_GameControllerClose(controller_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepad::add(int device_index, Input& input) {
    if (controller_) return;  // one player, one controller: the first one plugged in
    controller_ = SDL_GameControllerOpen(device_index);
    // controller_ stays null after a failed open, so a later device-added event can try again.
    if (!controller_) {
        spdlog::warn("controller {} cannot be opened: {}", device_index, SDL_GetError());
        return;
    }
    // A device index is only a place in SDL's current list and shifts as devices come and go. The
    // instance id stays with the controller while it is connected, and later events carry it.
    instance_id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    spdlog::info("controller connected: {}", or_unnamed(SDL_GameControllerName(controller_)));
    input.pad_connection_event(true);
}

void SdlGamepad::remove(int instance_id, Input& input) {
    // Pulling out a controller that is not the player's changes nothing.
    if (!controller_ || instance_id != instance_id_) return;
    SDL_GameControllerClose(controller_);
    // Must be cleared before the loop below, because add() returns at once while a controller is
    // held.
    controller_ = nullptr;
    instance_id_ = -1;
    spdlog::info("controller removed");
    // Reported before the search, so when another controller takes over Input hears false first
    // and then true.
    input.pad_connection_event(false);
    // Another controller still plugged in takes over.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) add(i, input);
}

void SdlGamepad::feed(const SDL_Event& event, Input& input) {
    if (!subsystem_) return;
    switch (event.type) {
        case SDL_JOYDEVICEADDED:
            // A mapped joystick arrives again as a controller; only the others need a word.
            if (!SDL_IsGameController(event.jdevice.which))
                spdlog::warn(
                    "controller \"{}\" has no mapping and is not used (add one to gamecontrollerdb.txt)",
                    or_unnamed(SDL_JoystickNameForIndex(event.jdevice.which)));
            break;
        // Here `which` is a device index, as add() expects; in the removal event below it is an
        // instance id, as remove() expects. The two are not interchangeable.
        case SDL_CONTROLLERDEVICEADDED:
            add(event.cdevice.which, input);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            remove(event.cdevice.which, input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Drops buttons of any controller other than the one add() opened.
            if (event.cbutton.which != instance_id_) break;
            if (const PadButton* b = pad_button_for(event.cbutton.button))
                input.pad_button_event(*b, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.which != instance_id_) break;
            if (const PadAxis* a = pad_axis_for(event.caxis.axis))
                input.pad_axis_event(*a, pad_axis_value(*a, event.caxis.value));
            break;
        default:
            break;
    }
}

}  // namespace holdout
