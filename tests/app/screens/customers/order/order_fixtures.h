#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/customers/order/order_form_state.h"

// Small inventory items and a filled order form for the order form's tests.
namespace order_fixtures {

using Json = nlohmann::ordered_json;

FrameModel frame(const QString& id, double price);
// A lens line of brand "Zeiss", type "Single Vision", SPH -1.00, CYL -0.50, axis 90.
LensModel lens(const QString& id, std::optional<double> price);
// "Zeiss - Single Vision - (SPH: -1.00, CYL: -0.50, AXS: 90)", how lens() is described.
QString lensText();

// A new order of one pair: frame F1 (600), right lens L1 from stock, left lens typed
// "Blue cut"; total 1000 with 10 % off, advance 300, tax off.
OrderFormState singlePairOrder();

// Tax at `rate` percent, added on top or included in prices; off at 0.
void useTax(double rate, bool inclusive);

// 2026-08-05 14:30:45 local time.
QDateTime fixedNow();

}  // namespace order_fixtures
