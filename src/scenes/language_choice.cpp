#include "scenes/language_choice.h"

#include "audio_language/fix3d_text_cs.h"
#include "audio_language/langauge_changer_ui_text.h"
#include "audio_language/language_bg.h"
#include "audio_language/language_changer_manager.h"
#include "menus/main_menu_1.h"
#include "platform/services/set_language.h"
#include "scenes/ui_builder.h"

namespace holdout {

using namespace ui;

void add_language_manager(Scene& scene) {
    SceneObject& holder = scene.create_object("Language_Changer_Manager");
    auto& manager = holder.add_component<Language_Changer_Manager>();
    for (const LanguageEntry& language : kLanguages) manager.languageFiles.emplace_back(language.file);
}

void build_language_buttons(SceneObject& page, main_menu_1& menu) {
    constexpr Vec2 kSize{220, 96};
    constexpr float kStep = kSize.x + 16;
    SceneObject& row = node(page, "language_buttons", anchor::bottom, {0, 40}, {5 * kStep, kSize.y});
    const float first = -kStep * (static_cast<float>(kLanguages.size()) - 2) / 2;
    for (size_t id = 1; id < kLanguages.size(); ++id) {
        const LanguageEntry& entry = kLanguages[id];
        const float x = first + kStep * static_cast<float>(id - 1);
        Button& b = button(row, std::string(entry.name), "", anchor::center, {x, 0}, kSize, nullptr,
                           palette::panel_light);
        SceneObject& o = b.object();
        // The mark shows a filled dot on the current language's button and a ring on the others.
        SceneObject& mark = node(o, "mark", anchor::left, {16, 0}, {34, 34});
        image(mark, palette::accent, "ui/ring").raycast_target = false;
        SetLanguage& language = mark.add_component<SetLanguage>();
        language.language = entry.name;
        languageBG& background = mark.add_component<languageBG>();
        background.selected = "ui/circle";
        background.UnSelected = "ui/ring";
        // A language's own name reads the same in every language.
        Text& caption = label(o, "label", std::string(entry.own_name), anchor::right, {-10, 0},
                              {kSize.x - 70, kSize.y - 12}, 28, palette::text);
        keep_words(caption).bold = true;
        caption.right_to_left = false;
        if (static_cast<int>(id) == Language_Changer_Manager::kRightToLeftLanguage)
            caption.object().add_component<Fix3dTextCS>().text = std::string(entry.own_name);
        Ref<SetLanguage> apply(&language);
        Ref<main_menu_1> controller(&menu);
        const int number = static_cast<int>(id);
        b.on_click.add_listener([apply, controller, number] {
            if (SetLanguage* l = apply.get()) l->apply();
            if (main_menu_1* m = controller.get()) m->language_selection_panel(number);
        });
    }
}

}  // namespace holdout
