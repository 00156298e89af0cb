#pragma once
// The system calls of the desktop that the game's services hand their work to.

#include <string>

namespace holdout {

// Opens a link in the system's browser or store app; SDL passes it to the desktop's own
// opener as one argument, never through a shell.
bool sdl_open_url(const std::string& url);
bool sdl_set_clipboard_text(const std::string& text);

}  // namespace holdout
