#pragma once
// Linked GL programs kept on disk between runs, so that a start loads them instead of compiling
// their shaders again. One file per program in the user's cache folder; a file that does not
// read back whole is treated as missing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

struct ProgramBinary {
    uint32_t format = 0;  // the driver's own binary format id
    std::vector<unsigned char> bytes;
};

// $XDG_CACHE_HOME/holdout when it is an absolute path, else ~/.cache/holdout; nullopt without both.
std::optional<std::filesystem::path> default_cache_directory(const char* xdg_cache_home, const char* home);

class ProgramBinaryCache {
  public:
    explicit ProgramBinaryCache(std::filesystem::path directory) : directory_(std::move(directory)) {}
    // The cache of this user, or one that keeps nothing when there is no cache folder.
    static ProgramBinaryCache for_user();

    // A name for one program on one driver: a binary is only valid for the sources it was built
    // from and for the renderer and version that built it.
    static std::string key(std::string_view vertex_source, std::string_view fragment_source,
                           std::string_view renderer, std::string_view version);

    std::optional<ProgramBinary> load(const std::string& key) const;
    // Written to a temporary file and renamed over the old one, so a reader never sees half.
    bool store(const std::string& key, const ProgramBinary& binary) const;
    std::filesystem::path file_of(const std::string& key) const;
    bool enabled() const { return !directory_.empty(); }

  private:
    std::filesystem::path directory_;
};

}  // namespace holdout
