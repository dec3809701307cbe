/*
 * Holds the fixed list of calculators and answers searches and lookups from it. The other
 * functions all read the list through kCalculators(), so its order decides both the order of
 * search results and which calculator opens by default. Entries are handed out as copies, while
 * the list itself stays const.
 */
#include "calc_registry.h"

#include <algorithm>
#include <set>

namespace {

// Both translation keys come from the id: "se" gives "oc_se_title" and "oc_se_desc". Changing an
// id therefore also changes the keys that must exist.
CalcInfo _c(const char* id, CalcCategory category) {
  const QString key = QStringLiteral("oc_") + QLatin1String(id);
  return CalcInfo{QLatin1String(id), category, key + QStringLiteral("_title"), key + QStringLiteral("_desc")};
}

}  // namespace

const std::vector<CalcInfo>& kCalculators() {
  using enum CalcCategory;
  static const std::vector<CalcInfo> registry{
      _c("transposition", prescription), _c("se", prescription),        _c("crossed", prescription),
      _c("position", prescription),      _c("prentice", lensFrame),     _c("resultant", lensFrame),
      _c("decentration", lensFrame),     _c("mbs", lensFrame),          _c("thickness", lensFrame),
      _c("bc", lensFrame),               _c("nearpd", lensFrame),       _c("vertex", contactLens),
      _c("cl", contactLens),             _c("k", contactLens),          _c("nearadd", visionAge),
      _c("va", visionAge),               _c("wd", visionAge),           _c("mag", visionAge),
      _c("pricing", business)};
  return registry;
}

std::vector<CalcInfo> filterCalculators(const QString& query, const Translate& translate) {
  // A query of spaces alone trims to an empty string, which every text contains, so the whole list
  // is kept.
  const QString q = query.trimmed().toLower();
  std::vector<CalcInfo> kept;
  std::copy_if(kCalculators().begin(), kCalculators().end(), std::back_inserter(kept), [&](const CalcInfo& info) {
    const QString texts[] = {translate(info.titleKey), translate(info.descKey),
                             translate(QLatin1String(labelKey(info.category))), info.id};
    return std::any_of(std::begin(texts), std::end(texts),
                       [&](const QString& text) { return text.toLower().contains(q); });
  });
  return kept;
}

std::optional<CalcInfo> findCalculator(const QString& id) {
  const auto& registry = kCalculators();
  const auto found = std::find_if(registry.begin(), registry.end(), [&](const CalcInfo& info) { return info.id == id; });
  if (found == registry.end()) {
    return std::nullopt;
  }
  return *found;
}

QString initialCalculator(const std::optional<QString>& requestedId) {
  // An unknown id is treated like a missing one, and the first entry is used.
  if (requestedId && findCalculator(*requestedId)) {
    return *requestedId;
  }
  // Needs a registry with at least one entry, since front() on an empty vector is undefined.
  return kCalculators().front().id;
}

int categoryCount() {
  // The set drops repeats, so the nineteen entries count as five categories.
  std::set<CalcCategory> categories;
  for (const CalcInfo& info : kCalculators()) {
    categories.insert(info.category);
  }
  return static_cast<int>(categories.size());
}
