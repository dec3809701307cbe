/*
 * Turns a scanned code into an item a sale can use by searching the shop's lists over HTTP.
 * fetchUniversalItemByBarcode walks kKinds and awaits fetchByBarcode for one list at a time; the
 * first matching row goes through resultOf, which picks the name and price members by kind. The
 * code is sent along as a search term, but the exact comparison is made here. The shop id is read
 * from the settings on each lookup, so no state is kept between calls.
 */
#include "services/inventory/barcode_service.h"

#include <array>

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_service.h"

namespace {

using Json = nlohmann::ordered_json;
using json_values::member;

struct Kind {
  const char* type;
  const char* path;
};

// The order decides which item wins when two kinds carry one code: a product hides a frame with
// the same code.
constexpr std::array<Kind, 4> kKinds{{{"product", "/api/inventory/products"},
                                      {"frame", "/api/inventory/frames"},
                                      {"contact_lens", "/api/inventory/contact-lenses"},
                                      {"lens", "/api/inventory/lens"}}};

// A member as text; "" when absent or null.
QString textOf(const Json& row, const char* name) {
  return json_values::scalarText(member(row, name)).value_or(QString());
}

// The first of two members that reads as a decimal number, else 0.
double priceOf(const Json& row, const char* first, const char* second) {
  // Text that is no number moves on to the second member, but a 0 that parses is returned at once:
  // "selling_price" 0 with "price" 50 gives 0.
  for (const char* name : {first, second}) {
    bool ok = false;
    const double value = textOf(row, name).trimmed().toDouble(&ok);
    if (ok) {
      return value;
    }
  }
  return 0;
}

QString orElse(const QString& name, const char* fallback) {
  return name.isEmpty() ? QString::fromLatin1(fallback) : name;
}

}  // namespace

QCoro::Task<std::optional<Json>> BarcodeService::fetchByBarcode(ApiService& api, QString code, QString listPath) {
  const QString wanted = code.trimmed();
  const QString userId = SettingsStore::instance().get(keys::shopId).value_or(QString());
  if (wanted.isEmpty() || userId.isEmpty()) {
    co_return std::nullopt;
  }
  // Only the rows of this one answer are compared; no further page is asked for.
  const Json params{{"user_id", userId.toStdString()}, {"q", wanted.toStdString()}, {"limit", kRowsAsked}};
  QCoro::Task<ApiResult> reading = api.get(listPath, params);
  const ApiResult result = co_await std::move(reading);
  if (!result.ok()) {
    co_return std::nullopt;
  }
  const Json& rows = member(result.value().body, "data");
  if (!rows.is_array()) {
    co_return std::nullopt;
  }
  for (const Json& row : rows) {
    // A row that is no object is passed over, so the rows behind it are still compared.
    if (row.is_object() && textOf(row, "barcode").trimmed() == wanted) {
      co_return row;
    }
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<BarcodeSearchResult>> BarcodeService::fetchUniversalItemByBarcode(ApiService& api,
                                                                                           QString code) {
  const QString wanted = code.trimmed();
  // Stops here because a blank code would make the lookup of each kind come back empty anyway.
  if (wanted.isEmpty()) {
    co_return std::nullopt;
  }
  for (const Kind& kind : kKinds) {
    QCoro::Task<std::optional<Json>> looking = fetchByBarcode(api, wanted, QString::fromLatin1(kind.path));
    const std::optional<Json> row = co_await std::move(looking);
    // A failed request looks the same as a list without the code, so the search goes on with the
    // next kind.
    if (row) {
      co_return resultOf(QString::fromLatin1(kind.type), *row);
    }
  }
  co_return std::nullopt;
}

BarcodeSearchResult BarcodeService::resultOf(const QString& type, const Json& row) {
  BarcodeSearchResult result{.id = textOf(row, "id"), .type = type, .name = QString(), .price = 0};
  if (type == QLatin1String("product")) {
    result.name = orElse(textOf(row, "name"), "Product");
    result.price = priceOf(row, "selling_price", "price");
  } else if (type == QLatin1String("frame")) {
    // Brand "A", model "12" and color "Red" give "A 12 (Red)", and "A 12" without the color;
    // "Frame" stands in only when all three are empty.
    const QString color = textOf(row, "color");
    const QString name = textOf(row, "brand") + QLatin1Char(' ') + textOf(row, "model_number") +
                         (color.isEmpty() ? QString() : QStringLiteral(" (") + color + QLatin1Char(')'));
    result.name = orElse(name.trimmed(), "Frame");
    result.price = priceOf(row, "selling_price", "price");
  } else if (type == QLatin1String("contact_lens")) {
    result.name = orElse((textOf(row, "brand") + QLatin1Char(' ') + textOf(row, "lens_type")).trimmed(), "Contact Lens");
    // Both lens kinds read "price" first, products and frames "selling_price" first. The first
    // that parses wins, so the order matters when a row has both.
    result.price = priceOf(row, "price", "selling_price");
  } else {
    // An empty "type" is kept; only a null or absent one gives way to "lens_type". No fallback
    // name is needed, since a row without these members still reads "(SPH: , CYL: )".
    const QString lensType = member(row, "type").is_null() ? textOf(row, "lens_type") : textOf(row, "type");
    result.name = (textOf(row, "brand") + QLatin1Char(' ') + lensType + QStringLiteral(" (SPH: ") + textOf(row, "sph") +
                   QStringLiteral(", CYL: ") + textOf(row, "cyl") + QLatin1Char(')'))
                      .trimmed();
    result.price = priceOf(row, "price", "selling_price");
  }
  return result;
}
