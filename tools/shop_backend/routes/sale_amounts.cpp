/*
 * Works out a sale's amount, gross and discount in minor units and turns away a sale whose figures
 * contradict each other. The items are totalled first, because the gross rests on them; the
 * discount and the amount are then held to that gross, and the payments last to the amount. Each
 * step hands back its result or a ready refusal, and the first refusal ends the work. A null
 * member counts as not given.
 */
#include "sale_amounts.h"

#include "checked_sum.h"
#include "minor_units.h"
#include "record_schema.h"
#include "record_schemas.h"
#include "sale_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace shop_backend {

namespace {

using Json = SaleAmounts::Json;

constexpr std::array<std::string_view, 5> kTenders {"cash", "card", "bank", "wallet", "other"};

// The member when it is given: present, not null.
const Json* memberOf(const Json& object, const char* name)
{
    const auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// The member when it is given and not a blank text, which a schema counts as none.
const Json* figureOf(const Json& object, const char* name)
{
    const Json* value = memberOf(object, name);
    return value != nullptr && value->is_string() && value->get_ref<const std::string&>().empty() ? nullptr : value;
}

// An amount a schema has taken, in minor units; 0 when it is not given.
std::int64_t amountOf(const Json& object, const char* name)
{
    const Json* value = figureOf(object, name);
    // A value MinorUnits cannot read also gives 0, so the schema check has to come before this
    // call.
    return value == nullptr ? 0 : MinorUnits::of(*value).value_or(0);
}

// A whole count a schema has taken; one when it is not given.
std::int64_t quantityOf(const Json& line)
{
    const Json* value = figureOf(line, "quantity");
    if (value == nullptr)
        return 1;
    if (!value->is_string())
        return value->get<std::int64_t>();
    const std::string& text = value->get_ref<const std::string&>();
    std::int64_t quantity = 0;
    // from_chars takes no leading plus, so "+3" is read from its second character; text that does
    // not parse leaves the 0.
    std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), text.data() + text.size(), quantity);
    return quantity;
}

// Carries an overflow through: an empty input stays empty, and a sum above the largest amount
// becomes empty.
std::optional<std::int64_t> withinAnyAmount(std::optional<std::int64_t> minor)
{
    return minor && *minor <= MinorUnits::most() ? minor : std::nullopt;
}

// The items' total, or the refusal of an item that is no amount.
std::variant<std::int64_t, Answer> itemsTotal(const Json& lines)
{
    std::optional<std::int64_t> total = 0;
    for (const Json& line : lines) {
        if (!line.is_object())
            return RecordSchema::refused("Each item of \"products\" must be a set of named values");
        if (const auto why = RecordSchemas::saleLine().reason(line, RecordSchema::Check::Change))
            return RecordSchema::refused("An item's " + *why);
        // The product and the sum are each checked, and the total is capped after each item: 500
        // taken 3 times, then 200 once, gives 1500 and 1700.
        const auto value = CheckedSum::multiply(amountOf(line, "amount"), quantityOf(line));
        total = value && total ? withinAnyAmount(CheckedSum::add(*total, *value)) : std::nullopt;
        if (!total)
            return RecordSchema::refused("The items of \"products\" add up to more than any amount");
    }
    return *total;
}

// An absent or null list passes, while an empty one adds up to 0 and so passes only for an amount
// of 0.
std::optional<Answer> refusePayments(const Json& sale, std::int64_t amount)
{
    const Json* payments = memberOf(sale, "payments");
    if (payments == nullptr)
        return std::nullopt;
    const Answer refused = RecordSchema::refused("\"payments\" must be a list of payments by cash, card, bank, "
                                                 "wallet or other, each an amount, that adds up to the amount");
    if (!payments->is_array())
        return refused;
    std::optional<std::int64_t> paid = 0;
    for (const Json& payment : *payments) {
        if (!payment.is_object() || RecordSchemas::payment().reason(payment, RecordSchema::Check::Whole))
            return refused;
        // The schema check above must come first: at and get_ref throw on a tender that is missing
        // or no text.
        const std::string& tender = payment.at("tender").get_ref<const std::string&>();
        if (std::find(kTenders.begin(), kTenders.end(), tender) == kTenders.end())
            return refused;
        paid = paid ? withinAnyAmount(CheckedSum::add(*paid, amountOf(payment, "amount"))) : std::nullopt;
    }
    // An empty total equals no number, so a sum that overflowed is refused here as well.
    if (paid != amount)
        return refused;
    return std::nullopt;
}

} // namespace

std::variant<SaleAmounts::Figures, Answer> SaleAmounts::of(const Json& sale)
{
    const Json lines = SaleRecord::items(sale);
    auto items = itemsTotal(lines);
    if (auto* refusal = std::get_if<Answer>(&items))
        return std::move(*refusal);
    Figures figures {amountOf(sale, "amount"), std::get<std::int64_t>(items), amountOf(sale, "discount")};
    const Json* grossAmount = figureOf(sale, "gross_amount");
    // With no items their total is 0 and says nothing, so the gross comes from the sale itself: an
    // amount of 900 and a discount of 100 give 1000.
    if (lines.empty())
        figures.gross = grossAmount != nullptr ? amountOf(sale, "gross_amount") : figures.amount + figures.discount;
    else if (grossAmount != nullptr && amountOf(sale, "gross_amount") != figures.gross)
        return RecordSchema::refused("\"gross_amount\" must be the total of the items of \"products\"");
    if (figures.discount > figures.gross)
        return RecordSchema::refused("\"discount\" must not be above the gross amount");
    const std::int64_t net = figures.gross - figures.discount;
    const std::int64_t tax = amountOf(sale, "tax_amount");
    // A gross of 10000 less 1000 leaves 9000; with a tax of 450 both 9000 and 9450 are accepted,
    // with no tax only 9000.
    if (figures.amount != net && (tax == 0 || figures.amount != net + tax))
        return RecordSchema::refused("\"amount\" must be the gross amount less the discount, and the tax when it "
                                     "is added on top");
    if (auto refusal = refusePayments(sale, figures.amount))
        return std::move(*refusal);
    return figures;
}

} // namespace shop_backend
