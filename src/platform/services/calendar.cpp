/*
 * Gives the pinned date or else the system clock's local one, and leaves weekday and validity
 * questions to the C++ chrono calendar types.
 */
#include "platform/services/calendar.h"

#include <chrono>
#include <ctime>

namespace holdout {

Date Calendar::today() const {
    if (pinned_) return *pinned_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 1 become 2024 and 2.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int Calendar::weekday_of(const Date& date) {
    using namespace std::chrono;
    const year_month_day day{year{date.year}, month{static_cast<unsigned>(date.month)},
                             std::chrono::day{static_cast<unsigned>(date.day)}};
    return static_cast<int>(std::chrono::weekday{sys_days{day}}.c_encoding());
}

std::optional<Date> Calendar::parse(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // With only digits left in these places, std::stoi cannot throw.
    Date date{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
    using namespace std::chrono;
    const year_month_day day{year{date.year}, month{static_cast<unsigned>(date.month)},
                             std::chrono::day{static_cast<unsigned>(date.day)}};
    // Catches dates that look right but do not exist, such as "2023-02-29".
    if (!day.ok()) return std::nullopt;
    return date;
}

}  // namespace holdout
