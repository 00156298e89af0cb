#pragma once
// The window's part of a frame: the SDL window's events, the GL renderer and the frame shown.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frame_driver.h"
#include "app/scene_settle_watch.h"
#include "platform/engine/draw_list.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/sdl_window.h"

namespace holdout {

class GameWindow final : public FrameWindow {
  public:
    // Null with *error set when the window cannot be opened.
    static std::unique_ptr<GameWindow> open(const WindowOptions& options,
                                            const std::filesystem::path& data_dir, const FontFiles& fonts,
                                            std::string* error);
    GameWindow(std::unique_ptr<SdlWindow> window, const std::filesystem::path& data_dir,
               const FontFiles& fonts);

    PollResult poll_events() override;
    void feed_input(Input& input, bool player_input) override;
    void draw(World& world) override;
    bool save_screenshot(World& world, const std::string& path) override;
    void end_frame(const Input& input) override;

    SdlWindow& sdl_window() { return *window_; }

  private:
    void after_drawing(World& world);

    std::unique_ptr<SdlWindow> window_;
    GlRenderer renderer_;
    DrawList frame_;
    bool pointer_captured_ = false;
    SceneSettleWatch scene_watch_;
    std::uint64_t text_mark_ = 0;  // taken as the active scene came in
};

}  // namespace holdout
