// The chart writer: round ticks that cover the data, marks in proportion to their values, and
// text that cannot break the drawing.

#include "app/svg_chart.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace holdout {
namespace {

TEST(SvgChart, TicksAreRoundStepsFromZeroToTheFirstAtOrAboveTheHighestValue) {
    struct Case {
        double highest;
        std::vector<double> ticks;
    };
    // No list is longer than the six passed to axis_ticks below. For 101, steps of 20 would need
    // seven ticks, 0 to 120, so the step becomes 50 and the axis ends at 150.
    const Case cases[] = {
        {100, {0, 20, 40, 60, 80, 100}},
        {4137, {0, 1000, 2000, 3000, 4000, 5000}},
        {1, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},
        {0.3, {0, 0.1, 0.2, 0.3}},
        {7, {0, 2, 4, 6, 8}},
        {101, {0, 50, 100, 150}},
        {0, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},   // nothing to show still draws an axis
        {-5, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},  // nor does a value below the axis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        std::vector<double> ticks = axis_ticks(c.highest, 6);
        // Must be fatal, because the loop indexes both lists by the same i.
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
}

// The node is a handle into the document, so the two are kept together, and the document has to
// outlive any use of svg.
struct Drawn {
    pugi::xml_document document;
    pugi::xml_node svg;
};

// Fills a parameter because ASSERT_TRUE needs a function returning void and a pugi document cannot
// be copied.
void draw(const SvgChart& chart, Drawn& drawn) {
    std::string svg = chart.to_svg();
    ASSERT_TRUE(drawn.document.load_string(svg.c_str())) << svg;
    drawn.svg = drawn.document.child("svg");
    ASSERT_TRUE(drawn.svg);
}

// The novice has no value for "2" but a real 0 for "3", so the tests can tell a missing value from
// a zero. The fixed top of 100 makes the first bars full height.
SvgChart two_bots(SvgChart::Kind kind) {
    SvgChart chart;
    chart.id = "win-rate";
    chart.title = "Win rate";
    chart.kind = kind;
    chart.categories = {"1", "2", "3"};
    chart.series = {{"expert", "#1f6fb4", {100.0, 50.0, 25.0}},
                    {"novice", "#e07b00", {100.0, std::nullopt, 0.0}}};
    chart.top = 100.0;
    return chart;
}

TEST(SvgChart, BarHeightsAreInProportionToTheValuesAndAMissingValueHasNoBar) {
    Drawn drawn;
    draw(two_bots(SvgChart::Kind::Bars), drawn);
    std::vector<double> expert, novice;
    for (pugi::xml_node bar : drawn.svg.children("rect")) {
        std::string fill = bar.attribute("fill").value();
        // The colour picks the series, and the title child separates bars from other rectangles
        // that may share the colour.
        if (fill == "#1f6fb4" && bar.child("title")) expert.push_back(bar.attribute("height").as_double());
        if (fill == "#e07b00" && bar.child("title")) novice.push_back(bar.attribute("height").as_double());
    }
    ASSERT_EQ(expert.size(), 3u);
    ASSERT_EQ(novice.size(), 2u) << "mission 2 was never played by the novice";
    EXPECT_NEAR(expert[1], expert[0] / 2, 0.1);
    EXPECT_NEAR(expert[2], expert[0] / 4, 0.1);
    EXPECT_NEAR(novice[0], expert[0], 0.1);
    // This is the bar of category "3": the missing value left no entry in the vector, while the
    // zero is still drawn, without height.
    EXPECT_NEAR(novice[1], 0.0, 0.1);
}

TEST(SvgChart, ALineBreaksWhereItsSeriesHasNoValue) {
    Drawn drawn;
    draw(two_bots(SvgChart::Kind::Lines), drawn);
    int expert = 0, novice = 0;
    for (pugi::xml_node line : drawn.svg.children("polyline")) {
        std::string stroke = line.attribute("stroke").value();
        (stroke == "#1f6fb4" ? expert : novice) += 1;
    }
    EXPECT_EQ(expert, 1);
    // The gap at "2" leaves one point on either side, and each is expected as a polyline of its
    // own.
    EXPECT_EQ(novice, 2);
}

TEST(SvgChart, LegendTicksAndReferenceLabelsAreThereAndTextIsEscaped) {
    SvgChart chart = two_bots(SvgChart::Kind::Bars);
    // Without a fixed top the axis has to find its own end; the bars reach 100, but the highest
    // reference is 1500.
    chart.top.reset();
    chart.title = "Coins <per> try & \"more\"";
    // 600 and 590 would put their labels almost on top of each other on an axis this tall.
    chart.references = {{600, "Pistol 600"}, {1500, "Shotgun 1500"}, {590, "close to the pistol"}};
    Drawn drawn;
    draw(chart, drawn);
    std::vector<std::string> texts;
    std::vector<double> reference_label_y;
    for (pugi::xml_node text : drawn.svg.children("text")) {
        texts.push_back(text.text().get());
        // Font size 11 is what marks a reference label here; the count of three below guards that.
        if (std::string(text.attribute("font-size").value()) == "11")
            reference_label_y.push_back(text.attribute("y").as_double());
    }
    // Compares whole texts after parsing, so the title matches only if its markup characters were
    // escaped in the SVG, and "1500" is not satisfied by "Shotgun 1500".
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("Coins <per> try & \"more\""));
    EXPECT_TRUE(has("expert"));
    EXPECT_TRUE(has("novice"));
    EXPECT_TRUE(has("0"));
    EXPECT_TRUE(has("1500")) << "the axis reaches the highest reference line";
    EXPECT_TRUE(has("Shotgun 1500"));
    ASSERT_EQ(reference_label_y.size(), 3u);
    // SVG y grows downwards, so this also requires the labels in the document from the highest
    // value to the lowest, not in the order they were given.
    for (size_t i = 1; i < reference_label_y.size(); ++i)
        EXPECT_GE(reference_label_y[i] - reference_label_y[i - 1], 12.9)
            << "labels of near prices keep apart";
}

}  // namespace
}  // namespace holdout
