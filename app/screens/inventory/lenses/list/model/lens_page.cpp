/*
 * Checks the backend's answer and turns it into one page of lens rows with the filter choices
 * found in them. read() stops at the first thing it can't accept and returns the reason as text,
 * so a caller gets a whole page or none.
 */
#include "screens/inventory/lenses/list/model/lens_page.h"

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

// Blank values are dropped and the rest compared after trimming, so " Zoom" and "Zoom" give one
// choice. The comparison is case-sensitive.
void addDistinct(QStringList& values, const QString& value) {
  const QString trimmed = value.trimmed();
  if (!trimmed.isEmpty() && !values.contains(trimmed)) {
    values.append(trimmed);
  }
}

}  // namespace

std::variant<LensPage, QString> LensPage::read(const Json& body) {
  if (!body.is_object() || !body.contains("data") || !body["data"].is_array()) {
    return QStringLiteral("the answer holds no lens list");
  }
  if (!body.contains("pageInfo") || !body["pageInfo"].is_object()) {
    return QStringLiteral("the answer holds no page information");
  }
  LensPage page;
  for (const Json& row : body["data"]) {
    if (!row.is_object()) {
      return QStringLiteral("a lens row is not an object");
    }
    const RecordRead<LensModel> lens = LensModel::fromJson(row);
    // One unreadable row rejects the whole page, with that row's own error as the reason.
    if (!lens.ok()) {
      return lens.error();
    }
    page.rows.append(lens.value());
    addDistinct(page.types, lens.value().type);
    addDistinct(page.brands, lens.value().brand.value_or(QString()));
  }
  const Json& info = body["pageInfo"];
  // A missing or null total falls back to the number of rows on this page; a total of another
  // kind, such as 12.5 or a text, is an error.
  if (!info.contains("total") || info["total"].is_null()) {
    page.total = page.rows.size();
  } else if (info["total"].is_number_integer()) {
    page.total = info["total"].get<qint64>();
  } else {
    return QStringLiteral("the total is not a whole number");
  }
  // By character code, as the backend's texts are, not by the user's language.
  std::sort(page.types.begin(), page.types.end());
  std::sort(page.brands.begin(), page.brands.end());
  return page;
}
