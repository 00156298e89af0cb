/*
 * Holds the radio lines in five languages and answers lookups by line id and language id.
 * Captions, voice folders and clip names all turn the language id into a column through
 * language_index, so text and voice fall back to English together. Everything is constant data:
 * the views and pointers handed out stay valid for the whole run, and nothing needs to be set up
 * first.
 */
#include "audio_language/radio_lines.h"

#include <algorithm>

namespace holdout {

namespace {

// The order must match the text columns of kRadioLines, since one index serves both. Swapping two
// codes here would pair captions with another language's voice folder. A new language needs an
// entry here, a larger kVoiceLanguageCount and a sixth text in each row; a row left short would
// still compile and give an empty caption.
constexpr std::array<std::string_view, kVoiceLanguageCount> kVoiceLanguages{"en", "fr", "de", "es", "ar"};

// One row a line, kept on one line each: tools/make_voices.sh reads the rows back from here.
// Texts hold no double quotes.
// clang-format off
constexpr RadioLine kRadioLines[] = {
    {"enemies_left_1", {"One hostile left.", "Plus qu'un ennemi.", "Noch ein Feind übrig.", "Queda un enemigo.", "بقي عدو واحد."}},
    {"enemies_left_2", {"Two hostiles left.", "Plus que deux ennemis.", "Noch zwei Feinde übrig.", "Quedan dos enemigos.", "بقي عدوان."}},
    {"enemies_left_3", {"Three hostiles left.", "Plus que trois ennemis.", "Noch drei Feinde übrig.", "Quedan tres enemigos.", "بقي ثلاثة أعداء."}},
    {"enemies_left_4", {"Four hostiles left.", "Plus que quatre ennemis.", "Noch vier Feinde übrig.", "Quedan cuatro enemigos.", "بقي أربعة أعداء."}},
    {"enemies_left_5", {"Five hostiles left.", "Plus que cinq ennemis.", "Noch fünf Feinde übrig.", "Quedan cinco enemigos.", "بقي خمسة أعداء."}},
    {"dont_waste_bullets", {"Don't waste bullets!", "Ne gaspille pas tes balles !", "Verschwende keine Munition!", "¡No malgastes balas!", "لا تهدر الرصاص!"}},
    {"watch_your_ammo", {"Watch your ammo.", "Surveille tes munitions.", "Achte auf deine Munition.", "Vigila tu munición.", "انتبه لذخيرتك."}},
    {"golden_shot", {"Golden shot!", "Tir en or !", "Goldener Schuss!", "¡Disparo de oro!", "طلقة ذهبية!"}},
    {"perfect_shot", {"Perfect shot!", "Tir parfait !", "Perfekter Schuss!", "¡Disparo perfecto!", "طلقة مثالية!"}},
    {"head_shot", {"Headshot!", "En pleine tête !", "Kopfschuss!", "¡Tiro a la cabeza!", "إصابة في الرأس!"}},
    {"kill_them_all", {"Kill them all!", "Élimine-les tous !", "Erledige sie alle!", "¡Acaba con todos!", "اقضِ عليهم جميعا!"}},
    {"clear_the_area", {"Clear the area!", "Nettoie la zone !", "Säubere das Gebiet!", "¡Limpia la zona!", "طهّر المنطقة!"}},
    {"you_lost", {"You lost, soldier.", "Tu as perdu, soldat.", "Verloren, Soldat.", "Has perdido, soldado.", "لقد خسرت أيها الجندي."}},
    {"mission_accomplished", {"Mission accomplished.", "Mission accomplie.", "Mission erfüllt.", "Misión cumplida.", "تمت المهمة بنجاح."}},
    {"area_secure", {"Area secure. Good work.", "Zone sécurisée. Beau travail.", "Gebiet gesichert. Gute Arbeit.", "Zona asegurada. Buen trabajo.", "المنطقة آمنة. عمل جيد."}},
    {"open_fire", {"Open fire!", "Ouvrez le feu !", "Feuer frei!", "¡Abran fuego!", "افتحوا النار!"}},
    {"request_air_support", {"Requesting air support.", "Demande de soutien aérien.", "Fordere Luftunterstützung an.", "Solicito apoyo aéreo.", "نطلب دعما جويا."}},
    {"shoot_for_head", {"Aim for the head.", "Vise la tête.", "Ziel auf den Kopf.", "Apunta a la cabeza.", "صوّب نحو الرأس."}},
    {"try_again", {"Try again, soldier.", "Réessaie, soldat.", "Versuch es noch mal, Soldat.", "Inténtalo de nuevo, soldado.", "حاول مرة أخرى أيها الجندي."}},
    {"try_another_time", {"Fall back. Try another time.", "Repli. Retente une autre fois.", "Rückzug. Ein andermal.", "Retirada. Otra vez será.", "انسحب. حاول في وقت آخر."}},
    {"under_heavy_fire", {"We're under heavy fire!", "On est sous un feu nourri !", "Wir sind unter schwerem Beschuss!", "¡Estamos bajo fuego intenso!", "نحن تحت نيران كثيفة!"}},
    {"not_good_enough", {"That was not good enough.", "Ce n'était pas assez bien.", "Das war nicht gut genug.", "Eso no fue suficiente.", "لم يكن ذلك جيدا بما يكفي."}},
    {"not_for_this_job", {"You're not cut out for this job.", "Tu n'es pas fait pour ce boulot.", "Du bist für den Job nicht gemacht.", "No estás hecho para este trabajo.", "أنت لست أهلا لهذه المهمة."}},
    {"you_are_spotted", {"You've been spotted!", "Tu as été repéré !", "Du wurdest entdeckt!", "¡Te han descubierto!", "لقد تم رصدك!"}},
    {"eyes_on_you", {"Enemy has eyes on you!", "L'ennemi t'a en vue !", "Der Feind hat dich im Visier!", "¡El enemigo te tiene a la vista!", "العدو يراك!"}},
    {"mission_failed", {"Mission failed.", "Mission échouée.", "Mission gescheitert.", "Misión fallida.", "فشلت المهمة."}},
    {"mission_failed_pull_out", {"Mission failed. Pull out.", "Mission échouée. Repliez-vous.", "Mission gescheitert. Rückzug.", "Misión fallida. Retirada.", "فشلت المهمة. انسحبوا."}},
};
// clang-format on

int language_index(int language_id) {
    // Ids count from 1 and columns from 0: 1 gives 0 and 5 gives 4. Anything else, such as 0, 6 or
    // -1, gives column 0, English, so the result is always a valid index.
    return language_id >= 1 && language_id <= kVoiceLanguageCount ? language_id - 1 : 0;
}

}  // namespace

std::span<const RadioLine> radio_lines() {
    // The span refers to the table itself, in row order, without copying it.
    return kRadioLines;
}

const RadioLine* find_radio_line(std::string_view id) {
    // A linear search by exact, case-sensitive id. If an id appeared twice, the first row would
    // win.
    auto it = std::find_if(std::begin(kRadioLines), std::end(kRadioLines),
                           [id](const RadioLine& line) { return line.id == id; });
    // Null for an unknown id, so callers have to test the result as radio_caption does.
    return it == std::end(kRadioLines) ? nullptr : &*it;
}

std::string_view radio_caption(std::string_view line_id, int language_id) {
    const RadioLine* line = find_radio_line(line_id);
    // The two fallbacks differ: language 9 still gives the English text of a known line, while an
    // unknown line gives an empty view in any language.
    return line ? line->text[static_cast<size_t>(language_index(language_id))] : std::string_view{};
}

std::string_view voice_language(int language_id) {
    // Language 3 gives index 2, "de"; language 0 gives "en".
    return kVoiceLanguages[static_cast<size_t>(language_index(language_id))];
}

std::string voice_clip_name(std::string_view line_id, int language_id) {
    // The line id isn't looked up, so an unknown one still yields a name, and callers can't take a
    // non-empty result as proof that the line exists. For "try_again" in language 4 the result is
    // "voice/es/try_again". The views are turned into strings first because they can't be joined
    // with + directly.
    return "voice/" + std::string(voice_language(language_id)) + "/" + std::string(line_id);
}

}  // namespace holdout
