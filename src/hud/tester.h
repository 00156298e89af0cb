#pragma once
// Walks a health bar down in three steps over ten seconds, to try the bar out.

#include "platform/engine/scene_object.h"

namespace holdout {

class tester final : public Component {
  public:
    int health = 0;
    ObjectRef health_bar_obj;

    void start() override;

  private:
    Routine run();
    void set_health(int value, const char* line);
};

}  // namespace holdout
