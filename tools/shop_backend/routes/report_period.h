#pragma once

#include "answer.h"
#include "route_call.h"
#include "sold_lines.h"

#include <chrono>
#include <optional>
#include <string>
#include <variant>

namespace shop_backend {

// The period of a stock report, from two query parameters: each a day "yyyy-MM-dd",
// or a day and time (see SaleFilter::bound), or absent or empty for an open end. The
// start counts from the time given (midnight for a day alone); the end counts the whole
// of its day. Anything else, or a day the calendar has not, is the 400 refusal.
class ReportPeriod {
public:
    std::optional<std::chrono::year_month_day> fromDay;
    std::optional<std::chrono::year_month_day> toDay;
    SoldLines::Period times;

    [[nodiscard]] static std::variant<ReportPeriod, Answer> read(
        const RouteCall::Query& query, const char* fromName, const char* toName);
    // From `first` to `last`, whole days.
    [[nodiscard]] static ReportPeriod days(std::chrono::year_month_day first, std::chrono::year_month_day last);
    // The day of the text's first ten characters, when it is one.
    [[nodiscard]] static std::optional<std::chrono::year_month_day> dayOf(const std::string& text);
    [[nodiscard]] static std::string textOf(std::chrono::year_month_day day);
    // The backend's own calendar day, as the sales' local times count it.
    [[nodiscard]] static std::chrono::year_month_day today();
};

} // namespace shop_backend
