#pragma once
// The text shaper over ICU: Arabic letter shaping, then bidirectional reordering, per line.
// Results are kept per text and options, since labels ask for the same texts again and again.

#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/services/text_shaper.h"

namespace holdout {

class World;

class IcuTextShaper final : public TextShaper {
  public:
    static constexpr std::size_t kDefaultCapacity = 2048;

    explicit IcuTextShaper(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}
    using TextShaper::shape;
    std::string shape(std::string_view text, ShapeOptions options) override;
    std::size_t cached() const { return cache_.size(); }

  private:
    std::size_t capacity_;
    std::unordered_map<std::string, std::string> cache_;  // key: options byte + text
};

// The world's shaper; an ICU one is installed on first use where the program set none.
TextShaper& text_shaper(World& world);

}  // namespace holdout
