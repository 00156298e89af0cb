#pragma once
// The device's share function. On the desktop the text goes to the clipboard in a window and to
// the log in a headless run.

#include <functional>
#include <string>

namespace holdout {

class ShareService {
  public:
    struct Shared {
        std::string title, subject, text;
    };
    enum class Outcome { Logged, Copied, Failed };
    // Puts text on the system clipboard; false when it could not.
    using Clipboard = std::function<bool(const std::string& text)>;

    void set_clipboard(Clipboard clipboard) { clipboard_ = std::move(clipboard); }
    Outcome share(const Shared& shared) const;

  private:
    Clipboard clipboard_;
};

}  // namespace holdout
