/*
 * Loads one language's XML table and answers text lookups from it. load reads the stored language
 * number, fills the two dictionaries from the matching file and falls back to the first file if
 * that fails. Lookups read the stored number again and go through find, then through the fallbacks
 * in text_before_shaping. A language change has to store the number, reload and then retranslate,
 * in that order, because both loading and translating depend on the stored value.
 */
#include "audio_language/language_changer_manager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "audio_language/accessible_name.h"
#include "audio_language/langauge_changer_ui_text.h"
#include "platform/engine/world.h"
#include "platform/services/icu_text_shaper.h"
#include "platform/services/localization.h"
#include "progress/prefs_keys.h"

namespace holdout {

namespace {

// Every piece of text inside the element, nested markup included, in document order.
void append_text_content(const pugi::xml_node& node, std::string& out) {
    // Recursion keeps the reading order: "Hold <b>fire</b> now" gives "Hold fire now". Nodes that
    // are neither text nor elements add nothing.
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            append_text_content(child, out);
    }
}

// Whether an element's end tag lies before `offset`: an entry the fault cut short is not used.
bool closed_before(const std::string& content, const pugi::xml_node& element, ptrdiff_t offset) {
    // The search starts at the element itself, so end tags of earlier entries with the same name
    // don't count. With a fault at 500, an end tag at 480 keeps the entry, while one at 520, or
    // none, drops it.
    const auto start = static_cast<size_t>(element.offset_debug());
    const size_t end = content.find("</" + std::string(element.name()) + ">", start);
    return end != std::string::npos && static_cast<ptrdiff_t>(end) < offset;
}

// The whole attribute must be a number: "5" gives 5, while "5a", " 5", an empty or missing ID and
// a value too large for int give nullopt.
std::optional<int> parse_id(const pugi::xml_attribute& id) {
    std::string_view text = id.value();
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!id || text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Language_Changer_Manager* Language_Changer_Manager::Instance() {
    return instance.get();
}

void Language_Changer_Manager::awake() {
    // Both conditions matter: once the recorded manager no longer exists, the next one to awake
    // takes over instead of destroying itself.
    if (objCreated && instance.exists()) {
        // The first manager stays in charge for the whole run.
        object().destroy();
        return;
    }
    instance = Ref<Language_Changer_Manager>(this);
    object().dont_destroy_on_load();
    objCreated = true;
    load();
}

bool Language_Changer_Manager::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<Language_Changer_Manager>().on(
        "language_has_been_changed", &Language_Changer_Manager::language_has_been_changed);
    return table.dispatch(*this, name, arg);
}

void Language_Changer_Manager::language_has_been_changed() {
    // The table must be reloaded before the labels are walked, or they would look up the new
    // language in the old table.
    load();
    retranslate_shown_labels();
}

void Language_Changer_Manager::load() {
    Current_Language_Number = world().prefs().get_int(keys::kLanguageSelected, 0);
    // Both tables are emptied first. A leftover key would make the same key in the new file count
    // as a duplicate, which ends the read.
    lang_dictionary.clear();
    key_text_dictionary.clear();
    failed_language_ = -1;
    check_carousel_entry();
    const int count = static_cast<int>(languageFiles.size());
    if (count == 0) return;
    const int chosen = Current_Language_Number;
    const bool in_range = chosen >= 0 && chosen < count;
    if (!in_range)
        spdlog::warn("language_selected {} names no language file (there are {}); the texts stay in English",
                     chosen, count);
    // The range check comes first, so a bad stored number never indexes languageFiles.
    if (in_range && load_file(languageFiles[static_cast<size_t>(chosen)], chosen)) {
        // lang_dictionary holds at most one entry after a load, so begin() is the language just
        // read.
        if (auto it = lang_dictionary.begin(); it != lang_dictionary.end())
            localization(world()).set_current_language(it->second);
        return;
    }
    // Remembering the failed number lets lookups answer from language 0 while the stored choice
    // stays as it is. With 9 stored and 6 files, 9 is kept here, the first file is loaded and
    // language_to_look_up returns 0. If 0 itself failed, it isn't tried again and the tables stay
    // empty.
    failed_language_ = chosen;
    if (chosen != 0) load_file(languageFiles.front(), 0);
    localization(world()).set_current_language(lang_dictionary.empty() ? ""
                                                                       : lang_dictionary.begin()->second);
}

// False when the file gave no table at all: missing, unreadable or not a language file.
bool Language_Changer_Manager::load_file(const std::string& file, int position) {
    std::ifstream in(world().data_dir() / file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that didn't open leaves the stream failed without reaching its end, which is the case
    // caught here.
    if (!in && !in.eof()) {
        spdlog::warn("language file {} could not be read; the texts stay in English", file);
        return false;
    }
    pugi::xml_document document;
    // parse_ws_pcdata keeps text made only of spaces, such as the gap between two nested elements,
    // which would otherwise vanish from a translation.
    const pugi::xml_parse_result parsed =
        document.load_buffer(content.data(), content.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    const pugi::xml_node root = document.child("Language");
    if (!root) {
        spdlog::warn("language file {} is not a language file ({}); the texts stay in English", file,
                     parsed ? "no root element Language" : parsed.description());
        return false;
    }
    // The parser keeps what it read before a fault, so the entries up to it still serve.
    const ptrdiff_t fault = parsed ? -1 : parsed.offset;
    if (!parsed)
        spdlog::warn("language file {} is malformed at offset {}: {}; the entries before it are kept", file,
                     parsed.offset, parsed.description());
    const std::optional<int> id = parse_id(root.attribute("ID"));
    if (!id) {
        spdlog::warn("language file {}: the root has no numeric ID at offset {}; nothing is loaded", file,
                     root.offset_debug());
        return true;
    }
    // find compares this ID with the looked-up number, which is a position in languageFiles. A
    // file at position 2 with ID 3 is loaded, but its entries are never matched.
    if (*id != position)
        spdlog::warn("language file {}: ID {} differs from its position {}, so its texts are never shown",
                     file, *id, position);
    lang_dictionary[*id] = root.attribute("LANG").value();
    for (const pugi::xml_node& entry : root.children()) {
        // Whitespace between entries arrives as text nodes of the root, since the parser was told
        // to keep it.
        if (entry.type() != pugi::node_element) continue;
        // Entries are in document order, so the first one not closed before the fault ends the
        // loop.
        if (fault >= 0 && !closed_before(content, entry, fault)) break;
        const pugi::xml_attribute key = entry.attribute("key");
        if (!key) {
            spdlog::warn("language file {}: an entry without a key at offset {}; the rest is not read", file,
                         entry.offset_debug());
            break;
        }
        std::string text;
        append_text_content(entry, text);
        // emplace leaves an existing key alone, so the first text for a key stands and everything
        // after the repeat is ignored.
        if (!key_text_dictionary.emplace(key.value(), std::move(text)).second) {
            spdlog::warn("language file {}: the key \"{}\" again at offset {}; the rest is not read", file,
                         key.value(), entry.offset_debug());
            break;
        }
    }
    return true;
}

// The carousel centres the entry "languageCount" names; entries run from 1 to the last file.
void Language_Changer_Manager::check_carousel_entry() {
    PrefsStore& prefs = world().prefs();
    // A missing key is left missing. With fewer than two files no entry would be valid, so there
    // is nothing to correct.
    if (!prefs.has_key(keys::kLanguageCount) || languageFiles.size() < 2) return;
    const int entry = prefs.get_int(keys::kLanguageCount);
    // With 6 files, 1 to 5 pass, while 0 and 6 are reset to 1.
    if (entry >= 1 && entry < static_cast<int>(languageFiles.size())) return;
    spdlog::warn("languageCount {} names no language entry; the carousel starts on English", entry);
    prefs.set_int(keys::kLanguageCount, 1);
}

int Language_Changer_Manager::language_to_look_up() {
    // Read from the prefs on each lookup, so Current_Language_Number is fresh for callers that
    // test it right afterwards.
    Current_Language_Number = world().prefs().get_int(keys::kLanguageSelected, 0);
    return Current_Language_Number == failed_language_ ? 0 : Current_Language_Number;
}

const std::string* Language_Changer_Manager::find(const std::string& key, int language) const {
    // The key table doesn't record its language, so the ID in lang_dictionary has to match before
    // a key is looked up. The returned pointer refers into key_text_dictionary and is valid only
    // until the next load clears it.
    for (const auto& [id, name] : lang_dictionary) {
        if (id != language) continue;
        auto it = key_text_dictionary.find(key);
        if (it != key_text_dictionary.end()) return &it->second;
    }
    return nullptr;
}

std::string Language_Changer_Manager::text_before_shaping(const std::string& key) {
    const int language = language_to_look_up();
    if (const std::string* text = find(key, language)) return *text;
    // A file that could not be read was logged once; its labels keep their English text.
    if (Current_Language_Number == failed_language_ || !world().development_build()) return key;
    // Once per key and language, so that a scenario of a development build can ask for none.
    if (unknown_keys_.insert(fmt::format("{}:{}", language, key)).second)
        spdlog::warn("no text for \"{}\" in language {}", key, language);
    return kUndefined;
}

std::string Language_Changer_Manager::GetText(const std::string& key) {
    const int language = language_to_look_up();
    // Only a found translation in the right-to-left language is shaped. The fallback texts, a key
    // or "Undefined", are returned unshaped.
    if (const std::string* text = find(key, language))
        return language == kRightToLeftLanguage ? text_shaper(world()).shape(*text) : *text;
    return text_before_shaping(key);
}

bool Language_Changer_Manager::right_to_left() {
    return language_to_look_up() == kRightToLeftLanguage;
}

void Language_Changer_Manager::select_language(World& world, int language) {
    // Stored before the reload because load takes the number from the prefs. Without a manager in
    // this world, the choice simply waits for the next load.
    world.prefs().set_int(keys::kLanguageSelected, language);
    if (Language_Changer_Manager* manager = Instance(); manager && &manager->world() == &world)
        manager->language_has_been_changed();
}

void Language_Changer_Manager::label_shown(Langauge_Changer_UI_Text& label) {
    shown_.push_back(Ref<Langauge_Changer_UI_Text>(&label));
}

void Language_Changer_Manager::label_hidden(Langauge_Changer_UI_Text& label) {
    // Also clears out references whose label is gone, so the list doesn't grow with dead entries.
    std::erase_if(shown_, [&label](const Ref<Langauge_Changer_UI_Text>& r) {
        Langauge_Changer_UI_Text* l = r.get();
        return !l || l == &label;
    });
}

void Language_Changer_Manager::name_shown(AccessibleName& name) {
    shown_names_.push_back(Ref<AccessibleName>(&name));
}

void Language_Changer_Manager::name_hidden(AccessibleName& name) {
    std::erase_if(shown_names_, [&name](const Ref<AccessibleName>& r) {
        AccessibleName* n = r.get();
        return !n || n == &name;
    });
}

void Language_Changer_Manager::retranslate_shown_labels() {
    // A label may hide others as it changes; walk a copy.
    const std::vector<Ref<Langauge_Changer_UI_Text>> shown = shown_;
    for (const auto& ref : shown)
        if (Langauge_Changer_UI_Text* label = ref.get(); label && label->is_active_and_enabled())
            label->translate();
    for (const auto& ref : shown_names_)
        if (AccessibleName* name = ref.get(); name && name->is_active_and_enabled()) name->translate();
}

}  // namespace holdout
