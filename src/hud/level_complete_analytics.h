#pragma once
// Reports the completion of a new mission when its object first runs in a level.

#include "ads/get_data_from_server.h"
#include "platform/engine/component.h"

namespace holdout {

class level_complete_analytics final : public Component {
  public:
    Ref<Get_Data_From_Server> server_script;

    void start() override;
    void push_level_complete_data(int level_no);
};

}  // namespace holdout
