/*
 * Turns a shift list answer into one page: it finds the rows, checks that each is an object, then
 * works out whether more follow and how many there are in all.
 */
#include "screens/sales/till/shift_history_page.h"

#include "core/json_values.h"

namespace {

using Json = nlohmann::ordered_json;

const Json& rowsOf(const Json& body) {
  // Static, because the caller gets a reference that has to stay valid after the return.
  static const Json none = Json::array();
  if (body.is_array()) {
    return body;
  }
  for (const char* key : {"data", "shifts"}) {
    if (const Json& rows = json_values::member(body, key); rows.is_array()) {
      return rows;
    }
  }
  return none;
}

std::optional<qint64> totalOf(const Json& body) {
  const Json& pageInfo = json_values::member(body, "pageInfo");
  if (!pageInfo.is_object() || !pageInfo.contains("total")) {
    return std::nullopt;
  }
  return json_values::wholeNumberText(json_values::textForm(pageInfo["total"]));
}

}  // namespace

Result<ShiftHistoryPage, QString> ShiftHistoryPage::read(const Json& body) {
  ShiftHistoryPage page;
  for (const Json& row : rowsOf(body)) {
    if (!row.is_object()) {
      return QStringLiteral("A shift of the list could not be read.");
    }
    page.rows.append(row);
  }
  const Json& hasMore = json_values::member(body, "hasMore");
  // Without a boolean flag, 15 rows give true and 14 give false.
  page.hasMore = hasMore.is_boolean() ? hasMore.get<bool>() : page.rows.size() >= kSize;
  page.total = totalOf(body);
  return page;
}
