#include "app/game_window.h"

#include "platform/engine/picture_book.h"
#include "platform/engine/world.h"

namespace holdout {

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options,
                                             const std::filesystem::path& data_dir, const FontFiles& fonts,
                                             std::string* error) {
    auto window = SdlWindow::open(options, error);
    if (!window) return nullptr;
    return std::make_unique<GameWindow>(std::move(window), data_dir, fonts);
}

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
}

bool GameWindow::save_screenshot(World& world, const std::string& path) {
    draw(world);
    return renderer_.save_screenshot(path);
}

void GameWindow::end_frame(const Input& input) {
    if (input.pointer_capture() != pointer_captured_) {
        pointer_captured_ = input.pointer_capture();
        window_->set_relative_mouse(pointer_captured_);
    }
    window_->swap();
}

}  // namespace holdout
