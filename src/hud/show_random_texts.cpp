#include "hud/show_random_texts.h"

#include "platform/engine/world.h"

namespace holdout {

void show_random_texts::start() {
    if (Text* own = object().get_component<Text>()) my_text = Ref<Text>(own);
    if (texts.empty()) return;  // nothing to choose from: the label keeps what it says
    random_number = world().random().range(0, static_cast<int>(texts.size()));
    if (Text* label = my_text.get()) label->text = texts[static_cast<size_t>(random_number)];
}

}  // namespace holdout
