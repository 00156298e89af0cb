#pragma once
// The loading panel: loads a scene in the background behind a bar and a percentage, holds
// the finished load at "99%" for a moment, then lets the new scene in.

#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class loading_text final : public Component {
  public:
    Ref<Text> loading_string;
    std::vector<ObjectRef> objs;
    Ref<Text> percentage_loaded;
    Ref<Image> loading_bar;
    Ref<Image> loading_bar_bg;
    bool loaded = false;
    int counter = 0;
    ObjectRef ads_obj;

    void start() override;
    void on_enable() override;

    void start_loading(std::string scene_name);
    void start_loading_loaded();
    void Hide_Banner();

    bool receive_message(std::string_view name, const MessageArg& arg) override;

    static constexpr int kHoldFrames = 15;  // frames shown at "99%" once the load is ready

  private:
    Routine load_scene(std::string scene_name);
    void show_progress(float progress);
};

}  // namespace holdout
