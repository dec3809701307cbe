/*
 * Queries four inventory endpoints for one search text and turns the records into options that
 * share a kind, a display name and a display price. The requests are created before the first is
 * awaited, then read one by one, so options stay grouped by list whatever order the answers arrive
 * in. One failed answer empties the whole result, so a caller cannot tell a failure from a search
 * without matches. The stock helper works on a plain quantity and is independent of the search.
 */
#include "screens/sales/sale_form/inventory_search.h"

#include <array>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "services/http/api_service.h"
#include "services/session/session_keys.h"

namespace {

using Json = nlohmann::ordered_json;
using json_values::member;

struct List {
  const char* kind;
  const char* path;
};

// The order here is the order of the options. The kind strings must match the comparisons in
// optionOf, where a kind that matches none of the named branches is treated as a lens.
constexpr std::array<List, 4> kLists{{{"product", "/api/inventory/products"},
                                      {"contact_lens", "/api/inventory/contact-lenses"},
                                      {"frame", "/api/inventory/frames"},
                                      {"lens", "/api/inventory/lens"}}};

QString textOf(const Json& record, const char* name) { return json_values::textOrEmpty(member(record, name)); }

QString joined(const QString& first, const QString& second) {
  // Trimming keeps a missing part from leaving a stray space: an empty brand and "Oval" give
  // "Oval".
  return (first + QLatin1Char(' ') + second).trimmed();
}

// The first of two members that is present, as the backend gave it; else 0.
Json priceOf(const Json& record, const char* first, const char* second) {
  const Json& price = json_values::firstPresent(record, {first, second});
  return price.is_null() ? Json(0) : price;
}

// The options of one list's answer; nothing when the answer is a failure.
std::optional<std::vector<Json>> optionsOf(const ApiResult& result, const char* kind) {
  if (!result.ok()) {
    qDebug("%s", qUtf8Printable(QStringLiteral("Inventory Search Error: ") + result.error().message));
    return std::nullopt;
  }
  std::vector<Json> options;
  const Json& data = member(result.value().body, "data");
  // A successful answer without a "data" array counts as no matches, unlike the nullopt above,
  // which discards the other lists' options too.
  if (!data.is_array()) {
    return options;
  }
  for (const Json& record : data) {
    // Entries that are not objects are skipped, because optionOf writes named members into its
    // copy of the record.
    if (record.is_object()) {
      options.push_back(InventorySearch::optionOf(QString::fromLatin1(kind), record));
    }
  }
  return options;
}

}  // namespace

QCoro::Task<QList<Json>> InventorySearch::search(ApiService& api, QString query) {
  const Json params{{"user_id", SessionKeys::shopId().value_or(QString()).toStdString()},
                    {"q", query.toStdString()},
                    {"limit", kRowsAsked}};
  // Started together; answered in the lists' order.
  std::vector<QCoro::Task<ApiResult>> requests;
  for (const List& list : kLists) {
    requests.push_back(api.get(QString::fromLatin1(list.path), params));
  }
  QList<Json> options;
  bool failed = false;
  for (std::size_t index = 0; index < requests.size(); ++index) {
    const ApiResult result = co_await std::move(requests[index]);
    const std::optional<std::vector<Json>> found = optionsOf(result, kLists[index].kind);
    // The loop goes on after a failure, so the remaining requests are still awaited and their
    // errors logged.
    failed = failed || !found;
    if (found) {
      options.append(QList<Json>(found->begin(), found->end()));
    }
  }
  co_return failed ? QList<Json>() : options;
}

InventorySearch::Json InventorySearch::optionOf(const QString& kind, const Json& record) {
  // The option starts as a copy, so the record's own members stay available beside the added ones.
  Json option = record;
  option["inventory_type"] = kind.toStdString();
  QString name;
  Json price;
  if (kind == u"product") {
    name = textOf(record, "name");
    price = priceOf(record, "selling_price", "price");
  } else if (kind == u"contact_lens") {
    name = joined(textOf(record, "brand"), textOf(record, "lens_type"));
    // Contact lenses and lenses prefer "price", products and frames "selling_price"; the other
    // member is the fallback.
    price = priceOf(record, "price", "selling_price");
  } else if (kind == u"frame") {
    name = joined(textOf(record, "brand"), textOf(record, "model_number"));
    price = priceOf(record, "selling_price", "price");
    option["brand"] = textOf(record, "brand").toStdString();
  } else {
    const QString type = textOf(record, "lens_type");
    // A lens without a type is named by its brand and its own name instead.
    name = joined(textOf(record, "brand"), type.isEmpty() ? textOf(record, "name") : type);
    price = priceOf(record, "price", "selling_price");
    option["brand"] = textOf(record, "brand").toStdString();
  }
  option["display_name"] = name.toStdString();
  option["display_price"] = price;
  return option;
}

InventorySearch::StockTone InventorySearch::stockTone(qint64 quantity) {
  // 6 is plenty and 5 is few, though isLow does not mark 5 as low.
  if (quantity > 5) {
    return StockTone::Plenty;
  }
  return quantity > 0 ? StockTone::Few : StockTone::None;
}
