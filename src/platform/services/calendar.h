#pragma once
// Today's local date, or a date pinned from the command line (--date), so that rules that
// depend on the day of the week can be tried on any day.

#include <optional>
#include <string>

namespace holdout {

struct Date {
    int year = 1970;
    int month = 1;  // 1 … 12
    int day = 1;    // 1 … 31
    friend bool operator==(const Date&, const Date&) = default;
};

class Calendar {
  public:
    explicit Calendar(std::optional<Date> pinned = std::nullopt) : pinned_(pinned) {}

    Date today() const;
    // 0 Sunday … 6 Saturday.
    int weekday() const { return weekday_of(today()); }
    bool is_weekend() const {
        const int day = weekday();
        return day == 0 || day == 6;
    }

    static int weekday_of(const Date& date);
    // "YYYY-MM-DD" naming a real day; nullopt otherwise.
    static std::optional<Date> parse(const std::string& text);

  private:
    std::optional<Date> pinned_;
};

}  // namespace holdout
