/*
 * Turns the fields of a lens into the strings and colours its details show, each method working
 * without state, with "N/A" for a missing brand, diameter, axis or amount.
 */
#include "screens/inventory/lenses/list/model/lens_details_text.h"

#include <QStringList>

#include "l10n/localizer.h"
#include "services/export/number_text.h"

namespace {

const QString kNotAvailable = QStringLiteral("N/A");

}  // namespace

QString LensDetailsText::title(const LensModel& lens) {
  return lens.brand.value_or(QStringLiteral("Lens")) + QStringLiteral(" • ") + lens.type;
}

QString LensDetailsText::subtitle(const LensModel& lens) {
  QStringList parts;
  const std::pair<const char*, QString> powers[] = {
      {"SPH ", lens.sphDisplay()}, {"CYL ", lens.cylDisplay()}, {"ADD ", lens.addDisplay()}};
  for (const auto& [name, shown] : powers) {
    // A power without text is left out whole, so no name stands without a value: SPH "-2.00" with
    // empty CYL and ADD gives just "SPH -2.00".
    if (!shown.isEmpty()) {
      parts << QString::fromLatin1(name) + shown;
    }
  }
  return parts.join(QStringLiteral("  ·  "));
}

QString LensDetailsText::brand(const LensModel& lens) { return lens.brand.value_or(kNotAvailable); }

QString LensDetailsText::diameter(const LensModel& lens) {
  return lens.diameter ? QString::number(*lens.diameter, 'f', 1) : kNotAvailable;
}

QString LensDetailsText::axis(const LensModel& lens) { return lens.axis ? NumberText::real(*lens.axis) : kNotAvailable; }

QString LensDetailsText::money(const QString& symbol, const std::optional<double>& amount) {
  return amount ? symbol + QLatin1Char(' ') + QString::number(*amount, 'f', 2) : kNotAvailable;
}

QString LensDetailsText::pieces(qint64 quantity) {
  // The quantity goes in twice: as a number to choose the plural form and as text to fill it.
  return l10n::plural("pieces_count_label", quantity, {QString::number(quantity)});
}

QString LensDetailsText::day(const QDateTime& time) { return time.toString(QStringLiteral("dd-MM-yyyy")); }

QRgb LensDetailsText::coatingColor(const QString& coating) {
  const QString lower = coating.toLower();
  // The order matters: "Blue Cut UV" is a UV coating before it is a blue one.
  const std::pair<const char*, QRgb> rules[] = {
      {"hydrophobic", kGreen}, {"uv", kRed}, {"blue", kBlue}, {"hydrophilic", kAmber}};
  for (const auto& [word, color] : rules) {
    // The first word found decides: "Hydrophobic UV" is green, since "hydrophobic" is tried before
    // "uv". A text with none of the words, an empty one included, ends up teal.
    if (lower.contains(QLatin1String(word))) {
      return color;
    }
  }
  return kTeal;
}
