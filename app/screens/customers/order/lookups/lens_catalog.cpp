/*
 * Turns lens lines into entries whose search text and powers are worked out once, then filters and
 * orders two such catalogs into the rows of one list. Rows point into the catalogs' entries, so
 * both catalogs must outlive the rows and stay unchanged while they are in use.
 */
#include "screens/customers/order/lookups/lens_catalog.h"

#include <QSet>

#include "services/export/number_text.h"

LensCatalog::LensCatalog(const QList<LensModel>& lenses) {
  entries_.reserve(static_cast<std::size_t>(lenses.size()));
  for (const LensModel& lens : lenses) {
    entries_.push_back({lens, searchText(lens).toLower(), LensPowers::parse(lens.sph), LensPowers::parse(lens.cyl)});
  }
}

QString LensCatalog::searchText(const LensModel& lens) {
  return lens.brand.value_or(QString()) + QLatin1Char(' ') + lens.type + QLatin1Char(' ') + lens.sphDisplay() +
         QLatin1Char(' ') + lens.cylDisplay() + QLatin1Char(' ') + (lens.axis ? NumberText::real(*lens.axis) : QString());
}

std::vector<LensCatalog::Row> LensCatalog::listed(const LensCatalog& candidates, const LensCatalog& lenses,
                                                  const QString& text, const LensPowers& powers) {
  const QString needle = text.trimmed().toLower();
  QSet<QString> candidateIds;
  for (const Entry& entry : candidates.entries_) {
    candidateIds.insert(entry.lens.id);
  }
  // The matching lines first, each group in its own order: a stable sort by one flag.
  std::vector<Row> rows;
  std::vector<Row> others;
  rows.reserve(candidates.entries_.size() + lenses.entries_.size());
  const bool sorted = powers.anyUsed();
  const auto add = [&](const Entry& entry) {
    if (needle.isEmpty() || entry.searchText.contains(needle)) {
      // An unused power matches every lens, so without the test of `sorted` all rows would be
      // marked as suggested when no power is in use.
      const bool suggested = sorted && powers.matches(entry.sph, entry.cyl);
      (suggested || !sorted ? rows : others).push_back({&entry, suggested});
    }
  };
  for (const Entry& entry : candidates.entries_) {
    add(entry);
  }
  for (const Entry& entry : lenses.entries_) {
    // Ids are compared only across the two catalogs; lines within one catalog that share an id all
    // stay.
    if (candidateIds.isEmpty() || !candidateIds.contains(entry.lens.id)) {
      add(entry);
    }
  }
  rows.insert(rows.end(), others.begin(), others.end());
  return rows;
}
