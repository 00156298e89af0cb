#pragma once
// The advertising SDK as the game sees it. This stand-in keeps the consent record locally.

#include <map>
#include <string>

namespace holdout {

class AdSdk {
  public:
    // Hands the SDK a metadata entry, e.g. category "gdpr", entry "consent", value "true".
    void set_metadata(const std::string& category, const std::string& entry, const std::string& value);
    // The value of a metadata entry handed over earlier; "" when none.
    std::string metadata(const std::string& category, const std::string& entry) const;

  private:
    std::map<std::string, std::string> metadata_;
};

}  // namespace holdout
