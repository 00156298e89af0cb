#pragma once
// Counts the advertisements shown, per ad network, and reports each one to the analytics.

#include <string>

#include "ads/get_data_from_server.h"
#include "platform/engine/component.h"

namespace holdout {

class Ads_Count_Analytics final : public Component {
  public:
    Ref<Get_Data_From_Server> server_script;

    void Push_Ad_Data(const std::string& network);
};

// The promotion catalogue of the persistent ad object; empty when there is none.
Ref<Get_Data_From_Server> find_server_script(World& world);

}  // namespace holdout
