#include "platform/render/sdl_window.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/render/sdl_gamepad.h"

namespace holdout {
namespace {

std::optional<Key> key_for(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_E:
            return Key::E;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_F:
            return Key::F;
        case SDL_SCANCODE_H:
            return Key::H;
        case SDL_SCANCODE_C:
            return Key::C;
        case SDL_SCANCODE_Z:
            return Key::Z;
        case SDL_SCANCODE_X:
            return Key::X;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // the phone's back button
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_1:
            return Key::Num1;
        case SDL_SCANCODE_2:
            return Key::Num2;
        case SDL_SCANCODE_3:
            return Key::Num3;
        case SDL_SCANCODE_4:
            return Key::Num4;
        case SDL_SCANCODE_5:
            return Key::Num5;
        case SDL_SCANCODE_6:
            return Key::Num6;
        default:
            return std::nullopt;
    }
}

std::optional<MouseButton> button_for(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

void set_gl_attributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

void set_platform_hints() {
    // On X11 SDL makes the GLES context through GLX where the driver offers one, and falls back
    // to EGL otherwise; the renderer's libGLESv2 calls reach either through the GL vendor library.
    // GLX is kept on purpose: with the software rasteriser it presents through shared memory,
    // where EGL copies every frame through the X socket (a 1280 x 720 frame swaps about 3 ms
    // sooner on four cores). SDL_VIDEO_X11_FORCE_EGL=1 in the environment still picks EGL.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Fingers arrive as touches; a mouse must not pose as one.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// When SDL opens X11's input method, libX11 parses the locale's compose table: half a megabyte
// of text and about 10 ms of every start, for a game with no text entry. A table the user chose
// (XCOMPOSEFILE, or ~/.XCompose, which libX11 reads next) is left to be read; otherwise the
// game's small one stands in while video starts. The variable goes again once it has been read,
// so that programs started later, a browser opened for a link, see the user's environment.
class ComposeTableWhileVideoStarts {
  public:
    explicit ComposeTableWhileVideoStarts(const std::filesystem::path& table) {
        if (table.empty() || std::getenv("XCOMPOSEFILE") || user_has_own_table()) return;
        std::error_code ec;
        if (std::filesystem::is_regular_file(table, ec)) set_ = setenv("XCOMPOSEFILE", table.c_str(), 0) == 0;
    }
    ~ComposeTableWhileVideoStarts() {
        if (set_) unsetenv("XCOMPOSEFILE");
    }
    ComposeTableWhileVideoStarts(const ComposeTableWhileVideoStarts&) = delete;
    ComposeTableWhileVideoStarts& operator=(const ComposeTableWhileVideoStarts&) = delete;

  private:
    static bool user_has_own_table() {
        const char* home = std::getenv("HOME");
        std::error_code ec;
        return home && std::filesystem::exists(std::filesystem::path(home) / ".XCompose", ec);
    }

    bool set_ = false;
};

Uint32 window_flags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return flags;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return std::unique_ptr<SdlWindow>();
    };
    set_platform_hints();
    {
        ComposeTableWhileVideoStarts compose(options.compose_table);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video");
    }
    set_gl_attributes();
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, window_flags(options));
    if (!window) {
        auto result = fail("window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return result;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        auto result = fail("OpenGL ES 3.0 context");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return result;
    }
    SDL_GL_MakeCurrent(window, context);
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        spdlog::info("vsync not available: {}", SDL_GetError());
    SDL_StopTextInput();
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, context, options.controller_mappings));
}

SdlWindow::SdlWindow(SDL_Window* window, void* context, std::filesystem::path controller_mappings)
    : window_(window), context_(context), controller_mappings_(std::move(controller_mappings)) {}

SdlWindow::~SdlWindow() {
    gamepad_.reset();
    if (watching_) SDL_DelEventWatch(&SdlWindow::watch_events, this);
    if (SDL_GetRelativeMouseMode()) SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::set_background_handler(std::function<void()> handler) {
    background_handler_ = std::move(handler);
    if (!watching_) {
        SDL_AddEventWatch(&SdlWindow::watch_events, this);
        watching_ = true;
    }
}

int SdlWindow::watch_events(void* self, SDL_Event* event) {
    auto* window = static_cast<SdlWindow*>(self);
    bool leaving = event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING;
    if (leaving && window->background_handler_) window->background_handler_();
    return 1;
}

Vec2 SdlWindow::size_pixels() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Pixels per window unit on each axis; above 1 on high-density screens.
Vec2 SdlWindow::window_to_pixels() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Vec2 pixels = size_pixels();
    return {w > 0 ? pixels.x / w : 1.f, h > 0 ? pixels.y / h : 1.f};
}

void SdlWindow::set_relative_mouse(bool on) {
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
    // What a start is timed to from outside the program (the startup benchmark waits for it).
    if (!swapped_) spdlog::debug("first frame shown");
    swapped_ = true;
}

PollResult SdlWindow::poll_events() {
    if (swapped_ && after_first_swap_) std::exchange(after_first_swap_, nullptr)();
    PollResult result;
    pending_.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        note(event, result);
        pending_.push_back(event);
    }
    return result;
}

void SdlWindow::feed_input(Input& input, bool player_input) {
    // Looking for controllers takes a scan of the devices that the first picture need not wait
    // for: it starts with the second frame, and the ones already plugged in arrive as events of
    // the frame after.
    if (screen_size_sent_ && !gamepad_) gamepad_ = std::make_unique<SdlGamepad>(controller_mappings_);
    if (!screen_size_sent_) {
        input.set_screen_size(size_pixels());
        screen_size_sent_ = true;
    }
    for (const SDL_Event& event : pending_) {
        bool resized = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        if (resized) input.set_screen_size(size_pixels());
        if (!resized && player_input) feed(event, input);
    }
    pending_.clear();
}

// What an event means to the program, as opposed to the game's input.
void SdlWindow::note(const SDL_Event& event, PollResult& result) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            result.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            result.focus_lost = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            result.focus_gained = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) result.focus_lost = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) result.focus_gained = true;
            break;
        default:
            break;
    }
}

void SdlWindow::feed(const SDL_Event& event, Input& input) {
    Vec2 size = size_pixels();
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            input.release_all();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.release_all();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) break;
            if (auto key = key_for(event.key.keysym.scancode))
                input.key_event(*key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, already seen as a touch
            Vec2 k = window_to_pixels();
            // Input adds both kinds into one delta, so only one is fed: the relative motion while
            // the pointer is captured (its position stands still), the position otherwise.
            if (SDL_GetRelativeMouseMode())
                input.mouse_motion({event.motion.xrel * k.x, -event.motion.yrel * k.y});
            else
                input.mouse_move({event.motion.x * k.x, size.y - event.motion.y * k.y});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (!SDL_GetRelativeMouseMode()) {
                Vec2 k = window_to_pixels();
                input.mouse_move({event.button.x * k.x, size.y - event.button.y * k.y});
            }
            if (auto button = button_for(event.button.button))
                input.mouse_button_event(*button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            float notches = static_cast<float>(event.wheel.y);
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            input.mouse_wheel_event(notches);
            break;
        }
        case SDL_JOYDEVICEADDED:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            if (gamepad_) gamepad_->feed(event, input);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // a mouse posing as a finger
            int id = static_cast<int>(event.tfinger.fingerId);
            Vec2 p{event.tfinger.x * size.x, (1.f - event.tfinger.y) * size.y};
            if (event.type == SDL_FINGERDOWN) input.touch_down(id, p);
            if (event.type == SDL_FINGERMOTION) input.touch_move(id, p);
            if (event.type == SDL_FINGERUP) input.touch_up(id, p);
            break;
        }
        default:
            break;
    }
}

}  // namespace holdout
