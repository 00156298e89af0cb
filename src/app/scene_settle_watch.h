#pragma once
// Tells when a scene that has just come in has drawn its first frames: its texts are made and
// its shaders compiled by then, so what only the scene before it used can be let go.

namespace holdout {

class SceneSettleWatch {
  public:
    static constexpr int kSettleFrames = 30;

    enum class Event { None, Changed, Settled };
    // Called once for each frame drawn, with the scene then active (null for none).
    Event frame_drawn(const void* active_scene);

  private:
    const void* scene_ = nullptr;
    int frames_ = 0;  // drawn since the scene came in
};

}  // namespace holdout
