#pragma once
// The game's one window: SDL2 video with an OpenGL ES 3.0 context, landscape, and the events of
// each frame turned into Input. Positions handed to Input are pixels with y from the bottom.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/math.h"

struct SDL_Window;
union SDL_Event;

namespace holdout {

struct WindowOptions {
    std::string title = "Holdout";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // Controller mappings in SDL's text format, read on top of SDL's own when the file exists.
    std::filesystem::path controller_mappings;
    // The compose table X11's input method reads while video starts, unless the user has one of
    // their own; none: the locale's.
    std::filesystem::path compose_table;
};

struct PollResult {
    bool quit = false;
    bool focus_lost = false;
    bool focus_gained = false;
};

class SdlGamepad;

class SdlWindow {
  public:
    // Null with *error set when SDL, the window or the GL context cannot be had.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string* error);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // Reads every waiting event. Quit and focus are answered at once; the input events wait in
    // the window for feed_input(), so that whoever runs the frame decides when its input begins.
    PollResult poll_events();
    // Hands the input events of the last poll_events() to `input`, in the order they came. With
    // `player_input` false only the screen's size goes in: a scripted run takes no one's input.
    void feed_input(Input& input, bool player_input);
    // Runs synchronously when the OS is about to send the app to the background or end it: the
    // last safe moment to save. On phones it may run on the OS's thread, not the game loop's.
    void set_background_handler(std::function<void()> handler);
    // Runs once, as the events of the frame after the first are read (the first picture is on
    // screen by then): set-up that the first picture need not wait for, and that a run of a
    // single frame never pays for.
    void after_first_swap(std::function<void()> work) { after_first_swap_ = std::move(work); }
    Vec2 size_pixels() const;
    void set_relative_mouse(bool on);
    void swap();
    // The game controller, from the second frame on; null before.
    SdlGamepad* gamepad() const { return gamepad_.get(); }

  private:
    SdlWindow(SDL_Window* window, void* context, std::filesystem::path controller_mappings);
    static int watch_events(void* self, SDL_Event* event);
    static void note(const SDL_Event& event, PollResult& result);
    void feed(const SDL_Event& event, Input& input);
    Vec2 window_to_pixels() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::function<void()> background_handler_;
    std::function<void()> after_first_swap_;
    bool swapped_ = false;
    bool watching_ = false;
    bool screen_size_sent_ = false;
    std::vector<SDL_Event> pending_;  // read by the last poll_events(), not yet fed
    std::filesystem::path controller_mappings_;
    std::unique_ptr<SdlGamepad> gamepad_;
};

}  // namespace holdout
