#pragma once
// The program's standard output, where --prefs-dump writes: a write that fails says so.

#include <string>
#include <string_view>

namespace holdout {

class StandardOutput {
  public:
    // Notes whether standard output is open, then puts /dev/null in the place of every closed
    // standard stream: a file the game opens next would otherwise take its number and receive
    // what is written to the stream.
    static StandardOutput guard_streams();

    // Writes `text` and a newline and flushes them; false with *error saying why not.
    bool write_line(std::string_view text, std::string* error) const;

  private:
    explicit StandardOutput(bool open) : open_(open) {}
    bool open_;
};

}  // namespace holdout
