/*
 * Lays a person's keys over the defaults once, in the constructor, and answers every question from
 * the merged object. The defaults hold each key the methods read with at(), so those lookups
 * succeed even when the person's policy is empty or no object.
 */
#include "till_policy.h"

#include "minor_units.h"

namespace shop_backend {

TillPolicy::TillPolicy(const Json& ownPolicy, bool owner)
    : policy_(defaults())
    , owner_(owner)
{
    if (ownPolicy.is_object()) {
        for (const auto& [key, value] : ownPolicy.items())
            policy_[key] = value;
    }
}

TillPolicy::Json TillPolicy::defaults()
{
    return {{"max_discount_pct", 10}, {"max_discount_amount", nullptr}, {"can_cash_out", 1},
        {"max_cash_out_amount", 2000}, {"can_view_x_report", 0}, {"can_close_shift", 1}, {"blind_close", 1},
        {"is_approver", 0}};
}

bool TillPolicy::isOn(const Json& flag)
{
    return flag == Json(true) || flag == Json(1) || flag == Json("1") || flag == Json("true");
}

const TillPolicy::Json& TillPolicy::json() const
{
    return policy_;
}

bool TillPolicy::isApprover() const
{
    return owner_ || isOn(policy_.at("is_approver"));
}

bool TillPolicy::canCashOut() const
{
    const Json& flag = policy_.at("can_cash_out");
    // Null has to be tested apart, because isOn takes it for off while here it allows cash out.
    return owner_ || flag.is_null() || isOn(flag);
}

std::optional<std::int64_t> TillPolicy::maxCashOut() const
{
    if (owner_)
        return std::nullopt;
    return MinorUnits::of(policy_.at("max_cash_out_amount"));
}

bool TillPolicy::blindClose(const Json& settings) const
{
    if (owner_)
        return false;
    const Json& flag = policy_.at("blind_close");
    if (!flag.is_null())
        return isOn(flag);
    const auto shopDefault = settings.is_object() ? settings.find("blind_close_default") : settings.end();
    // The order matters: the iterator is followed only once it is known to point at a member.
    // Settings of {} give true, {"blind_close_default": 0} gives false.
    return !settings.is_object() || shopDefault == settings.end() || shopDefault->is_null() || isOn(*shopDefault);
}

double TillPolicy::maxDiscountPct() const
{
    if (owner_)
        return 100;
    const Json& limit = policy_.at("max_discount_pct");
    // A limit stored as the text "15" is no number, so the default of 10 applies.
    return limit.is_number() ? limit.get<double>() : defaults().at("max_discount_pct").get<double>();
}

} // namespace shop_backend
