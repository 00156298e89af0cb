#pragma once
// A small chart writer: bars or lines over named categories, a value axis from zero with round
// ticks, a legend and labelled reference lines, written as one self-contained SVG element.

#include <optional>
#include <string>
#include <vector>

namespace holdout {

struct ChartSeries {
    std::string name;
    std::string colour;                         // any SVG colour, "#1f6fb4"
    std::vector<std::optional<double>> values;  // one per category; none: no mark there
};

// A level across the whole chart, such as a price, with its label at the right end.
struct ReferenceLine {
    double value = 0.0;
    std::string label;
};

struct SvgChart {
    enum class Kind { Bars, Lines };

    std::string id;  // the svg element's id
    std::string title;
    std::string x_label;
    std::string y_label;
    std::string unit;  // after each tick's number: " %", " s"
    Kind kind = Kind::Bars;
    std::vector<std::string> categories;
    std::vector<ChartSeries> series;
    std::vector<ReferenceLine> references;
    std::optional<double> top;  // the axis's top; none: the round number above the data

    std::string to_svg() const;
};

// Round ticks from 0 to at least `highest`, at most about `most` of them: steps of 1, 2 or 5
// times a power of ten.
std::vector<double> axis_ticks(double highest, int most);

// Text made safe for XML content and attribute values.
std::string xml_escaped(const std::string& text);

}  // namespace holdout
