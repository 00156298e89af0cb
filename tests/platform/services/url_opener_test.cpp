// The link opener passes only https addresses and store pages of well-formed package ids, and
// hands nothing else to the system.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/services/url_opener.h"

namespace holdout {
namespace {

// It ends where the package id begins, so a store page is this text with the id appended. A prefix
// that stopped earlier would make every store case below fail.
constexpr const char* kPrefix = "market://details?id=";

// The name becomes the last part of the test's name, so it has to be unique in the list and made
// of letters, digits or underscores. One flag serves three checks: the result of open, the launch
// and the log line.
struct LinkCase {
    const char* name;
    const char* url;
    bool accepted;
};

class UrlOpenerLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(UrlOpenerLinks, OnlyHttpsAndStorePagesReachTheSystem) {
    const LinkCase& c = GetParam();
    UrlOpener opener(kPrefix);
    std::vector<std::string> launched;
    // The fake launcher records the address and reports success, so a false result from open can
    // only come from the opener refusing the link.
    opener.set_launcher([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    // The capture exists before open is called, because the line it looks for is written during
    // that call.
    LogCapture log;
    EXPECT_EQ(opener.open(c.url), c.accepted);
    // An accepted link is launched exactly once and unchanged; a refused one leaves the list
    // empty.
    EXPECT_EQ(launched, c.accepted ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    // A refused link must not be logged as being opened. For the empty address this searches for
    // the bare words "Opening URL: ", so no such line may appear at all.
    EXPECT_EQ(log.contains(std::string("Opening URL: ") + c.url), c.accepted);
}

// The pairs mark the edges of the rules. A digit is fine inside a part of a package id (maker_2)
// but not at its start (2holdout), and https is matched by case, so HTTPS is refused.
INSTANTIATE_TEST_SUITE_P(
    Links, UrlOpenerLinks,
    ::testing::Values(
        LinkCase{"HttpsPage", "https://holdout.example.com/privacy", true},
        LinkCase{"HttpsWithEncodedQuery", "https://example.com/apps/developer?id=Holdout%20Games", true},
        LinkCase{"StorePage", "market://details?id=com.holdout.game", true},
        LinkCase{"StorePageWithUnderscores", "market://details?id=com.maker_2.game_one", true},
        LinkCase{"Javascript", "javascript:alert(1)", false}, LinkCase{"File", "file:///etc/passwd", false},
        LinkCase{"PlainHttp", "http://example.com/", false},
        LinkCase{"SchemeInCapitals", "HTTPS://example.com/", false},
        LinkCase{"NoHost", "https:///path", false},
        LinkCase{"UserInfoHidesTheHost", "https://store.example.com@evil.example/", false},
        LinkCase{"Space", "https://example.com/a b", false},
        LinkCase{"Quote", "https://example.com/\"onclick", false},
        LinkCase{"ShellCharacters", "https://example.com/`reboot`", false},
        LinkCase{"Newline", "https://example.com/\nrm", false}, LinkCase{"Empty", "", false},
        LinkCase{"PackageWithSlash", "market://details?id=com.holdout/game", false},
        LinkCase{"PackageWithQuery", "market://details?id=com.holdout.game?x=1", false},
        LinkCase{"PackageWithAmpersand", "market://details?id=com.holdout.game&referrer=x", false},
        LinkCase{"PackageOfOnePart", "market://details?id=holdout", false},
        LinkCase{"PackagePartStartsWithADigit", "market://details?id=com.2holdout", false},
        LinkCase{"PackageEndsWithADot", "market://details?id=com.holdout.", false},
        LinkCase{"PackageMissing", "market://details?id=", false},
        LinkCase{"OtherStoreScheme", "market://search?q=holdout", false}),
    [](const auto& info) { return std::string(info.param.name); });

// These refused addresses are made of characters an ordinary https page may contain. They fail
// only because an address that starts with the store prefix is held to the package id rule.
TEST(UrlOpener, AnHttpsStorePrefixStillHoldsThePackageIdToItsForm) {
    UrlOpener opener("https://store.example.com/apps/details?id=");
    EXPECT_TRUE(opener.accepts("https://store.example.com/apps/details?id=com.holdout.game"));
    EXPECT_FALSE(opener.accepts("https://store.example.com/apps/details?id=com.holdout.game/../../x"));
    EXPECT_FALSE(opener.accepts("https://store.example.com/apps/details?id=com.holdout.game?x=1"));
}

// An empty string is the answer for a malformed id and also for an opener whose prefix is empty,
// so callers can test for one value.
TEST(UrlOpener, AStorePageIsBuiltOnlyFromAPackageId) {
    UrlOpener opener(kPrefix);
    EXPECT_EQ(opener.store_page("com.holdout.game"), "market://details?id=com.holdout.game");
    EXPECT_EQ(opener.store_page("com.holdout/game"), "");
    EXPECT_EQ(opener.store_page("com.holdout.game?x"), "");
    EXPECT_EQ(UrlOpener("").store_page("com.holdout.game"), "");
}

// The address itself is acceptable, so the false result has to be the launcher's own, passed on by
// open.
TEST(UrlOpener, ALinkTheSystemCannotOpenIsReportedAsNotOpened) {
    UrlOpener opener(kPrefix);
    opener.set_launcher([](const std::string&) { return false; });
    EXPECT_FALSE(opener.open("https://example.com/"));
}

}  // namespace
}  // namespace holdout
