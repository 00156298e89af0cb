#pragma once
// The file a report is written to, opened before the work that fills it so that a bad path is
// refused at once.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace holdout {

class ReportFile {
  public:
    // Creates or empties the file; none, with *error saying why, when it cannot be written.
    static std::unique_ptr<ReportFile> open(const std::filesystem::path& path, std::string* error);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Writes `text` as the whole file and closes it; false with *error saying why not.
    bool write_and_close(std::string_view text, std::string* error);
    const std::filesystem::path& path() const { return path_; }

  private:
    ReportFile(std::filesystem::path path, std::FILE* file) : path_(std::move(path)), file_(file) {}
    std::filesystem::path path_;
    std::FILE* file_;
};

}  // namespace holdout
