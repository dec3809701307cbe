/*
 * Turns a stored document into the form the register's readers take, moving its UTC creation time
 * to the server's local clock. Today's date comes from the same formatter, so the two texts can be
 * compared by prefix.
 */
#include "register_record.h"

#include <array>
#include <ctime>

namespace shop_backend {

namespace {

std::string localText(std::time_t when, const char* format)
{
    std::tm local {};
    localtime_r(&when, &local);
    std::array<char, 24> text {};
    std::strftime(text.data(), text.size(), format, &local);
    return text.data();
}

} // namespace

RegisterRecord::Json RegisterRecord::from(Json document)
{
    document["id"] = document.at("_id");
    document["created_at"] = localTime(document.value("createdAt", Json()));
    if (const auto eyeData = document.find("eye_data"); eyeData != document.end() && eyeData->is_object())
        *eyeData = eyeData->dump();
    return document;
}

RegisterRecord::Json RegisterRecord::localTime(const Json& utc)
{
    std::tm parts {};
    // strptime stops after the seconds, so a fraction or "Z" behind them is left unread; timegm
    // then takes the parts as UTC.
    if (!utc.is_string() || !strptime(utc.get<std::string>().c_str(), "%Y-%m-%dT%H:%M:%S", &parts))
        return nullptr;
    return localText(timegm(&parts), "%Y-%m-%d %H:%M:%S");
}

std::string RegisterRecord::localToday()
{
    return localText(std::time(nullptr), "%Y-%m-%d");
}

} // namespace shop_backend
