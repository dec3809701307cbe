/*
 * Turns the lens list's filters, sort and paging into the request for one page and the figures its
 * pager shows. params() builds the request and takes its sort key from sortByFor(); pagerRange()
 * works only from the numbers it is given.
 */
#include "screens/inventory/lenses/list/model/lens_list_query.h"

#include <algorithm>
#include <array>

namespace {

// The position is the table's column number, so column 5 sorts by "quantity"; reordering the table
// means reordering this list too.
constexpr std::array<const char*, 8> kSortKeys{"brand", "type", "sph", "cyl", "axis", "quantity", "price", "updated_at"};

}  // namespace

QString LensListQuery::sortByFor(std::optional<int> column) {
  if (!column || *column < 0 || *column >= int(kSortKeys.size())) {
    return QStringLiteral("created_at");
  }
  return QString::fromLatin1(kSortKeys.at(std::size_t(*column)));
}

LensListQuery::PagerRange LensListQuery::pagerRange(int pageIndex, int pageSize, qint64 total) {
  const qint64 start = qint64(pageIndex) * pageSize;
  const qint64 end = qint64(pageIndex + 1) * pageSize;
  PagerRange range{.previous = pageIndex > 0, .next = end < total};
  // Page index 2 of size 10 with a total of 25 gives 21 to 25 and no next page. A total of 0 is
  // left out because clamp needs an upper bound not below its lower one.
  if (total > 0) {
    range.from = std::clamp<qint64>(start + 1, 1, total);
    range.to = std::clamp<qint64>(end, 1, total);
  }
  return range;
}

nlohmann::ordered_json LensListQuery::params() const {
  // The "all" choices are labels of the page, so they go out as empty texts instead of as a brand
  // or type to match.
  const auto filter = [](const QString& chosen, const char* all) {
    return chosen == QLatin1String(all) ? std::string() : chosen.toStdString();
  };
  return {{"user_id", userId.toStdString()},
          {"page", std::to_string(pageIndex + 1)},
          {"limit", std::to_string(pageSize)},
          {"q", search.trimmed().toStdString()},
          {"brand", filter(brand, kAllBrands)},
          {"type", filter(type, kAllTypes)},
          {"sortBy", sortByFor(sortColumn).toStdString()},
          {"sortDir", sortColumn && ascending ? "asc" : "desc"}};
}
