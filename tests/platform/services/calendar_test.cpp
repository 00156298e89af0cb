// The calendar: pinned dates, and the weekend that the ad setting depends on.

#include "platform/services/calendar.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

// Checks that Calendar::parse accepts only real dates, and that a Calendar built on a parsed date
// reports that day, its weekday and whether it falls on a weekend. Weekdays count from Sunday as 0
// to Saturday as 6, so the weekend is 6 and 0.
TEST(Calendar, APinnedDateGivesItsDayOfTheWeek) {
    struct Case {
        const char* date;
        int weekday;
        bool weekend;
    };
    const Case cases[] = {
        {"2024-02-29", 4, false}, {"2026-12-26", 6, true}, {"2026-12-27", 0, true},
        {"2026-12-28", 1, false}, {"2000-01-01", 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        auto date = Calendar::parse(c.date);
        ASSERT_TRUE(date);
        Calendar calendar(date);
        EXPECT_EQ(calendar.today(), *date);
        EXPECT_EQ(calendar.weekday(), c.weekday);
        EXPECT_EQ(calendar.is_weekend(), c.weekend);
    }
}

TEST(Calendar, OnlyRealDaysParse) {
    // 2023 is no leap year and April has 30 days; the later texts fail on form alone, such as a
    // month without its zero or a trailing space.
    for (const char* text : {"2023-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-4-1", "20260401",
                             "2026-04-01 ", "+026-04-01", ""})
        EXPECT_FALSE(Calendar::parse(text)) << text;
}

}  // namespace
}  // namespace holdout
