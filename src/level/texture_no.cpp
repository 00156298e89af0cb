/*
 * A relay between two messages: a number arrives here under one name and leaves for another object
 * under a second.
 */
#include "level/texture_no.h"

namespace holdout {

void texture_no::texture_is(int no) {
    // When obj resolves to nothing, the number is dropped.
    if (SceneObject* receiver = obj.get()) receiver->send_message("change_tex", no, true);
}

bool texture_no::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<texture_no>().on("texture_is", &texture_no::texture_is);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
