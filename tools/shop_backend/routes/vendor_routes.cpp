/*
 * Answers the requests for a shop's suppliers and their ledgers of purchases and payments, on top
 * of VendorStore. A create checks the body for another shop and against its schema, turns money
 * into minor units, stores the row and answers it in the form that vendorRow() or entryRow()
 * gives. The shop handed to the store is the one of the caller's session. Staff who may use the
 * ledger in part only, from the order form, pass one more check that looks up the order among the
 * shop's documents.
 */
#include "vendor_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "demo_vendors.h"
#include "document_store.h"
#include "minor_units.h"
#include "page_access.h"
#include "record_schemas.h"
#include "request_body.h"
#include "sales_collections.h"
#include "shared_stores.h"
#include "utc_timestamp.h"
#include "vendor_query.h"
#include "vendor_store.h"

#include <charconv>
#include <optional>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kVendors = "/api/vendors";
constexpr std::string_view kVendor = "/api/vendors/:id";
constexpr std::string_view kVendorsLedger = "/api/vendors/:id/ledger";
// This has the same number of segments as kVendor, and kEntry the same as kVendorsLedger. The
// pairs are registered under different methods (POST and DELETE, DELETE and GET), so they do not
// compete for a request.
constexpr std::string_view kLedger = "/api/vendors/ledger";
constexpr std::string_view kEntry = "/api/vendors/ledger/:id";

// The row id a text names; nothing for any other text.
std::optional<std::int64_t> rowId(const std::string& text)
{
    std::int64_t id = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, id);
    // from_chars() stops at the first character it cannot use, so the end has to be checked:
    // "12abc" reads 12 but is refused. A number too large for 64 bits sets the error code, and "0"
    // and "-3" fail the lower bound.
    if (text.empty() || read.ec != std::errc {} || read.ptr != end || id < 1)
        return std::nullopt;
    return id;
}

// A key written as text or as a whole number, as text.
std::string keyText(const Json& key)
{
    // The number 42 and the text "42" give the same key, so a serial matches in whichever way it
    // was sent. Any other kind would come out as its JSON text.
    return key.is_string() ? key.get<std::string>() : key.dump();
}

Json vendorRow(const VendorStore::Vendor& vendor)
{
    // Ids are answered as text and balances in currency units, while the store holds whole numbers
    // and minor units.
    return {{"id", std::to_string(vendor.id)}, {"user_id", vendor.tenantId}, {"name", vendor.name},
        {"contact_number", vendor.contactNumber}, {"address", vendor.address},
        {"opening_balance", MinorUnits::toCurrencyUnits(vendor.openingBalance)},
        {"current_balance", MinorUnits::toCurrencyUnits(vendor.currentBalance)}, {"created_at", vendor.createdAt}};
}

Json entryRow(const VendorStore::Entry& entry)
{
    Json row {{"id", std::to_string(entry.id)}, {"user_id", entry.tenantId},
        {"vendor_id", std::to_string(entry.vendorId)}, {"transaction_type", entry.type},
        {"amount", MinorUnits::toCurrencyUnits(entry.amount)}, {"tracking_id", entry.trackingId},
        {"description", entry.description}};
    // An entry without a serial has no such member, not a null. The date is set afterwards because
    // ordered_json keeps the order of insertion, which puts "serial" before "date".
    if (entry.serial)
        row["serial"] = *entry.serial;
    row["date"] = entry.date;
    return row;
}

template <typename Row, typename Shown>
Answer pageAnswer(const VendorStore::Page<Row>& page, Shown shown)
{
    // Starts as an array so that an empty page is answered as [] and not as null.
    Json rows = Json::array();
    for (const Row& row : page.rows)
        rows.push_back(shown(row));
    return {200, {{"success", true}, {"data", std::move(rows)}, {"total", page.total}}};
}

Answer noVendor(const std::string& id)
{
    return Answer::failure(404, "NOT_FOUND", "No vendor with id " + id);
}

} // namespace

void addVendorArea(AreaRegistry& registry, const SharedStores& stores)
{
    auto& store = registry.keep<VendorStore>(stores.database);
    const auto& routes = registry.keep<VendorRoutes>(store, stores.documents);
    // Only the stock hub opens the supplier screens; the order form (adding or searching
    // customers) lists the labs and posts the lab bills of its orders.
    const Access stock = PageAccess::stock();
    // Adds to the stock hub's access the staff who have either order form page, for reading the
    // list of suppliers.
    const Access orderForm
        = stock.orStaffWithPage(PageAccess::addCustomer).orStaffWithPage(PageAccess::searchCustomer);
    // The same two pages, but granted in part. addEntry() narrows such a call through call.partly,
    // so a route given this access needs a handler that looks at that flag.
    const Access labBills
        = stock.orStaffWithPageInPart(PageAccess::addCustomer).orStaffWithPageInPart(PageAccess::searchCustomer);
    const auto add = [&](const char* method, std::string_view pattern, Access access,
                         Answer (VendorRoutes::*operation)(const RouteCall&) const) {
        // The handler copies `operation`, a parameter that is gone once `add` returns, but refers
        // to `routes`, which the registry keeps.
        registry.route(
            method, pattern, access, [&routes, operation](const RouteCall& call) { return (routes.*operation)(call); });
    };
    add("GET", kVendors, orderForm, &VendorRoutes::list);
    add("POST", kVendors, stock, &VendorRoutes::create);
    add("DELETE", kVendor, stock, &VendorRoutes::remove);
    add("GET", kVendorsLedger, stock, &VendorRoutes::ledger);
    add("POST", kLedger, labBills, &VendorRoutes::addEntry);
    add("DELETE", kEntry, stock, &VendorRoutes::removeEntry);
    registry.onReset([&store] { store.clear(); });
    registry.onDemoData([&store] { DemoVendors::load(store); });
}

VendorRoutes::VendorRoutes(VendorStore& store, DocumentStore& documents)
    : store_(store)
    , documents_(documents)
{
}

Answer VendorRoutes::list(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    auto query = VendorQuery::vendors(call.query);
    if (auto* refusal = std::get_if<Answer>(&query))
        return std::move(*refusal);
    // These names refer into `query`, which therefore has to stay alive until the answer is built.
    const auto& [window, needle] = std::get<VendorQuery::Vendors>(query);
    return pageAnswer(store_.list(call.caller().tenantId, needle, window), vendorRow);
}

Answer VendorRoutes::create(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *body))
        return std::move(*refusal);
    if (auto refusal = RecordSchemas::vendor().refusal(*body, RecordSchema::Check::Whole))
        return std::move(*refusal);
    // A missing opening balance counts as 0. One that is sent but cannot be turned into minor
    // units is refused, not taken as 0.
    const auto opening = MinorUnits::of(body->value("opening_balance", Json(0)));
    if (!opening)
        return RecordSchema::refused("\"opening_balance\" must be a number from 0");
    const VendorStore::Vendor stored = store_.create({.tenantId = call.caller().tenantId,
        .name = body->at("name").get<std::string>(), .contactNumber = body->value("contact_number", std::string()),
        .address = body->value("address", std::string()), .openingBalance = *opening,
        .createdAt = utcTimestampNow()});
    Json row = vendorRow(stored);
    // Braced lists are evaluated from left to right, so "id" is copied before the row is moved
    // into "data". Swapping the two would read from a row already moved away.
    return {201, {{"success", true}, {"id", row["id"]}, {"data", std::move(row)}}};
}

Answer VendorRoutes::remove(const RouteCall& call) const
{
    const std::string& id = call.parameter("id");
    const auto vendorId = rowId(id);
    // An id that is no row number, such as "abc", does not reach the store and is answered 404
    // like an unknown vendor.
    const auto removal = vendorId ? store_.remove(call.caller().tenantId, *vendorId) : VendorStore::Removal::NotFound;
    switch (removal) {
    case VendorStore::Removal::NotFound:
        return noVendor(id);
    case VendorStore::Removal::HasEntries:
        return Answer::failure(
            409, "VENDOR_HAS_ENTRIES", "This vendor still has ledger entries; delete its entries first");
    case VendorStore::Removal::Removed:
        break;
    }
    return Answer::success(200, {{"id", id}});
}

Answer VendorRoutes::ledger(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const std::string& id = call.parameter("id");
    const auto vendorId = rowId(id);
    const auto vendor = vendorId ? store_.find(call.caller().tenantId, *vendorId) : std::nullopt;
    // The vendor is settled before the query is read, so an unknown vendor with a bad date gets
    // the 404 and not the 400. Past this test `vendorId` has a value too, which the ledger call
    // below relies on.
    if (!vendor)
        return noVendor(id);
    auto query = VendorQuery::ledger(call.query);
    if (auto* refusal = std::get_if<Answer>(&query))
        return std::move(*refusal);
    const auto& [window, filter] = std::get<VendorQuery::Ledger>(query);
    // The vendor's balance with its page, so that every screen showing the ledger shows
    // what the shop owes as it stands.
    Answer answer = pageAnswer(store_.ledger(*vendorId, filter, window), entryRow);
    // The balance is the vendor's own and not a sum of the rows, so a type, a date range or a
    // later page does not alter it.
    answer.body["current_balance"] = MinorUnits::toCurrencyUnits(vendor->currentBalance);
    return answer;
}

Answer VendorRoutes::addEntry(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *body))
        return std::move(*refusal);
    if (auto refusal = RecordSchemas::ledgerEntry().refusal(*body, RecordSchema::Check::Whole))
        return std::move(*refusal);
    const std::string type = body->at("transaction_type").get<std::string>();
    // The match is exact, letter case included, because VendorQuery filters the ledger by these
    // same two words.
    if (type != "Purchase" && type != "Payment")
        return RecordSchema::refused("\"transaction_type\" must be \"Purchase\" or \"Payment\"");
    const auto amount = MinorUnits::of(body->at("amount"));
    // Direction is told by the type and not by a sign, so negative amounts are refused, as is one
    // that comes to 0 minor units.
    if (!amount || *amount <= 0)
        return RecordSchema::refused("\"amount\" must be at least one minor unit");
    const std::string vendor = keyText(body->at("vendor_id"));
    const auto vendorId = rowId(vendor);
    // The lookup is made within the caller's shop, so an entry cannot be posted to a vendor of
    // another one.
    if (!vendorId || !store_.find(call.caller().tenantId, *vendorId))
        return noVendor(vendor);
    // Callers with full access skip this check and may post payments, entries without a serial, or
    // a second entry for an order.
    if (call.partly) {
        if (auto refusal = refuseOrderFormEntry(call, *body))
            return std::move(*refusal);
    }
    const auto serial = body->find("serial");
    // A serial that is missing or null is stored as none. The number 7 is stored as "7", the same
    // form in which refuseOrderFormEntry() looks for it.
    const VendorStore::Entry entry = store_.addEntry({.tenantId = call.caller().tenantId, .vendorId = *vendorId,
        .type = type, .amount = *amount, .trackingId = body->value("tracking_id", std::string()),
        .description = body->value("description", std::string()),
        .serial = serial == body->end() || serial->is_null() ? std::nullopt : std::optional(keyText(*serial)),
        .date = utcTimestampNow()});
    Json row = entryRow(entry);
    return {201, {{"success", true}, {"id", row["id"]}, {"data", std::move(row)}}};
}

std::optional<Answer> VendorRoutes::refuseOrderFormEntry(const RouteCall& call, const Json& body) const
{
    const auto serial = body.find("serial");
    // A serial such as 12.5, true or null names no order and is refused together with the wrong
    // type.
    const bool named = serial != body.end() && (serial->is_string() || serial->is_number_integer());
    if (body.at("transaction_type") != "Purchase" || !named)
        return Answer::failure(403, "FORBIDDEN", "The order form posts only the lab bill of one of its orders");
    const std::string text = keyText(*serial);
    const std::string& tenantId = call.caller().tenantId;
    // One document is enough, as the question is only whether the shop has such an order.
    const auto orders = documents_.select({tenantId, std::string(sales_collections::orders)},
        {.where = "json_extract(body, '$.serial') = ?3", .values = {text}, .limit = 1});
    if (orders.documents.empty())
        return RecordSchema::refused("\"serial\" must be the serial of an order of the shop");
    // The question names the shop and the serial but no vendor, so sending the same order's bill
    // to a second lab does not get round it. It has to be asked before addEntry() stores the row,
    // which would otherwise be found itself.
    if (store_.hasEntryFor(tenantId, text))
        return Answer::failure(409, "ENTRY_EXISTS", "The order " + text + " has its lab bill already");
    return std::nullopt;
}

Answer VendorRoutes::removeEntry(const RouteCall& call) const
{
    const std::string& id = call.parameter("id");
    const auto entryId = rowId(id);
    const auto removed = entryId ? store_.removeEntry(call.caller().tenantId, *entryId) : std::nullopt;
    if (!removed)
        return Answer::failure(404, "NOT_FOUND", "No ledger entry with id " + id);
    // The entry is gone from the store by now, so the answer is built from the copy that the
    // removal returned.
    return Answer::success(200, entryRow(*removed));
}

} // namespace shop_backend
