#include "platform/services/icu_text_shaper.h"

#include <spdlog/spdlog.h>
#include <unicode/ubidi.h>
#include <unicode/unistr.h>
#include <unicode/ushape.h>

#include <memory>
#include <vector>

#include "platform/engine/world.h"

namespace holdout {

namespace {

struct BidiDeleter {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

bool is_tashkeel(UChar c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

icu::UnicodeString without_tashkeel(const icu::UnicodeString& line) {
    icu::UnicodeString kept;
    for (int32_t i = 0; i < line.length(); ++i)
        if (!is_tashkeel(line.charAt(i))) kept.append(line.charAt(i));
    return kept;
}

// Letters take their joined forms in logical order; the lam-alef pairs become one ligature.
icu::UnicodeString shaped_letters(const icu::UnicodeString& line, bool hindu_numbers, UErrorCode& status) {
    uint32_t flags = U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK;
    if (hindu_numbers) flags |= U_SHAPE_DIGITS_EN2AN | U_SHAPE_DIGIT_TYPE_AN;
    // Shaping never grows a line by more than its lam-alef pairs; twice the length is ample.
    std::vector<UChar> out(static_cast<size_t>(line.length()) * 2 + 1);
    int32_t length = u_shapeArabic(line.getBuffer(), line.length(), out.data(),
                                   static_cast<int32_t>(out.size()), flags, &status);
    if (U_FAILURE(status)) return line;
    return icu::UnicodeString(out.data(), length);
}

// The line in the order it is seen, its first strong letter deciding the line's direction. A mark
// stays after its letter, where a left-to-right renderer puts it over that letter.
icu::UnicodeString visual_order(const icu::UnicodeString& line, UErrorCode& status) {
    std::unique_ptr<UBiDi, BidiDeleter> bidi(ubidi_openSized(line.length(), 0, &status));
    if (U_FAILURE(status)) return line;
    ubidi_setPara(bidi.get(), line.getBuffer(), line.length(), UBIDI_DEFAULT_RTL, nullptr, &status);
    if (U_FAILURE(status)) return line;
    std::vector<UChar> out(static_cast<size_t>(line.length()) + 1);
    int32_t length = ubidi_writeReordered(
        bidi.get(), out.data(), static_cast<int32_t>(out.size()),
        UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS | UBIDI_KEEP_BASE_COMBINING, &status);
    if (U_FAILURE(status)) return line;
    return icu::UnicodeString(out.data(), length);
}

std::string shape_line(std::string_view line, ShapeOptions options) {
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(line.data(), static_cast<int32_t>(line.size())));
    if (!options.tashkeel) text = without_tashkeel(text);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString shaped = shaped_letters(text, options.hindu_numbers, status);
    if (U_SUCCESS(status)) shaped = visual_order(shaped, status);
    if (U_FAILURE(status)) {
        spdlog::warn("right-to-left text left as written: {}", u_errorName(status));
        return std::string(line);
    }
    std::string out;
    shaped.toUTF8String(out);
    return out;
}

}  // namespace

std::string IcuTextShaper::shape(std::string_view text, ShapeOptions options) {
    std::string key;
    key.reserve(text.size() + 1);
    key.push_back(static_cast<char>((options.tashkeel ? 1 : 0) | (options.hindu_numbers ? 2 : 0)));
    key.append(text);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    std::string out;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        out += shape_line(text.substr(start, end == std::string_view::npos ? end : end - start), options);
        if (end == std::string_view::npos) break;
        out.push_back('\n');
        start = end + 1;
    }
    // Labels are few; a text that keeps changing (a counter) must not grow the cache for ever.
    if (cache_.size() >= capacity_) cache_.clear();
    cache_.emplace(std::move(key), out);
    return out;
}

TextShaper& text_shaper(World& world) {
    if (TextShaper* shaper = world.service<TextShaper>()) return *shaper;
    auto shaper = std::make_shared<IcuTextShaper>();
    world.set_service<TextShaper>(shaper);
    return *shaper;
}

}  // namespace holdout
