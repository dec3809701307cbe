/*
 * Checks a record's members against a table of rules and words the refusal when one fails.
 * reason() walks the table in its declared order and stops at the first member that is missing or
 * that holds() turns down. expected() then writes the message from the same Member, so a new kind
 * of value needs a case in both. refusal() and memberRefusal() wrap that message in a 422 answer;
 * the record itself is left unchanged.
 */
#include "record_schema.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace shop_backend {

namespace {

using Json = RecordSchema::Json;

// An empty text counts as blank too, since all_of() over nothing holds.
bool isBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The number a text holds whole, an optional "+" before it; nothing for any other text.
template <typename Number>
std::optional<Number> numberIn(const std::string& text)
{
    // from_chars() reads a leading "-" but no "+", so the "+" is stepped over here: "+2.25" is
    // read as "2.25".
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* end = text.data() + text.size();
    Number number {};
    const auto read = std::from_chars(begin, end, number);
    // Reading must end exactly at the end of the text, so "12abc" is refused, as is a number too
    // large for the type.
    if (read.ec != std::errc {} || read.ptr != end || begin == end)
        return std::nullopt;
    return number;
}

// An empty text passes as no date. Otherwise only the first ten characters and the separator after
// them are read: what follows a space or "T" is not checked.
bool isDate(const std::string& text)
{
    if (text.empty())
        return true;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || (text.size() > 10 && text[10] != ' ' && text[10] != 'T'))
        return false;
    // The shape of a day only: a birthday on the 29th of February is kept for any year.
    const auto year = numberIn<unsigned>(text.substr(0, 4));
    const auto month = numberIn<unsigned>(text.substr(5, 2));
    const auto day = numberIn<unsigned>(text.substr(8, 2));
    return year && month && day && *month >= 1 && *month <= 12 && *day >= 1 && *day <= 31;
}

bool within(double number, const RecordSchema::Range& range)
{
    // from_chars() reads "inf" and "nan" as doubles, so a number that is not finite is turned down
    // before the bounds are compared.
    return std::isfinite(number) && (range.aboveLeast ? number > range.least : number >= range.least)
        && number <= range.most;
}

// Whether a number (or the text of one) holds a value of the member's kind and range.
bool holdsNumber(const RecordSchema::Member& member, const Json& value)
{
    using Also = RecordSchema::Also;
    const bool whole = member.value == RecordSchema::Value::Whole;
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Any text passes here without being read, so the member's range binds only real numbers.
        if (member.also == Also::AnyText)
            return true;
        if (member.also != Also::NumberText && member.also != Also::CellText)
            return false;
        // A blank text stands for no value, which a member needed on creation may not have.
        if (text.empty())
            return member.need != RecordSchema::Need::OnCreate;
        // A comma becomes a point only when the text has no point: "4,50" is read as 4.5, while
        // "1,234.50" keeps its comma and is refused. Only this copy is altered.
        if (member.also == Also::CellText) {
            std::string written = text;
            if (written.find('.') == std::string::npos)
                std::replace(written.begin(), written.end(), ',', '.');
            const auto number = numberIn<double>(written);
            return number && within(*number, member.range);
        }
        // Read as an integer, so "12" passes and "12.0" does not.
        if (whole) {
            const auto number = numberIn<long long>(text);
            return number && within(static_cast<double>(*number), member.range);
        }
        const auto number = numberIn<double>(text);
        return number && within(*number, member.range);
    }
    if (!value.is_number())
        return false;
    // A JSON integer passes; a real passes only under WholeReal and without a fraction: 12.0 does,
    // 12.5 does not.
    if (whole && value.is_number_float()
        && !(member.also == Also::WholeReal && value.get<double>() == std::floor(value.get<double>())))
        return false;
    return within(value.get<double>(), member.range);
}

// Fifteen digits write 999999999.99 in full, where a stream's usual six would give 1e+09.
std::string figure(double number)
{
    std::ostringstream text;
    text.precision(15);
    text << number;
    return text.str();
}

} // namespace

RecordSchema::RecordSchema(std::initializer_list<Member> members)
    : members_(members)
{
}

std::optional<std::string> RecordSchema::reason(const Json& record, Check check) const
{
    for (const Member& member : members_) {
        const auto value = record.find(member.name);
        const bool absent = value == record.end();
        // An absent member is refused only in a whole check and only when needed on creation. A
        // null is refused in either check unless the member is optional, so a change cannot blank
        // a required member.
        const bool missing = absent ? check == Check::Whole && member.need == Need::OnCreate
                                    : value->is_null() && member.need != Need::Optional;
        if (missing || (!absent && !value->is_null() && !holds(member, *value)))
            return expected(member);
    }
    return std::nullopt;
}

std::optional<Answer> RecordSchema::refusal(const Json& record, Check check) const
{
    const auto why = reason(record, check);
    return why ? std::optional(refused(*why)) : std::nullopt;
}

// A name the schema does not hold is never refused. For a known one a missing or null value is
// refused whatever its Need says, which makes this stricter than reason().
std::optional<Answer> RecordSchema::memberRefusal(std::string_view name, const Json* value) const
{
    const auto member = std::find_if(members_.begin(), members_.end(), [name](const Member& m) { return m.name == name; });
    if (member == members_.end())
        return std::nullopt;
    if (value == nullptr || value->is_null() || !holds(*member, *value))
        return refused(expected(*member));
    return std::nullopt;
}

Answer RecordSchema::refused(std::string_view reason)
{
    return Answer::failure(422, "VALIDATION_ERROR", reason);
}

bool RecordSchema::holds(const Member& member, const Json& value)
{
    switch (member.value) {
    case Value::Text:
        return value.is_string();
    case Value::Name:
        return value.is_string() && !isBlank(value.get_ref<const std::string&>());
    case Value::Date:
        return value.is_string() && isDate(value.get_ref<const std::string&>());
    case Value::Key:
        return value.is_string() || value.is_number_integer();
    case Value::Whole:
    case Value::Number:
        return holdsNumber(member, value);
    case Value::Flag:
        return value.is_boolean();
    // A text sent for a list or map is taken without being parsed.
    case Value::List:
        return value.is_array() || (value.is_string() && member.also == Also::AnyText);
    case Value::Map:
        return value.is_object() || (value.is_string() && member.also == Also::AnyText);
    }
    return false;
}

std::string RecordSchema::expected(const Member& member)
{
    const std::string named = "\"" + std::string(member.name) + "\" must be ";
    // Gives the bounds only when one differs from the default range: kCount reads "from 0 to
    // 1000000000", kPrice "above 0 and at most 999999999.99".
    const auto bounded = [&member](const std::string& kind) {
        const Range& range = member.range;
        if (range.least == Range {}.least && range.most == Range {}.most)
            return kind;
        return kind + (range.aboveLeast ? " above " : " from ") + figure(range.least)
            + (range.aboveLeast ? " and at most " : " to ") + figure(range.most);
    };
    switch (member.value) {
    case Value::Text:
        return named + "a text";
    case Value::Name:
        return named + "a text that is not blank";
    case Value::Date:
        return named + "a date such as 2024-03-05";
    case Value::Key:
        return named + "a text or a whole number";
    case Value::Whole:
        return named + bounded("a whole number");
    case Value::Number:
        return named + bounded("a number");
    case Value::Flag:
        return named + "true or false";
    case Value::List:
        return named + "a list";
    case Value::Map:
        return named + "a set of named values";
    }
    return named + "valid";
}

} // namespace shop_backend
