#pragma once
// Passes a texture number from a scene event on to `obj` as "change_tex".

#include "platform/engine/scene_object.h"

namespace holdout {

class texture_no final : public Component {
  public:
    ObjectRef obj;

    void texture_is(int no);

    bool receive_message(std::string_view name, const MessageArg& arg) override;
};

}  // namespace holdout
