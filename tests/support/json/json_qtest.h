#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
// QCOMPARE's overload set includes qfloat16, which QtTest only declares; JSON's
// conversion operator cannot be checked against an incomplete type.
#include <QFloat16>

#include <nlohmann/json.hpp>

// Lets QCOMPARE compare JSON values and print them when they differ (found by
// argument-dependent lookup).
namespace nlohmann {

inline char* toString(const ordered_json& value)
{
    return qstrdup(value.dump().c_str());
}

} // namespace nlohmann

// A JSON string's text; empty for anything else.
inline QString jsonText(const nlohmann::ordered_json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// An object's keys in their order.
inline QStringList keysOf(const nlohmann::ordered_json& object)
{
    QStringList keys;
    for (const auto& [key, value] : object.items())
        keys << QString::fromStdString(key);
    return keys;
}
