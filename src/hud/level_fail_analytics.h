#pragma once
// Reports a failure of one of the first five missions, with how often it failed before.

#include "ads/get_data_from_server.h"
#include "platform/engine/component.h"

namespace holdout {

class Level_Fail_Analytics final : public Component {
  public:
    Ref<Get_Data_From_Server> server_script;

    void start() override;
};

}  // namespace holdout
