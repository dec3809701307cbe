/*
 * Serves create, read, change and delete for one collection of items, with each store access
 * scoped to the caller's tenant. Writes pass through the same steps in order: the body must be an
 * object, must not name another shop, and must satisfy the schema; then the store is written from
 * a callback given to barcodes_. Ids from a request are first resolved by storedId(), and the
 * store is then addressed with the id it returns. Documents leave through row(), which adds the
 * two timestamps the clients read.
 */
#include "client_item_collection.h"

#include "area_registry.h"
#include "callers_shop.h"
#include "item_id.h"
#include "page_access.h"
#include "public_row.h"
#include "record_schema.h"
#include "request_body.h"
#include "shop_barcodes.h"
#include "utc_timestamp.h"

#include <tuple>

namespace shop_backend {

// Store, barcodes and schema are kept by reference, so they must outlive the collection; a
// temporary schema would dangle.
ClientItemCollection::ClientItemCollection(DocumentStore& documents, const ShopBarcodes& barcodes, std::string path,
    std::string noun, const RecordSchema& schema, ReadShape readShape)
    : documents_(documents)
    , barcodes_(barcodes)
    , path_(std::move(path))
    , noun_(std::move(noun))
    , schema_(schema)
    , readShape_(readShape)
{
}

void ClientItemCollection::addRoutes(AreaRegistry& registry) const
{
    using Operation = Answer (ClientItemCollection::*)(const RouteCall&) const;
    const std::string item = path_ + "/:id";
    // Every page's pickers read the items; only the stock's keepers change them.
    const Access readers = Access::signedIn();
    const Access keepers = PageAccess::stock();
    for (const auto& [method, pattern, access, operation] :
        {std::tuple<const char*, const std::string&, const Access&, Operation> {"POST", path_, keepers,
             &ClientItemCollection::create},
            {"GET", item, readers, &ClientItemCollection::read}, {"PUT", item, keepers, &ClientItemCollection::change},
            {"DELETE", item, keepers, &ClientItemCollection::remove}}) {
        // The operation is captured by copy because the table it comes from is gone once the loop
        // ends.
        registry.route(method, pattern, access,
            [this, operation](const RouteCall& call) { return (this->*operation)(call); });
    }
}

DocumentStore::Scope ClientItemCollection::scopeOf(const RouteCall& call) const
{
    // The route path doubles as the collection's name in the store, so changing the path also
    // changes where its documents are looked for.
    return {call.caller().tenantId, path_};
}

ClientItemCollection::Json ClientItemCollection::row(const Json& document)
{
    Json row = publicRow(document);
    // Set after publicRow(), so the server's time replaces a "created_at" the document may carry.
    // at() throws if a document has no "createdAt".
    row["created_at"] = document.at("createdAt");
    if (!row.contains("updated_at"))
        row["updated_at"] = document.at("createdAt");
    return row;
}

ListStep ClientItemCollection::listStep(ListStep::Fields fields) const
{
    // "updated_at" names "createdAt" second to match row(), which shows the creation time for an
    // item never changed.
    fields.sortNames.insert({{"created_at", {"createdAt"}}, {"updated_at", {"updated_at", "createdAt"}}});
    return {documents_, path_, std::move(fields), &ClientItemCollection::row};
}

Answer ClientItemCollection::notFound(const RouteCall& call) const
{
    return Answer::failure(404, "NOT_FOUND", "No " + noun_ + " with id " + call.parameter("id"));
}

Answer ClientItemCollection::create(const RouteCall& call) const
{
    auto record = objectBody(call.body);
    if (!record)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *record))
        return std::move(*refusal);
    if (auto refusal = schema_.refusal(*record, RecordSchema::Check::Whole))
        return std::move(*refusal);
    // get() throws for an id that is not text, so this must follow the schema check. Without an id
    // the conflict check is skipped.
    if (const auto id = record->find("id"); id != record->end() && storedId(call, id->get<std::string>()))
        return Answer::failure(409, "CONFLICT", "A " + noun_ + " with id " + id->get<std::string>() + " exists already");
    // No item id is passed, since the item does not exist yet; change() passes the one being
    // edited.
    return barcodes_.write({call.caller().tenantId, path_, std::nullopt}, *record,
        [&] { return Answer {201, row(documents_.create(scopeOf(call), *record))}; });
}

Answer ClientItemCollection::read(const RouteCall& call) const
{
    const std::string& id = call.parameter("id");
    const auto stored = storedId(call, id);
    if (!stored)
        return notFound(call);
    Json found = row(*documents_.find(scopeOf(call), *stored));
    return readShape_ == ReadShape::InData ? Answer::success(200, std::move(found)) : Answer {200, std::move(found)};
}

Answer ClientItemCollection::change(const RouteCall& call) const
{
    auto changes = objectBody(call.body);
    if (!changes)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *changes))
        return std::move(*refusal);
    // The record keeps the id it is known by; the server's own members are the server's.
    for (const char* name : {"id", "_id", "createdAt", "created_at"})
        changes->erase(name);
    if (auto refusal = schema_.refusal(*changes, RecordSchema::Check::Change))
        return std::move(*refusal);
    // An unknown id still comes this far; merged() then finds nothing and the callback answers
    // 404.
    return barcodes_.write({call.caller().tenantId, path_, storedId(call, call.parameter("id"))}, *changes, [&] {
        const auto record = merged(call, *changes);
        return record ? Answer {200, *record} : notFound(call);
    });
}

Answer ClientItemCollection::remove(const RouteCall& call) const
{
    // A deletion's body is not read, so the shop can be named in the query here.
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const std::string& id = call.parameter("id");
    const auto stored = storedId(call, id);
    const auto removed = stored ? documents_.remove(scopeOf(call), *stored) : std::nullopt;
    if (!removed)
        return notFound(call);
    return Answer::success(200, row(*removed));
}

std::optional<std::string> ClientItemCollection::storedId(const RouteCall& call, const std::string& id) const
{
    return storedItemId(documents_, scopeOf(call), id);
}

// Writes to the store without any shop, schema or barcode step of its own; change() does those
// first, and another caller must do the same.
std::optional<ClientItemCollection::Json> ClientItemCollection::merged(const RouteCall& call, const Json& changes) const
{
    const auto stored = storedId(call, call.parameter("id"));
    const auto record = stored ? documents_.update(scopeOf(call), *stored,
                                     [&](const Json& before) {
                                         Json next = before;
                                         // A shallow merge: members left out keep their value, a
                                         // null is stored as null, and a nested object or array is
                                         // replaced whole.
                                         for (const auto& [name, value] : changes.items())
                                             next[name] = value;
                                         // Set after the loop, so an "updated_at" sent by the
                                         // client is overwritten.
                                         next["updated_at"] = utcTimestampNow();
                                         return next;
                                     })
                               : std::nullopt;
    return record ? std::optional(row(*record)) : std::nullopt;
}

} // namespace shop_backend
