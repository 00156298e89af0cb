// Arabic for a renderer that lays glyphs out left to right: joined letter forms, each line in the
// order it is seen, the lines themselves kept in their order. Expected forms worked out by hand
// from the Arabic presentation forms table.

#include "platform/services/icu_text_shaper.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace holdout {
namespace {

struct ShapeCase {
    const char* name;
    const char* text;
    ShapeOptions options;
    const char* shaped;

    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

// سلام: seen initial, lam-alef as one final ligature, meem alone; then right to left.
// باب: beh initial, alef final, beh alone.
const ShapeCase kCases[] = {
    {"joins letters and reverses the line", "سلام", {}, "\uFEE1\uFEFC\uFEB3"},
    {"shapes each line and keeps the lines in order",
     "باب\nسلام",
     {},
     "\uFE8F\uFE8E\uFE91\n\uFEE1\uFEFC\uFEB3"},
    {"keeps a run of digits left to right at the line's left",
     "باب 12",
     {true, true},
     "\u0661\u0662 \uFE8F\uFE8E\uFE91"},
    {"leaves western digits when asked", "باب 12", {true, false}, "12 \uFE8F\uFE8E\uFE91"},
    // The fatha over the joined beh takes its form on a joining stroke, between beh and alef.
    {"keeps a mark with its letter", "بَاب", {true, true}, "\uFE8F\uFE8E\uFE77\uFE91"},
    {"drops the marks without tashkeel", "بَاب", {false, true}, "\uFE8F\uFE8E\uFE91"},
    {"leaves a left-to-right line as it is", "Page", {}, "Page"},
    {"mirrors brackets in a right-to-left line", "باب (", {true, true}, ") \uFE8F\uFE8E\uFE91"},
    {"keeps an empty line between two", "باب\n\nباب", {}, "\uFE8F\uFE8E\uFE91\n\n\uFE8F\uFE8E\uFE91"},
};

class IcuTextShaperTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(IcuTextShaperTest, ShapesForALeftToRightRenderer) {
    const ShapeCase& c = GetParam();
    IcuTextShaper shaper;
    EXPECT_EQ(shaper.shape(c.text, c.options), c.shaped);
}

INSTANTIATE_TEST_SUITE_P(Lines, IcuTextShaperTest, ::testing::ValuesIn(kCases));

TEST(IcuTextShaperCacheTest, TheSameTextIsShapedOnceAndTheCacheStaysBounded) {
    IcuTextShaper shaper(4);
    const std::string first = shaper.shape("سلام");
    EXPECT_EQ(shaper.shape("سلام"), first);
    EXPECT_EQ(shaper.cached(), 1u);
    // The options are part of what is kept: the same text without marks is its own entry.
    shaper.shape("سلام", {false, false});
    EXPECT_EQ(shaper.cached(), 2u);
    for (int i = 0; i < 10; ++i) shaper.shape("باب " + std::to_string(i));
    EXPECT_LE(shaper.cached(), 4u);
    EXPECT_EQ(shaper.shape("سلام"), first);
}

}  // namespace
}  // namespace holdout
