#pragma once
// What every purchase of the armory shares: a price read from the label that shows it, and
// coins spent only when there are enough of them.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/prefs_store.h"

namespace holdout {

// The whole number of coins a price label shows; nullopt, with one log line naming `what`,
// when it shows anything else, so that the purchase cannot be made.
std::optional<int> read_price(std::string_view label, std::string_view what);
// Takes `price` coins when "total_coins" holds at least that many; false, and nothing spent,
// otherwise.
bool spend_coins(PrefsStore& prefs, int price);

// One purchase per frame: a double tap, or a tap that reaches a button twice, buys once.
class PurchaseGate {
public:
    bool open(int64_t frame);

private:
    int64_t last_frame_ = -1;
};

}  // namespace holdout
