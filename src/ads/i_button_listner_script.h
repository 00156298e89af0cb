#pragma once
// The small info button on the promotion picture: slides the privacy button out and back.

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace holdout {

class i_button_listner_script final : public Component {
  public:
    ObjectRef privacy_policy_button;  // carries an Animator with "move_out" and "move_back"
    bool alter = true;

    void i_button_listner();
};

}  // namespace holdout
