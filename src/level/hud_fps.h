#pragma once
// `HUDFPS`: the frame rate, averaged over `updateInterval` seconds, on the text label of its own
// object: red below 10, yellow below 30, green from 30 up. Shown in development builds only.

#include "platform/engine/scene_object.h"

namespace holdout {

class HUDFPS final : public Component {
  public:
    double updateInterval = 1.0;  // seconds per reading
    double accum = 0.0;           // sum of frame rates since the last reading
    double frames = 0.0;          // frames since the last reading
    double timeleft = 0.0;        // seconds to the next reading

    void start() override;
    void update() override;

  private:
    void show(double fps);
};

}  // namespace holdout
