#pragma once
// The state a run ended in, as a canonical text and a stable hash of it: the stored keys, the
// kill counters, and where the player and every soldier stand (to the centimetre). Two runs
// that went the same way print the same digest.

#include <cstdint>
#include <string>
#include <string_view>

namespace holdout {

class World;

std::string state_text(World& world);
// 16 hexadecimal digits of the 64-bit FNV-1a hash of `state_text`.
std::string state_digest(World& world);

uint64_t fnv1a(std::string_view text);
std::string hex_digest(uint64_t hash);

}  // namespace holdout
