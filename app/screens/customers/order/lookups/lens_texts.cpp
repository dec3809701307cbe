/*
 * Composes the wordings of the picker's field from shared power and price parts; a missing brand
 * leaves its place empty, and a missing price shows as "-".
 */
#include "screens/customers/order/lookups/lens_texts.h"

#include "services/export/number_text.h"

// The bracket is left open and each caller closes it in its own wording, so a new caller has to
// add the ")" too.
QString LensTexts::powers(const LensModel& lens) {
  return QStringLiteral("(SPH: ") + lens.sphDisplay() + QStringLiteral(", CYL: ") + lens.cylDisplay() +
         (lens.axis ? QStringLiteral(", AXIS: ") + NumberText::real(*lens.axis) : QString());
}

QString LensTexts::price(const LensModel& lens) {
  return lens.price ? NumberText::real(*lens.price) : QStringLiteral("-");
}

QString LensTexts::listChoice(const LensModel& lens) {
  return lens.brand.value_or(QString()) + QLatin1Char(' ') + lens.type + QLatin1Char(' ') + powers(lens) +
         QStringLiteral(" ) - Price: ") + price(lens);
}

QString LensTexts::barcodeChoice(const LensModel& lens) {
  return lens.brand.value_or(QString()) + QLatin1Char(' ') + lens.type + QLatin1Char(' ') + powers(lens) +
         QStringLiteral(") - Price: ") + price(lens);
}

QString LensTexts::refill(const LensModel& lens) {
  return lens.brand.value_or(QString()) + QStringLiteral(" / ") + lens.type + QStringLiteral(" / ") + powers(lens) +
         QLatin1Char(')');
}
