/*
 * Writes a time as text in two parts, whole seconds through strftime and milliseconds after them,
 * and reads the clock for the present time.
 */
#include "utc_timestamp.h"

#include <cstdio>
#include <ctime>

namespace shop_backend {

std::string utcTimestamp(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    const auto since = time.time_since_epoch();
    // floor rounds down before 1970 too, which keeps millis within 0 to 999: -0.25 s becomes -1 s
    // and 750 ms.
    const auto whole = floor<seconds>(since);
    const std::time_t seconds = whole.count();
    const auto millis = duration_cast<milliseconds>(since - whole).count();
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // Starts over strftime's terminator; the zero padding (5 ms as ".005") keeps the width fixed,
    // which sorting as text relies on.
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

std::string utcTimestampNow()
{
    return utcTimestamp(std::chrono::system_clock::now());
}

std::int64_t epochSecondsNow()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace shop_backend
