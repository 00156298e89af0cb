#pragma once
// The promotion catalogue on the persistent ad object.

#include <string>

#include "platform/engine/component.h"

namespace holdout {

class Get_Data_From_Server : public Component {
  public:
    // Folder code of the account; the level analytics put it in front of their event names.
    std::string account_name_is;
};

}  // namespace holdout
