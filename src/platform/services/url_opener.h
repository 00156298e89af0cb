#pragma once
// Opens links in the browser or the store. Only two kinds pass: an https address, and a store
// page made of the configured prefix and a package id. Nothing is ever handed to a shell.

#include <functional>
#include <string>
#include <string_view>

namespace holdout {

class UrlOpener {
  public:
    // Hands an accepted link to the system; false when the system could not open it.
    using Launcher = std::function<bool(const std::string& url)>;

    explicit UrlOpener(std::string store_page_prefix = "")
        : store_page_prefix_(std::move(store_page_prefix)) {}

    // Without a launcher (headless) an accepted link is only logged.
    void set_launcher(Launcher launcher) { launcher_ = std::move(launcher); }
    const std::string& store_page_prefix() const { return store_page_prefix_; }

    bool accepts(std::string_view url) const;
    // Logs "Opening URL: " and the link, then opens it. False when refused or not opened.
    bool open(std::string_view url) const;
    // The store page of a package, or "" when the id is not a package id.
    std::string store_page(std::string_view package_id) const;

    static bool is_package_id(std::string_view id);

  private:
    std::string store_page_prefix_;
    Launcher launcher_;
};

}  // namespace holdout
