#pragma once
// Prepares right-to-left text for a renderer that lays glyphs out left to right: each line's
// letters take their joined forms and the line is put in the order it is seen.

#include <string>
#include <string_view>

namespace holdout {

struct ShapeOptions {
    bool tashkeel = true;       // keep the diacritic marks; false drops them
    bool hindu_numbers = true;  // write the digits 0-9 as Arabic-Indic digits
};

class TextShaper {
  public:
    virtual ~TextShaper() = default;
    // UTF-8 in and out; lines ("\n") are shaped one by one and stay in their order.
    virtual std::string shape(std::string_view text, ShapeOptions options) = 0;
    std::string shape(std::string_view text) { return shape(text, ShapeOptions{}); }
};

}  // namespace holdout
