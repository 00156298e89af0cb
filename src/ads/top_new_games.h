#pragma once
// A button that opens a random one of the five promotion games, or the maker's page until the
// promotion list has arrived.

#include "ads/get_data_from_server.h"
#include "platform/engine/component.h"

namespace holdout {

class Top_new_games final : public Component {
  public:
    Ref<Get_Data_From_Server> server_script;

    void start() override;
    void open_top_new_game();
};

}  // namespace holdout
