#pragma once
// The languages the game offers and the text table kept for the whole run.

#include <array>
#include <string_view>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace holdout {

struct LanguageEntry {
    std::string_view file;      // under the data directory
    std::string_view name;      // the file's LANG
    std::string_view own_name;  // as a speaker writes it, on the language's button
};

// Position = language number; 0 is the English that stands in when a choice cannot be served.
inline constexpr std::array kLanguages{
    LanguageEntry{"languages/en_fallback.xml", "English", "English"},
    LanguageEntry{"languages/en.xml", "English", "English"},
    LanguageEntry{"languages/fr.xml", "French", "Français"},
    LanguageEntry{"languages/de.xml", "German", "Deutsch"},
    LanguageEntry{"languages/es.xml", "Spanish", "Español"},
    LanguageEntry{"languages/ar.xml", "Arabic", "العربية"},
};

// Every scene carries one; only the first of the run stays.
void add_language_manager(Scene& scene);

}  // namespace holdout
