#include "platform/render/program_binary_cache.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace holdout {
namespace {

namespace fs = std::filesystem;

constexpr std::array<char, 4> kMagic{'H', 'P', 'B', '1'};
// A program binary of a few shaders is tens of kilobytes; anything far larger is not ours.
constexpr uint32_t kMaxBytes = 16u << 20;

// FNV-1a, 64 bits: fast and stable across runs and builds, which is all a cache name needs.
uint64_t fnv1a(std::string_view text, uint64_t hash = 0xcbf29ce484222325ull) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

uint64_t checksum(const std::vector<unsigned char>& bytes) {
    return fnv1a(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

struct Header {
    std::array<char, 4> magic;
    uint32_t format;
    uint32_t size;
    uint32_t reserved;
    uint64_t checksum;
};

}  // namespace

std::optional<fs::path> default_cache_directory(const char* xdg_cache_home, const char* home) {
    if (xdg_cache_home && *xdg_cache_home && fs::path(xdg_cache_home).is_absolute())
        return fs::path(xdg_cache_home) / "holdout";
    if (home && *home) return fs::path(home) / ".cache" / "holdout";
    return std::nullopt;
}

ProgramBinaryCache ProgramBinaryCache::for_user() {
    auto dir = default_cache_directory(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    return ProgramBinaryCache(dir.value_or(fs::path()));
}

std::string ProgramBinaryCache::key(std::string_view vertex_source, std::string_view fragment_source,
                                    std::string_view renderer, std::string_view version) {
    // A separator between the parts, so that moving text from one part to the next changes the key.
    uint64_t hash = fnv1a(vertex_source);
    for (std::string_view part : {fragment_source, renderer, version})
        hash = fnv1a(part, fnv1a("\x1f", hash));
    return fmt::format("{:016x}", hash);
}

fs::path ProgramBinaryCache::file_of(const std::string& key) const {
    return directory_ / (key + ".program");
}

std::optional<ProgramBinary> ProgramBinaryCache::load(const std::string& key) const {
    if (!enabled()) return std::nullopt;
    std::ifstream in(file_of(key), std::ios::binary);
    if (!in) return std::nullopt;
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != kMagic ||
        header.size == 0 || header.size > kMaxBytes)
        return std::nullopt;
    ProgramBinary binary;
    binary.format = header.format;
    binary.bytes.resize(header.size);
    if (!in.read(reinterpret_cast<char*>(binary.bytes.data()), header.size)) return std::nullopt;
    // Trailing bytes mean the file is not the one this header describes.
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
    if (checksum(binary.bytes) != header.checksum) return std::nullopt;
    return binary;
}

bool ProgramBinaryCache::store(const std::string& key, const ProgramBinary& binary) const {
    if (!enabled() || binary.bytes.empty() || binary.bytes.size() > kMaxBytes) return false;
    std::error_code ec;
    fs::create_directories(directory_, ec);
    fs::path target = file_of(key);
    // The process id keeps two copies of the game that start together from sharing a temp file.
    fs::path temp = target;
    temp += fmt::format(".{}.tmp", static_cast<long>(getpid()));
    Header header{kMagic, binary.format, static_cast<uint32_t>(binary.bytes.size()), 0,
                  checksum(binary.bytes)};
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(binary.bytes.data()),
                  static_cast<std::streamsize>(binary.bytes.size()));
        if (!out.flush()) {
            spdlog::warn("program cache: cannot write {}", temp.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        spdlog::warn("program cache: cannot replace {}: {}", target.string(), ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace holdout
