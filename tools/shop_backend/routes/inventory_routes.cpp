#include "inventory_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "document_store.h"
#include "inventory_collections.h"
#include "item_id.h"
#include "list_key_sql.h"
#include "page_access.h"
#include "public_row.h"
#include "record_schema.h"
#include "request_body.h"
#include "shared_stores.h"
#include "utc_timestamp.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr long long kMostStock = RecordSchema::kMostStock;

// The stock as a whole number, whichever way the item was written: a text of digits
// counts, anything else that is no whole number counts as none; nothing for a stock
// beyond kMostStock either way.
std::optional<long long> quantityOf(const Json& stored, std::string_view key)
{
    const auto value = stored.find(key);
    long long quantity = 0;
    if (value == stored.end()) {
        quantity = 0;
    } else if (value->is_number_unsigned()) {
        if (value->get<unsigned long long>() > static_cast<unsigned long long>(kMostStock))
            return std::nullopt;
        quantity = value->get<long long>();
    } else if (value->is_number_integer()) {
        quantity = value->get<long long>();
    } else if (value->is_number()) {
        const double number = value->get<double>();
        if (!(std::abs(number) <= static_cast<double>(kMostStock)))
            return std::nullopt;
        quantity = static_cast<long long>(number);
    } else if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        const char* end = text.data() + text.size();
        const auto read = std::from_chars(text.data(), end, quantity);
        if (read.ec == std::errc::result_out_of_range)
            return std::nullopt;
        if (read.ec != std::errc {} || read.ptr != end)
            quantity = 0;
    }
    if (quantity > kMostStock || quantity < -kMostStock)
        return std::nullopt;
    return quantity;
}

// A power as the lens list is filtered by it, a decimal with an optional sign, written as
// an SQL number: shortest, so that it reads back as the same double; nothing for any other
// text. It is written into the query rather than bound: SQLite walks an expression's index
// for a plain value only, and a bound text would have to be cast.
std::optional<std::string> powerLiteral(const std::string& text)
{
    const std::size_t start = !text.empty() && text.front() == '+' ? 1 : 0;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data() + start, end, value, std::chars_format::fixed);
    if (start == text.size() || read.ec != std::errc {} || read.ptr != end || !std::isfinite(value))
        return std::nullopt;
    char written[64];
    const auto [last, error] = std::to_chars(written, written + sizeof written, value);
    return error == std::errc {} ? std::optional<std::string>(std::string(written, last)) : std::nullopt;
}

} // namespace

const InventoryRoutes::Kind InventoryRoutes::frames {
    inventory_collections::frames, "frameId", "stock_quantity", "last_updated", false};
const InventoryRoutes::Kind InventoryRoutes::lenses {inventory_collections::lenses, "lensId", "quantity", "", true};
const InventoryRoutes::Kind InventoryRoutes::contactLenses {
    inventory_collections::contactLenses, "contactLensId", "quantity", "updated_at", true};
const InventoryRoutes::Kind InventoryRoutes::products {
    inventory_collections::products, "productId", "quantity", "updated_at", true};

void addInventoryArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<InventoryRoutes>(stores.documents);
    registry.route("GET", std::string(InventoryRoutes::lenses.collection), Access::signedIn(),
        [&routes](const RouteCall& call) { return routes.listLenses(call); });
    // An order takes frames and lenses from the stock and gives back those it no longer uses.
    for (const auto& [kind, access] : {std::pair {&InventoryRoutes::frames, PageAccess::orderedStock()},
             std::pair {&InventoryRoutes::lenses, PageAccess::orderedStock()},
             std::pair {&InventoryRoutes::contactLenses, PageAccess::stock()},
             std::pair {&InventoryRoutes::products, PageAccess::stock()}}) {
        registry.route("POST", std::string(kind->collection) + "/adjust-stock", access,
            [&routes, kind](const RouteCall& call) { return routes.adjustStock(call, *kind); });
    }
}

InventoryRoutes::InventoryRoutes(DocumentStore& documents)
    : documents_(documents)
    // Powers are written as text ("-2.25"), yet sort by value like the axis, quantity and price.
    , lensList_(documents, std::string(lenses.collection),
          {.searched = {"brand", "type", "barcode", "sph", "cyl", "add_power"},
              .sortNames = {{"created_at", {"createdAt"}}},
              .numericTexts = {"sph", "cyl", "add_power", "axis", "quantity", "price"},
              .indexedSorts = {"brand", "type", "sph", "cyl", "axis", "quantity", "price", "updated_at", "created_at"}},
          publicRow)
{
    // The lines of both of an eye's powers, found and counted from the index alone.
    documents_.addIndex("lens_lines_by_powers", std::string(lenses.collection),
        ListKeySql::sortKey({"sph"}, true) + ", " + ListKeySql::sortKey({"cyl"}, true) + ", id");
}

Answer InventoryRoutes::listLenses(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    // A lens line's "brand" and "type" equal to the asked ones in any letter case; an empty
    // or absent one keeps every line.
    DocumentStore::Selection narrowing {.where = "1"};
    for (const char* name : {"brand", "type"}) {
        if (const auto wanted = call.query.find(name); wanted != call.query.end() && !wanted->second.empty()) {
            narrowing.values.push_back(wanted->second);
            narrowing.where += " AND "
                + ListKeySql::textEquals(name, "?" + std::to_string(narrowing.values.size() + 2), true);
        }
    }
    // A power is compared as a number with the key its sort index keeps, so "-1.5" finds
    // "-1.50" and the indexes answer.
    for (const char* name : {"sph", "cyl"}) {
        const auto wanted = call.query.find(name);
        if (wanted == call.query.end() || wanted->second.empty())
            continue;
        const std::optional<std::string> power = powerLiteral(wanted->second);
        if (!power)
            return Answer::badRequest(std::string("\"") + name + "\" must be a number");
        narrowing.where += std::string(" AND ") + ListKeySql::sortKey({name}, true) + " = " + *power;
    }
    return lensList_.answer(call.caller().tenantId, call.query, narrowing);
}

Answer InventoryRoutes::adjustStock(const RouteCall& call, const Kind& kind) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *body))
        return std::move(*refusal);
    const std::string idKey(kind.idKey);
    const auto id = body->find(idKey);
    if (id == body->end() || !(id->is_string() || id->is_number_integer()))
        return Answer::failure(422, "VALIDATION_ERROR", "\"" + idKey + "\" must name an item");
    const auto delta = body->find("delta");
    if (delta == body->end() || !delta->is_number_integer())
        return Answer::failure(422, "VALIDATION_ERROR", "\"delta\" must be a whole number");
    if (delta->is_number_unsigned() ? delta->get<unsigned long long>() > static_cast<unsigned long long>(kMostStock)
                                     : delta->get<long long>() < -kMostStock || delta->get<long long>() > kMostStock)
        return Answer::failure(422, "VALIDATION_ERROR", "\"delta\" must lie within -1000000000 and 1000000000");

    const std::string named = id->is_string() ? id->get<std::string>() : id->dump();
    const DocumentStore::Scope scope {call.caller().tenantId, std::string(kind.collection)};
    const std::string itemId = storedItemId(documents_, scope, named).value_or(named);
    const long long change = delta->get<long long>();
    const std::string quantityKey(kind.quantityKey);
    bool belowZero = false;
    bool outOfRange = false;
    const auto changed = documents_.update(scope, itemId, [&](const Json& stored) {
        const std::optional<long long> held = quantityOf(stored, quantityKey);
        const long long quantity = held.value_or(0) + change;
        outOfRange = !held || quantity > kMostStock || quantity < -kMostStock;
        belowZero = kind.neverBelowZero && quantity < 0;
        if (outOfRange || belowZero)
            return stored;
        Json next = stored;
        next[quantityKey] = quantity;
        if (!kind.changedAtKey.empty())
            next[std::string(kind.changedAtKey)] = utcTimestampNow();
        return next;
    });
    if (!changed)
        return Answer::failure(404, "NOT_FOUND", "No item with id " + named);
    if (outOfRange)
        return Answer::failure(422, "STOCK_OUT_OF_RANGE", "The stock of " + named + " must lie within -1000000000 and 1000000000");
    if (belowZero)
        return Answer::failure(422, "INSUFFICIENT_STOCK", "The stock of " + named + " cannot go below 0");
    return {200, {{"success", true}, {"newQty", changed->at(quantityKey)}}};
}

} // namespace shop_backend
