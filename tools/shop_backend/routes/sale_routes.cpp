#include "sale_routes.h"

#include "account_store.h"
#include "area_registry.h"
#include "areas.h"
#include "caller_actor.h"
#include "callers_shop.h"
#include "list_paging.h"
#include "list_step.h"
#include "minor_units.h"
#include "page_access.h"
#include "record_schemas.h"
#include "request_body.h"
#include "sale_amounts.h"
#include "sale_discount_rule.h"
#include "sale_facts.h"
#include "sale_filter.h"
#include "sale_record.h"
#include "sales_collections.h"
#include "shared_stores.h"
#include "shift_book.h"
#include "shift_store.h"

#include <optional>
#include <set>
#include <string>
#include <variant>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kClientTxnId = "client_txn_id";
// A sale's "client_txn_id" as SQL compares it: a text, or a whole number as its text. The
// unique index and the lookup spell it alike, so the lookup is served by the index.
constexpr const char* kClientTxnKey = "CAST(json_extract(body, '$.client_txn_id') AS TEXT)";

DocumentStore::Scope saleScopeOf(const RouteCall& call)
{
    return {call.caller().tenantId, std::string(sales_collections::sales)};
}

Answer notFound(const RouteCall& call)
{
    return Answer::failure(404, "NOT_FOUND", "No sale with id " + call.parameter("id"));
}

// The body of a write as the fields to store, or its refusal.
std::variant<Json, Answer> fieldsOf(const RouteCall& call, RecordSchema::Check check)
{
    auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *fields))
        return std::move(*refusal);
    auto stored = SaleRecord::stored(std::move(*fields));
    if (const auto* sale = std::get_if<Json>(&stored)) {
        if (auto refusal = RecordSchemas::sale().refusal(*sale, check))
            return std::move(*refusal);
    }
    return stored;
}

// What an approval spent on the sale names it by: its till transaction, else its id.
std::string usedFor(const Json& sale, const std::string& id)
{
    const auto transaction = sale.find(kClientTxnId);
    if (transaction != sale.end() && !transaction->is_null())
        return "sale " + transaction->dump();
    return id.empty() ? "sale \"\"" : "sale #" + id;
}

bool isBlank(const Json& sale, const char* name)
{
    const auto found = sale.find(name);
    return found == sale.end() || found->is_null() || *found == Json("");
}

// The refusal of a change that would give `sale` another "client_txn_id": the id is what
// makes a repeated post the same sale, so it stays as the sale was made.
std::optional<Answer> movedTransaction(const Json& sale, const Json& fields)
{
    const auto given = fields.find(kClientTxnId);
    if (given == fields.end() || sale.value(kClientTxnId, Json()) == *given)
        return std::nullopt;
    return RecordSchema::refused("A sale's \"client_txn_id\" cannot change");
}

std::optional<std::string> saleQueryValue(const RouteCall& call, const char* name)
{
    const auto found = call.query.find(name);
    return found == call.query.end() ? std::nullopt : std::optional(found->second);
}

Json orNull(const std::optional<std::string>& text)
{
    return text ? Json(*text) : Json();
}

// Callers once asked for every match on one page: so large a limit is still taken, and
// answered with a page of ListPaging::kMostRows.
constexpr long long kMostSalesPerPage = 1000000;

Answer made(Json sale)
{
    Json id = sale.at("_id");
    return {201, {{"success", true}, {"id", std::move(id)}, {"data", SaleRecord::read(std::move(sale))}}};
}

} // namespace

SaleFacts& addSaleFacts(AreaRegistry& registry, const SharedStores& stores)
{
    // The register finds the sales by their facts, kept from here on.
    return registry.keep<SaleFacts>(stores.database, stores.documents);
}

void addSaleArea(AreaRegistry& registry, const SharedStores& stores, const TillArea& till, SaleFacts& facts)
{
    const auto& discounts = registry.keep<SaleDiscountRule>(till.staff, till.approvals);
    const auto& routes = registry.keep<SaleRoutes>(
        SaleRoutes::Stores {stores.documents, facts, stores.accounts, till.shifts, till.book, discounts});
    using Operation = Answer (SaleRoutes::*)(const RouteCall&) const;
    const auto add = [&](const char* method, const std::string& pattern, Access access, Operation operation) {
        registry.route(method, pattern, access,
            [&routes, operation](const RouteCall& call) { return (routes.*operation)(call); });
    };
    const std::string sales(sales_collections::sales);
    const Access tillStaff = PageAccess::till();
    add("GET", sales, tillStaff, &SaleRoutes::list);
    add("POST", sales, PageAccess::sales(), &SaleRoutes::create);
    add("GET", sales + "/:id", tillStaff, &SaleRoutes::read);
    add("PUT", sales + "/:id", tillStaff, &SaleRoutes::replace);
    add("PATCH", sales + "/:id", tillStaff, &SaleRoutes::merge);
    add("DELETE", sales + "/:id", Access::managers(), &SaleRoutes::remove);
}

SaleRoutes::SaleRoutes(const Stores& stores)
    : documents_(stores.documents)
    , facts_(stores.facts)
    , accounts_(stores.accounts)
    , shifts_(stores.shifts)
    , book_(stores.book)
    , discounts_(stores.discounts)
    , costs_(stores.documents)
{
    // One sale of a shop per till transaction; a sale is looked up by its id through the
    // documents' primary key.
    documents_.addUniqueIndex("sales_by_client_txn_id", std::string(sales_collections::sales), kClientTxnKey);
    // Indexes an earlier version kept over the sales themselves: the facts answer those
    // reads now, and every sale written would still update them.
    for (const char* stale : {"sales_by_date", "sales_by_type", "list_api_sales_by_id", "list_api_sales_by_created_at",
             "list_api_sales_by_name", "list_api_sales_by_contact_number", "list_api_sales_by_serial",
             "list_api_sales_by_amount", "list_api_sales_by_date", "list_api_sales_by_type"})
        documents_.dropIndex(stale);
}

Answer SaleRoutes::list(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    std::set<std::string, std::less<>> sortNames {""};
    sortNames.insert(SaleFacts::sortNames().begin(), SaleFacts::sortNames().end());
    if (auto refusal = ListStep::refuseUnknown(call.query, "sortBy", sortNames))
        return std::move(*refusal);
    auto narrowing = SaleFilter::listNarrowing(call.query);
    if (auto* refusal = std::get_if<Answer>(&narrowing))
        return std::move(*refusal);
    auto paging = ListPaging::of(call.query, kMostSalesPerPage);
    if (auto* refusal = std::get_if<Answer>(&paging))
        return std::move(*refusal);
    auto& selection = std::get<DocumentStore::Selection>(narrowing);
    const ListPaging& page = std::get<ListPaging>(paging);
    page.arrange(selection, SaleFacts::keyOf, "document_id");
    return page.answer(facts_.select(call.caller().tenantId, selection), SaleRecord::read);
}

Answer SaleRoutes::create(const RouteCall& call) const
{
    auto fields = fieldsOf(call, RecordSchema::Check::Whole);
    if (auto* refusal = std::get_if<Answer>(&fields))
        return std::move(*refusal);
    Json& sale = std::get<Json>(fields);
    const DocumentStore::Scope scope = saleScopeOf(call);
    // A write holds the database for the whole request, so no other post of the same
    // transaction can come between the lookup and the creation.
    if (auto earlier = sameTransaction(scope, sale))
        return made(std::move(*earlier));
    if (auto refusal = settle(call, sale, nullptr, usedFor(sale, "")))
        return std::move(*refusal);
    Json stored = documents_.create(scope, costs_.stamped(scope.tenantId, sale, std::nullopt));
    book_.saleStored(scope.tenantId, stored);
    return made(std::move(stored));
}

Answer SaleRoutes::read(const RouteCall& call) const
{
    auto sale = documents_.find(saleScopeOf(call), call.parameter("id"));
    if (!sale)
        return notFound(call);
    return Answer::success(200, SaleRecord::read(std::move(*sale)));
}

Answer SaleRoutes::replace(const RouteCall& call) const
{
    return change(call, Change::Replace);
}

Answer SaleRoutes::merge(const RouteCall& call) const
{
    return change(call, Change::Merge);
}

Answer SaleRoutes::remove(const RouteCall& call) const
{
    auto sale = documents_.remove(saleScopeOf(call), call.parameter("id"));
    if (!sale)
        return notFound(call);
    Json deletion = historyEntry(call, *sale);
    deletion["reason_code"] = orNull(saleQueryValue(call, "reason_code"));
    deletion["reason_note"] = orNull(saleQueryValue(call, "reason_note"));
    documents_.create({call.caller().tenantId, std::string(sales_collections::deletedSales)}, deletion);
    return Answer::success(200, SaleRecord::read(std::move(*sale)));
}

Answer SaleRoutes::change(const RouteCall& call, Change change) const
{
    auto fields = fieldsOf(call, RecordSchema::Check::Change);
    if (auto* refusal = std::get_if<Answer>(&fields))
        return std::move(*refusal);
    Json& given = std::get<Json>(fields);
    const DocumentStore::Scope scope = saleScopeOf(call);
    const std::string& id = call.parameter("id");
    const auto sale = documents_.find(scope, id);
    if (!sale)
        return notFound(call);
    if (auto refusal = movedTransaction(*sale, given))
        return std::move(*refusal);
    given = costs_.stamped(scope.tenantId, std::move(given), sale);
    Json changed = change == Change::Merge ? *sale : Json::object();
    if (change == Change::Replace && sale->contains(kClientTxnId))
        changed[kClientTxnId] = sale->at(kClientTxnId);
    for (auto& [name, value] : given.items())
        changed[name] = std::move(value);
    // A change is judged as a new sale is, whole, as it would stand.
    if (auto refusal = RecordSchemas::sale().refusal(changed, RecordSchema::Check::Whole))
        return std::move(*refusal);
    if (auto refusal = settle(call, changed, &*sale, usedFor(*sale, id)))
        return std::move(*refusal);
    Json stored = change == Change::Merge ? *documents_.merge(scope, id, changed)
                                          : *documents_.replace(scope, id, changed);
    documents_.create({call.caller().tenantId, std::string(sales_collections::saleEdits)}, edit(call, *sale, stored));
    return Answer::success(200, SaleRecord::read(std::move(stored)));
}

std::optional<Answer> SaleRoutes::settle(
    const RouteCall& call, Json& sale, const Json* before, const std::string& usedFor) const
{
    auto figures = SaleAmounts::of(sale);
    if (auto* refusal = std::get_if<Answer>(&figures))
        return std::move(*refusal);
    const auto& checked = std::get<SaleAmounts::Figures>(figures);
    if (auto refusal = discounts_.refusal(call, sale, checked, before, usedFor))
        return refusal;
    sale.erase(SaleDiscountRule::kLimitPct);
    if (const auto limit = discounts_.limitPct(call, before))
        sale[SaleDiscountRule::kLimitPct] = *limit;
    // The audit judges a discount against the gross it was given from.
    if (checked.discount > 0 && isBlank(sale, "gross_amount"))
        sale["gross_amount"] = MinorUnits::toCurrencyUnits(checked.gross);
    CallerActor::stamp(call, accounts_, sale, {"actor_id", "actor_name", "actor_role"});
    return std::nullopt;
}

std::optional<SaleRoutes::Json> SaleRoutes::sameTransaction(const DocumentStore::Scope& scope, const Json& fields) const
{
    const auto transaction = fields.find(kClientTxnId);
    if (transaction == fields.end() || transaction->is_null())
        return std::nullopt;
    Json found = documents_
                     .select(scope,
                         {.where = std::string(kClientTxnKey) + " = CAST(json_extract(?3, '$') AS TEXT)",
                             .values = {transaction->dump()},
                             .limit = 1})
                     .documents;
    if (found.empty())
        return std::nullopt;
    return std::move(found.at(0));
}

SaleRoutes::Json SaleRoutes::historyEntry(const RouteCall& call, const Json& sale) const
{
    const Session& caller = call.caller();
    const auto account = accounts_.findById(caller.userId);
    // The entry's own "createdAt" is the time of the change.
    return {{"sale_id", sale.at("_id")}, {"actor_id", caller.userId},
        {"actor_name", account ? Json(account->displayName) : Json()}, {"actor_role", caller.accountType},
        {"sale", sale}};
}

SaleRoutes::Json SaleRoutes::edit(const RouteCall& call, const Json& before, const Json& after) const
{
    const Json shiftUuid = before.value("shift_uuid", Json());
    const auto shift = shiftUuid.is_string() ? shifts_.find(call.caller().tenantId, shiftUuid.get<std::string>())
                                             : std::nullopt;
    Json entry = historyEntry(call, before);
    entry["event_type"] = shift && !shift->open ? "POST_CLOSE_EDIT" : "SALE_EDITED";
    entry["new_total"] = after.value("amount", Json());
    return entry;
}

} // namespace shop_backend
