/*
 * Turns the text of a price label into a number, accepting only a plain non-negative integer.
 */
#include "menus/coin_purchase.h"

#include <spdlog/spdlog.h>

#include <charconv>

namespace holdout {

std::optional<int> read_price(std::string_view label, std::string_view what) {
    int price = 0;
    auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), price);
    // Comparing the end rejects trailing text: "250 coins" parses as 250 but stops early. A number
    // too large for int fails through the error code.
    if (error != std::errc() || end != label.data() + label.size() || label.empty() || price < 0) {
        spdlog::warn("{}: the price \"{}\" is not a whole number of coins; it cannot be bought", what, label);
        return std::nullopt;
    }
    return price;
}

}  // namespace holdout
