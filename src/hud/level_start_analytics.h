#pragma once
// Reports the first start of each mission, in order, when its object first runs in a level.

#include "ads/get_data_from_server.h"
#include "platform/engine/component.h"

namespace holdout {

class level_Start_analytics final : public Component {
  public:
    Ref<Get_Data_From_Server> server_script;

    void start() override;
};

}  // namespace holdout
