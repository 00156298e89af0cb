#pragma once
// Files named on the command line (--config, --script): regular files of at most 1 MiB. Anything
// else is refused before it is read, so that /dev/zero cannot fill the memory and a named pipe
// cannot hold the start for ever.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace holdout {

inline constexpr std::uintmax_t kMaxInputFileBytes = 1u << 20;

// Nullopt when `file` may be read; otherwise "FILE: why". A recording may be larger than the
// other inputs: `max_bytes` (whole MiB) says how large.
std::optional<std::string> check_input_file(const std::filesystem::path& file,
                                            std::uintmax_t max_bytes = kMaxInputFileBytes);
// The whole of `file`; nullopt with *error = "FILE: why".
std::optional<std::string> read_input_file(const std::filesystem::path& file, std::string* error,
                                           std::uintmax_t max_bytes = kMaxInputFileBytes);

}  // namespace holdout
