/*
 * Turns a chart's data into SVG text. to_svg first settles the value axis: axis_ticks picks round
 * levels from the given top or the highest value, and Plot then maps values and category indices
 * to pixels. Each drawing helper appends its elements to one string. SVG paints later elements
 * over earlier ones, so the order of the calls is also the stacking order: grid, bars or lines,
 * reference lines, category axis. Texts taken from the chart pass through xml_escaped on the way.
 */
#include "app/svg_chart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

// Pixels of the drawing; the page scales it to its column.
constexpr double kWidth = 800;
constexpr double kHeight = 340;
constexpr double kLeft = 70;                // room for the tick numbers and the axis name
constexpr double kRight = 175;              // room for the reference lines' labels
constexpr double kTop = 58;                 // the title and the legend
constexpr double kBottom = 56;              // the category names and the axis name
constexpr double kLabelGap = 13;            // least distance between two reference labels
constexpr double kLeastCategoryWidth = 30;  // a category name shows at most this often
constexpr int kMostTicks = 6;
constexpr int kMostDots = 40;  // more points than this on a line are drawn without dots

// The area inside the margins, 555 by 226 pixels, and the mapping into it. categories and axis_top
// must be set before the methods are used.
struct Plot {
    double left = kLeft, top = kTop;
    double width = kWidth - kLeft - kRight, height = kHeight - kTop - kBottom;
    double axis_top = 1.0;
    size_t categories = 1;

    // SVG's y grows downwards, so the value's share of the height is taken off the bottom edge at
    // 284. Values outside the axis are clamped to its ends: with axis_top 10, a 5 lands at 171 and
    // a 12 at 58.
    double y(double value) const { return top + height - std::clamp(value / axis_top, 0.0, 1.0) * height; }
    // Counts at least one category, so that an empty chart does not divide by zero.
    double slot() const { return width / static_cast<double>(std::max<size_t>(categories, 1)); }
    // The half puts the point in the middle of the slot: with 5 categories a slot is 111 pixels
    // and category 0 is centred on 125.5.
    double centre(size_t category) const { return left + slot() * (static_cast<double>(category) + 0.5); }
};

// A value within 1e-9 of a whole number prints without decimals, others with two significant
// digits: 0.1234 gives 0.12.
std::string number(double value) {
    if (std::abs(value - std::round(value)) < 1e-9) return fmt::format("{}", std::llround(value));
    return fmt::format("{:.2g}", value);
}

// The decimals follow the step, so that neighbouring ticks read differently: a step of 0.05 needs
// ceil(1.30) = 2. Taking off 1e-9 keeps a step of 0.1 at one decimal if its logarithm comes out a
// hair above 1.
std::string tick_label(double value, double step) {
    if (step >= 1.0 || value == 0.0) return fmt::format("{}", std::llround(value));
    int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 1, 6);
    return fmt::format("{:.{}f}", value, decimals);
}

// Reference levels count too, so an axis without a fixed top reaches them. Infinite and NaN values
// are skipped; with nothing above zero the result is 0, which axis_ticks replaces by 1.
double highest_value(const SvgChart& chart) {
    double highest = 0.0;
    for (const ChartSeries& s : chart.series)
        for (const auto& v : s.values)
            if (v && std::isfinite(*v)) highest = std::max(highest, *v);
    for (const ReferenceLine& r : chart.references)
        if (std::isfinite(r.value)) highest = std::max(highest, r.value);
    return highest;
}

void title_and_legend(const SvgChart& chart, std::string& out) {
    out += fmt::format(R"(<text x="{}" y="20" font-size="15" font-weight="bold">{}</text>)", kLeft,
                       xml_escaped(chart.title));
    out += "\n";
    double x = kLeft;
    for (const ChartSeries& s : chart.series) {
        out += fmt::format(R"(<rect x="{}" y="33" width="12" height="12" fill="{}"/>)", x,
                           xml_escaped(s.colour));
        out += fmt::format(R"(<text x="{}" y="43.5">{}</text>)", x + 17, xml_escaped(s.name));
        out += "\n";
        // The name's width is estimated at 7.5 pixels a byte: a 4-byte name moves the next entry
        // 17 + 30 + 22 = 69 pixels to the right.
        x += 17 + 7.5 * static_cast<double>(s.name.size()) + 22;
    }
}

void value_axis(const SvgChart& chart, const Plot& plot, const std::vector<double>& ticks, std::string& out) {
    // Ticks are evenly spaced, so the first gap is the step. A fixed top can leave the tick at 0
    // alone, hence the fallback.
    double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1.0;
    for (double t : ticks) {
        double y = plot.y(t);
        out += fmt::format(R"(<line x1="{}" y1="{:.1f}" x2="{}" y2="{:.1f}" stroke="#dddddd"/>)", plot.left,
                           y, plot.left + plot.width, y);
        out += fmt::format(R"(<line x1="{}" y1="{:.1f}" x2="{}" y2="{:.1f}" stroke="#333333"/>)",
                           plot.left - 5, y, plot.left, y);
        out += fmt::format(R"(<text x="{}" y="{:.1f}" text-anchor="end">{}{}</text>)", plot.left - 8, y + 4,
                           tick_label(t, step), xml_escaped(chart.unit));
        out += "\n";
    }
    double middle = plot.top + plot.height / 2;
    // The raw string needs its own delimiter, because the text holds a closing parenthesis
    // followed by a quote, which would end a plain one.
    out += fmt::format(
        R"svg(<text x="16" y="{:.1f}" text-anchor="middle" transform="rotate(-90 16 {:.1f})">{}</text>)svg",
        middle, middle, xml_escaped(chart.y_label));
    out += "\n";
}

void category_axis(const SvgChart& chart, const Plot& plot, std::string& out) {
    double bottom = plot.top + plot.height;
    out += fmt::format(R"(<line x1="{}" y1="{}" x2="{}" y2="{}" stroke="#333333"/>)", plot.left, bottom,
                       plot.left + plot.width, bottom);
    out += fmt::format(R"(<line x1="{}" y1="{}" x2="{}" y2="{}" stroke="#333333"/>)", plot.left, plot.top,
                       plot.left, bottom);
    out += "\n";
    // With 40 categories a slot is 13.875 pixels, so ceil(30 / 13.875) = 3 and every third name is
    // drawn.
    size_t every = static_cast<size_t>(std::ceil(kLeastCategoryWidth / plot.slot()));
    every = std::max<size_t>(every, 1);
    for (size_t i = 0; i < chart.categories.size(); ++i) {
        if (i % every != 0) continue;
        double x = plot.centre(i);
        out += fmt::format(R"(<line x1="{:.1f}" y1="{}" x2="{:.1f}" y2="{}" stroke="#333333"/>)", x, bottom,
                           x, bottom + 5);
        out += fmt::format(R"(<text x="{:.1f}" y="{}" text-anchor="middle">{}</text>)", x, bottom + 19,
                           xml_escaped(chart.categories[i]));
        out += "\n";
    }
    out += fmt::format(R"(<text x="{:.1f}" y="{}" text-anchor="middle">{}</text>)",
                       plot.left + plot.width / 2, kHeight - 10, xml_escaped(chart.x_label));
    out += "\n";
}

// The bars of one category share 80 percent of its slot, side by side in series order: in a
// 100-pixel slot two series get 40 pixels each, one ending and one starting at the centre.
void bars(const SvgChart& chart, const Plot& plot, std::string& out) {
    size_t count = std::max<size_t>(chart.series.size(), 1);
    double group = plot.slot() * 0.8;
    double width = group / static_cast<double>(count);
    for (size_t s = 0; s < chart.series.size(); ++s) {
        const ChartSeries& series = chart.series[s];
        // Values past the last category are left out, as they have neither a slot nor a name.
        for (size_t i = 0; i < series.values.size() && i < chart.categories.size(); ++i) {
            const auto& v = series.values[i];
            if (!v || !std::isfinite(*v)) continue;
            double x = plot.centre(i) - group / 2 + width * static_cast<double>(s);
            double y = plot.y(*v);
            out += fmt::format(
                R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"><title>{} {}: {}</title></rect>)",
                x, y, width, plot.top + plot.height - y, xml_escaped(series.colour), xml_escaped(series.name),
                xml_escaped(chart.categories[i]), number(*v));
            out += "\n";
        }
    }
}

// Draws one polyline for each unbroken run of values, so a missing value splits the line instead
// of being bridged.
void lines(const SvgChart& chart, const Plot& plot, std::string& out) {
    bool dots = chart.categories.size() <= kMostDots;
    for (const ChartSeries& series : chart.series) {
        std::string points;
        // Writes the run gathered so far and begins a new one. An empty run writes nothing, so
        // several gaps in a row add no elements.
        auto flush = [&] {
            if (!points.empty())
                out += fmt::format(R"(<polyline fill="none" stroke="{}" stroke-width="2.5" points="{}"/>)",
                                   xml_escaped(series.colour), points) +
                       "\n";
            points.clear();
        };
        for (size_t i = 0; i < chart.categories.size(); ++i) {
            // A series shorter than the category list counts as having no value at its end.
            const auto* v = i < series.values.size() ? &series.values[i] : nullptr;
            if (!v || !*v || !std::isfinite(**v)) {
                flush();  // a gap where the series has no value
                continue;
            }
            points += fmt::format("{}{:.1f},{:.1f}", points.empty() ? "" : " ", plot.centre(i), plot.y(**v));
            if (dots)
                out +=
                    fmt::format(
                        R"(<circle cx="{:.1f}" cy="{:.1f}" r="3.5" fill="{}"><title>{} {}: {}</title></circle>)",
                        plot.centre(i), plot.y(**v), xml_escaped(series.colour), xml_escaped(series.name),
                        xml_escaped(chart.categories[i]), number(**v)) +
                    "\n";
        }
        // The last run has no gap after it to write it out.
        flush();
    }
}

// Dashed levels across the plot; their labels keep apart, the lower ones giving way downwards.
void reference_lines(const SvgChart& chart, const Plot& plot, std::string& out) {
    // Sorted highest first, on a copy since the chart is const, so each label only has to keep
    // clear of the one before it.
    std::vector<ReferenceLine> sorted = chart.references;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.value > b.value; });
    // Far above the drawing, so that the first label is not pushed down.
    double last_label_y = -1e9;
    for (const ReferenceLine& r : sorted) {
        if (!std::isfinite(r.value)) continue;
        double y = plot.y(r.value);
        // Only the label moves, not its line: lines at 100 and 105 want labels at 104 and 109, and
        // the second goes to 117.
        double label_y = std::max(y + 4, last_label_y + kLabelGap);
        last_label_y = label_y;
        out += fmt::format(
            R"(<line x1="{}" y1="{:.1f}" x2="{}" y2="{:.1f}" stroke="#888888" stroke-dasharray="5 4"/>)",
            plot.left, y, plot.left + plot.width + 4, y);
        out += fmt::format(R"(<text x="{}" y="{:.1f}" font-size="11" fill="#555555">{}</text>)",
                           plot.left + plot.width + 8, label_y, xml_escaped(r.label));
        out += "\n";
    }
}

}  // namespace

// Takes the smallest step of 1, 2, 5 or 10 times a power of ten that covers highest in most - 1
// steps. For 37 and 6, rough is 7.4 and power 1, so the step is 10 and the ticks run from 0 to 40.
std::vector<double> axis_ticks(double highest, int most) {
    // The logarithm below needs a positive, finite number.
    if (!std::isfinite(highest) || highest <= 0.0) highest = 1.0;
    // With fewer than two ticks the next division would be by zero or a negative number.
    most = std::max(most, 2);
    double rough = highest / (most - 1);
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power * 10;
    // The tolerance keeps a rounding error from passing over a factor that fits exactly.
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough - 1e-12 * rough) {
            step = factor * power;
            break;
        }
    std::vector<double> ticks;
    for (int i = 0;; ++i) {
        // Multiplied rather than added up, so that rounding errors do not accumulate from tick to
        // tick.
        double t = step * i;
        ticks.push_back(t);
        // The last tick is the first to reach highest, and may lie above it. The tolerance avoids
        // one tick too many when the product falls just short.
        if (t >= highest - 1e-9 * highest) break;
    }
    return ticks;
}

// Works byte by byte, so UTF-8 text passes unchanged. Apostrophes are kept, so attribute values
// must stand in double quotes.
std::string xml_escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string SvgChart::to_svg() const {
    Plot plot;
    plot.categories = categories.size();
    std::vector<double> ticks = axis_ticks(top.value_or(highest_value(*this)), kMostTicks);
    // A given top is kept exactly: 95 yields ticks from 0 to 100 by 20, the 100 is dropped below,
    // and the axis ends at 95. Otherwise the axis ends on its last tick.
    plot.axis_top = top ? *top : ticks.back();
    if (top) {
        // A fixed top keeps its own round ticks, without one past it.
        while (ticks.size() > 1 && ticks.back() > *top + 1e-9) ticks.pop_back();
    }
    std::string out = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" id="{}" class="chart" viewBox="0 0 {} {}" width="{}" height="{}" font-family="DejaVu Sans, Verdana, sans-serif" font-size="12" role="img">)",
        xml_escaped(id), kWidth, kHeight, kWidth, kHeight);
    out += "\n";
    out += fmt::format("<title>{}</title>\n", xml_escaped(title));
    out += fmt::format(R"(<rect width="{}" height="{}" fill="#ffffff"/>)", kWidth, kHeight) + "\n";
    title_and_legend(*this, out);
    value_axis(*this, plot, ticks, out);
    if (kind == Kind::Bars)
        bars(*this, plot, out);
    else
        lines(*this, plot, out);
    reference_lines(*this, plot, out);
    category_axis(*this, plot, out);
    out += "</svg>\n";
    return out;
}

}  // namespace holdout
