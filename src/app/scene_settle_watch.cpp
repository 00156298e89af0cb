/*
 * Counts frames after the one that changed the scene pointer; the equality test reports Settled
 * once, at 30.
 */
#include "app/scene_settle_watch.h"

namespace holdout {

SceneSettleWatch::Event SceneSettleWatch::frame_drawn(const void* active_scene) {
    if (active_scene != scene_) {
        scene_ = active_scene;
        frames_ = 0;
        return Event::Changed;
    }
    return ++frames_ == kSettleFrames ? Event::Settled : Event::None;
}

}  // namespace holdout
