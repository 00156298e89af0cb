/*
 * Checks the search for a regular and a bold font file. The built-in path is tried first, then a
 * file of the same name in the data's fonts folder, then a font the system offers, and an error
 * results when none of these exists. The fixture builds small directory trees for the first two
 * steps and captures the log, because falling back to a system font must be reported while the
 * expected places stay quiet. The last step is reached by pointing fontconfig at a configuration
 * without fonts.
 */
#include "platform/render/text_textures.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/engine/log.h"

namespace holdout {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
  public:
    // Keeps the name as a pointer, so it must outlive the object, as a string literal does. The
    // old value is copied before setenv replaces it.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again, since an empty value is not the
        // same as none.
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

class FontFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / fmt::format("holdout-font-test-{}", getpid());
        fs::remove_all(dir);
        fs::create_directories(dir / "system");
        fs::create_directories(dir / "data" / "fonts");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Creates a file that is a font in name only. That is enough where the search goes by the
    // file's presence; the parent directory must already exist.
    fs::path touch(const fs::path& path) {
        std::ofstream(path) << "not parsed here";
        return path;
    }
    // A fontconfig set-up that knows no font at all.
    std::string empty_fontconfig() {
        // The configuration names an existing but empty font directory, and a cache directory
        // inside the test's own tree, so the user's font cache is left alone.
        fs::create_directories(dir / "no_fonts");
        const fs::path file = dir / "fonts.conf";
        std::ofstream(file) << fmt::format(
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
            "<fontconfig><dir>{}</dir><cachedir>{}</cachedir></fontconfig>\n",
            (dir / "no_fonts").string(), (dir / "cache").string());
        return file.string();
    }

    fs::path dir;
    LogCapture log;
};

TEST_F(FontFilesTest, BuiltInFontComesFirstThenItsCopyInTheData) {
    struct Case {
        const char* what;
        std::vector<fs::path> present;
        fs::path regular;
        fs::path bold;
    };
    // The copy is expected under the same file name as the built-in font, only in another
    // directory.
    const fs::path built_in = dir / "system" / "Sans.ttf";
    const fs::path copy = dir / "data" / "fonts" / "Sans.ttf";
    const std::vector<Case> cases = {
        {"built-in with its bold",
         {built_in, dir / "system" / "Sans-Bold.ttf", copy},
         built_in,
         dir / "system" / "Sans-Bold.ttf"},
        {"built-in alone", {built_in}, built_in, dir / "system" / "Sans-Bold.ttf"},
        {"only the copy in the data", {copy}, copy, dir / "data" / "fonts" / "Sans-Bold.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A built-in file left from the case before would win over the copy in the data.
        for (const fs::path& p : {built_in, copy}) fs::remove(p);
        for (const fs::path& p : c.present) touch(p);
        std::string error;
        std::optional<FontFiles> found = find_font_files(built_in, dir / "data", &error);
        ASSERT_TRUE(found) << error;
        EXPECT_EQ(found->regular, c.regular);
        // The bold path is derived from the regular one by name. In the last case no such file was
        // created, and the path is returned all the same.
        EXPECT_EQ(found->bold, c.bold);
    }
    EXPECT_THAT(log.lines(), ::testing::IsEmpty());
}

// Relies on the machine having at least one font that fontconfig can find; the message of the
// assertion says what to install.
TEST_F(FontFilesTest, MissingFontFallsBackToASystemFontAndSaysSo) {
    const fs::path built_in = dir / "system" / "Missing.ttf";
    std::string error;
    std::optional<FontFiles> found = find_font_files(built_in, dir / "data", &error);
    ASSERT_TRUE(found) << error << " (is a font such as fonts-dejavu-core installed?)";
    EXPECT_TRUE(fs::is_regular_file(found->regular)) << found->regular;
    EXPECT_NE(found->regular, built_in);
    // An empty bold path is allowed here, as a system font may come without a bold file. If a path
    // is given, the file must exist.
    if (!found->bold.empty()) {
        EXPECT_TRUE(fs::is_regular_file(found->bold)) << found->bold;
    }
    // One line has to name both the font that was wanted and the one used instead.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr(built_in.string()));
    EXPECT_THAT(log.lines()[0], HasSubstr(found->regular.string()));
}

TEST_F(FontFilesTest, NoFontAnywhereIsAnErrorNamingTheMissingFile) {
    // Must stay alive until the search is done, since its destructor puts the old configuration
    // back.
    ScopedEnv config("FONTCONFIG_FILE", empty_fontconfig());
    const fs::path built_in = dir / "system" / "Missing.ttf";
    std::string error;
    EXPECT_FALSE(find_font_files(built_in, dir / "data", &error));
    EXPECT_THAT(error, HasSubstr(built_in.string()));
}

}  // namespace
}  // namespace holdout
