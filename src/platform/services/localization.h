#pragma once
// The localisation package's state: which language the interface is in, by name ("German").
// Language buttons compare their own language with it.

#include <string>

namespace holdout {

class World;

class Localization {
  public:
    const std::string& current_language() const { return current_; }
    void set_current_language(std::string language) { current_ = std::move(language); }

  private:
    std::string current_;
};

// The world's package, installed on first use.
Localization& localization(World& world);

}  // namespace holdout
