/*
 * Prices a product from its cost by the percentage of the active mode, leaving the arithmetic to
 * ZoduzaMath::price. The loss check, the discount limit and the copied text all start from that
 * same result, so they stay empty or false without one.
 */
#include "pricing_model.h"

#include <QStringList>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

std::optional<PriceResult> PricingModel::result() const {
  const Value percentage = marginMode_ ? margin_ : markup_;
  if (!cost_ || !percentage || !discount_ || !tax_) {
    return std::nullopt;
  }
  // Exactly one of the first two arguments holds a value, which tells the function how to price.
  return ZoduzaMath::price(marginMode_ ? margin_ : std::nullopt, marginMode_ ? std::nullopt : markup_, *cost_,
                           *discount_, *tax_);
}

bool PricingModel::isLoss() const {
  const std::optional<PriceResult> r = result();
  // Breaking even is not a loss.
  return r && r->profit < 0;
}

std::optional<PricingModel::MaxDiscount> PricingModel::maxDiscount() const {
  const std::optional<PriceResult> r = result();
  if (!r || !targetMargin_ || r->sellingPrice <= 0 || *targetMargin_ >= 100) {
    return std::nullopt;
  }
  // The inner quotient is the lowest price that keeps the target: a cost of 2000 at 30% needs
  // 2857.14, so a selling price of 4000 allows 28.57% off.
  const double percent = (1 - (*cost_ / (1 - *targetMargin_ / 100)) / r->sellingPrice) * 100;
  return MaxDiscount{percent, r->sellingPrice * (1 - percent / 100)};
}

std::optional<QString> PricingModel::copyText(const Money& money) const {
  const std::optional<PriceResult> r = result();
  if (!r) {
    return std::nullopt;
  }
  return QStringList{labelled(l10n::text("oc_cost_price"), money(*cost_)),
                     labelled(l10n::text("oc_selling_price"), money(r->sellingPrice)),
                     labelled(l10n::text("oc_discount_amt"), money(r->discount)),
                     labelled(l10n::text("oc_tax_amt"), money(r->tax)),
                     labelled(l10n::text("oc_customer_pays"), money(r->total)),
                     labelled(l10n::text("oc_profit"), money(r->profit) + " (" + fixed(r->marginPct, 1) + "%)")}
      .join(QLatin1Char('\n'));
}
