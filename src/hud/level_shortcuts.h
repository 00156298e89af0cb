#pragma once
// Keyboard and window events of the level: keys press the on-screen buttons they stand for,
// so they follow the same rules (a hidden button does nothing), and losing the focus pauses.

#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class LevelShortcuts final : public Component {
public:
    struct Binding {
        Key key;
        ObjectRef button;
    };
    std::vector<Binding> bindings;  // the first active button of a key is pressed
    std::vector<ObjectRef> pause_buttons;  // the first active one is pressed when the window loses the focus
    ObjectRef player;               // the right mouse button drags its view
    ObjectRef play_canvas;          // the mouse may be captured only while this shows
    float mouse_degrees_per_pixel = 0.15f;

    void update() override;
    void on_application_pause(bool paused) override;
    void on_disable() override;

private:
    static bool press_if_active(const ObjectRef& button);
    void update_pointer_capture(Input& input);
};

}  // namespace holdout
