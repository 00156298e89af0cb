/*
 * Joins the SDL window and the renderer into the window side of a frame. Events and input pass
 * straight to the window; drawing has the world fill a reused draw list, which the renderer then
 * renders. Each draw also feeds a watch on the active scene, which decides when cached texts and
 * free heap are released.
 */
#include "app/game_window.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/engine/picture_book.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"

namespace holdout {

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options,
                                             const std::filesystem::path& data_dir, const FontFiles& fonts,
                                             std::string* error) {
    auto window = SdlWindow::open(options, error);
    if (!window) return nullptr;
    return std::make_unique<GameWindow>(std::move(window), data_dir, fonts);
}

// The renderer is built on *window_, so window_ must be declared before it: members are
// initialised in declaration order.
GameWindow::GameWindow(std::unique_ptr<SdlWindow> window, const std::filesystem::path& data_dir,
                       const FontFiles& fonts)
    : window_(std::move(window)), renderer_(*window_, data_dir, fonts) {}

PollResult GameWindow::poll_events() {
    return window_->poll_events();
}

void GameWindow::feed_input(Input& input, bool player_input) {
    window_->feed_input(input, player_input);
}

void GameWindow::draw(World& world) {
    world.build_draw_list(frame_);
    renderer_.set_pictures(world.service<PictureBook>());
    renderer_.render(frame_);
    after_drawing(world);
}

// A scene that has come in and drawn its first frames no longer needs the texts of the one before,
// and the heap that scene and the shader compiles freed is given back rather than kept by malloc.
void GameWindow::after_drawing(World& world) {
    switch (scene_watch_.frame_drawn(world.scenes().active_scene())) {
        case SceneSettleWatch::Event::Changed:
            // Marks where the new scene's text use begins; the release on settling is measured
            // from here, sparing texts used since.
            text_mark_ = renderer_.text_use_mark();
            break;
        case SceneSettleWatch::Event::Settled:
            renderer_.release_texts_unused_since(text_mark_);
#ifdef __GLIBC__
            malloc_trim(0);
#endif
            break;
        case SceneSettleWatch::Event::None:
            break;
    }
}

bool GameWindow::save_screenshot(World& world, const std::string& path) {
    // Draws afresh without a swap, and the scene watch counts it as a drawn frame.
    draw(world);
    return renderer_.save_screenshot(path);
}

void GameWindow::end_frame(const Input& input) {
    // The window is told only when the capture wish changes, not every frame.
    if (input.pointer_capture() != pointer_captured_) {
        pointer_captured_ = input.pointer_capture();
        window_->set_relative_mouse(pointer_captured_);
    }
    window_->swap();
}

}  // namespace holdout
