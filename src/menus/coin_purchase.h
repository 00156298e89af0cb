#pragma once
// What the armory's purchases add to every store's: a price read from the label that shows it.
// Coins are spent and double taps refused as in every store (progress/store_purchase.h).

#include <optional>
#include <string_view>

#include "progress/store_purchase.h"

namespace holdout {

// The whole number of coins a price label shows; nullopt, with one log line naming `what`,
// when it shows anything else, so that the purchase cannot be made.
std::optional<int> read_price(std::string_view label, std::string_view what);

}  // namespace holdout
