#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// Small readers and writers of JSON values that may come from outside.
namespace json_values {

// The compact JSON text of a value. Text that is not valid UTF-8 is repaired rather than
// refused, so writing a value out can never fail.
std::string text(const nlohmann::ordered_json& value);

// The member `name` of an object; null when `object` is not an object or has no such member.
const nlohmann::ordered_json& member(const nlohmann::ordered_json& object, const char* name);

// A string as it stands, a number in its JSON form; nothing for anything else.
std::optional<QString> scalarText(const nlohmann::ordered_json& value);

// Any value as text: a string as it stands, anything else in its JSON form.
QString textForm(const nlohmann::ordered_json& value);

// The first of `names` whose member is present and not null; null when none is. Records
// carry many fields under two names ("shop_name" and "shopName").
const nlohmann::ordered_json& firstPresent(const nlohmann::ordered_json& object,
                                           std::initializer_list<const char*> names);

// Lenient flag, as different writers stored it: true for 1, true, "1" or "true" in any
// letter case; anything else is false.
bool isTruthy(const nlohmann::ordered_json& value);

// Lenient number: a finite number, or a text that parses as one; nothing for anything else
// (a flag, a list, a map).
std::optional<double> number(const nlohmann::ordered_json& value);

// Lenient readers of record fields, where absent and null are the same.
// Nothing for absent; any other value as `textForm` gives it.
std::optional<QString> optionalText(const nlohmann::ordered_json& value);
// "" for absent; any other value as `textForm` gives it.
QString textOrEmpty(const nlohmann::ordered_json& value);
// The same for the field `name` of an object.
QString textOf(const nlohmann::ordered_json& object, const char* name);
// The field `name` of an object as `optionalText` reads it, else `fallback`.
QString textOr(const nlohmann::ordered_json& object, const char* name, const QString& fallback);
// 0 for absent; an integer as it is, another number truncated toward zero, a text as
// `wholeNumberText` reads it; 0 for a text that does not read and for anything else.
qint64 wholeNumber(const nlohmann::ordered_json& value);
// A whole number as a count is held: an integer, a real without a fraction, or a text
// `wholeNumberText` reads; nothing for anything else (absent, null, 2.5, "12.0"), so
// that what does not read is never taken for 0.
std::optional<qint64> strictWholeNumber(const nlohmann::ordered_json& value);

// A finite decimal number written as text, blanks around it ignored; nothing otherwise.
std::optional<double> decimalText(const QString& text);
// A whole number written as text: blanks around it ignored, an optional sign, then
// decimal digits or "0x" and hexadecimal digits. Nothing for anything else ("12.5"
// included) and for a number beyond 64 bits.
std::optional<qint64> wholeNumberText(const QString& text);

}  // namespace json_values
