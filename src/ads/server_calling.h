#pragma once
// Placed in a scene: when it first runs, it restarts the promotion downloads that have not
// succeeded yet. What it starts runs on this component and ends when its scene is left.

#include "ads/get_data_from_server.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace holdout {

class ServerCalling final : public Component {
  public:
    Ref<Get_Data_From_Server> server_script;  // found at run time

    void awake() override;
    void on_enable() override;
    void start() override;

  private:
    void find_catalogue();
};

// The catalogue on the persistent ad object, or none.
Ref<Get_Data_From_Server> find_promotion_catalogue(const World& world);

}  // namespace holdout
