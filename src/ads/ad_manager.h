#pragma once
// The ad orchestration on the persistent ad object.

#include "platform/engine/component.h"
#include "platform/engine/notification.h"

namespace holdout {

class AdManager : public Component {
  public:
    // Raised to show the promotion picture and the promotion banner; the promotion components
    // subscribe while they are active, so the orchestration never calls them.
    static inline Notification On_Show_Custom_Interstitial;
    static inline Notification On_Show_Custom_Banner;
};

}  // namespace holdout
