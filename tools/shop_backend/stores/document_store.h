#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace shop_backend {

class Database;
class SqliteStatement;

// JSON documents kept per shop and collection. A document is the caller's fields plus
// two the server owns: "_id" (text) and "createdAt"; callers cannot set either.
// Unknown ids, and ids of another shop or collection, are simply not found.
class DocumentStore {
public:
    struct Scope {
        std::string tenantId;
        std::string collection;
    };
    using Json = nlohmann::ordered_json;

    explicit DocumentStore(Database& database);

    [[nodiscard]] Json list(const Scope& scope);

    // A filtered, ordered page of a collection. `where` and `orderBy` are fixed SQL text
    // over the column "body" (the stored fields) and "id"; every outside value reaches
    // SQL only through `values`, bound in order as ?3, ?4, ... The indexes of one
    // collection (addIndex) serve it.
    struct Selection {
        std::string where = "1";
        std::vector<std::string> values = {};
        std::string orderBy = "id";
        std::int64_t limit = -1; // every match
        std::int64_t offset = 0;
    };
    struct Page {
        Json documents;
        std::int64_t total = 0; // every match, beyond the page
    };
    [[nodiscard]] Page select(const Scope& scope, const Selection& selection);
    // The same page without its total: no pass over every match, so a page at the start of
    // an index's order costs the same whatever the number of matches.
    [[nodiscard]] Json selectUncounted(const Scope& scope, const Selection& selection);
    struct MixedPage {
        std::vector<std::pair<std::string, Json>> documents; // each with its collection
        std::int64_t total = 0;
    };
    // The documents of several collections of one shop as one list: `selection` over all
    // of them, its order able to name the column "collection". The indexes over the same
    // collections, named in the same order (addIndexAcross), serve it.
    [[nodiscard]] MixedPage selectAcross(
        const std::string& tenantId, const std::vector<std::string>& collections, const Selection& selection);
    // One whole number for each of `aggregates` (fixed SQL aggregate text over "body",
    // such as "sum(...)") across the documents `selection` matches; NULL gives 0.
    [[nodiscard]] std::vector<std::int64_t> totals(
        const Scope& scope, const Selection& selection, const std::vector<std::string>& aggregates);
    [[nodiscard]] std::optional<Json> find(const Scope& scope, const std::string& id);
    // The documents of the row ids `rowIds` (each "_id" as a number), in that order; an id
    // not of the scope is left out.
    [[nodiscard]] Json findEach(const Scope& scope, const std::vector<std::int64_t>& rowIds);
    // `createdAt` (ISO-8601 UTC) only for records loaded as they were made in the past.
    Json create(const Scope& scope, const Json& fields, const std::optional<std::string>& createdAt = std::nullopt);
    // Every document or none: one statement, so a reader sees all of them or none;
    // `alongside` are created in it too, each in its own scope. `createdAt` as create()'s.
    void createAll(const Scope& scope, const std::vector<Json>& fieldsOfEach,
        const std::vector<std::pair<Scope, Json>>& alongside = {},
        const std::optional<std::string>& createdAt = std::nullopt);
    // Replaces every field of the caller.
    std::optional<Json> replace(const Scope& scope, const std::string& id, const Json& fields);
    // Sets the given top-level fields and keeps the others.
    std::optional<Json> merge(const Scope& scope, const std::string& id, const Json& fields);
    std::optional<Json> remove(const Scope& scope, const std::string& id);
    // The stored fields (without "_id") to the fields `change` makes of them, in one step
    // that no other write can come between.
    using Change = std::function<Json(const Json& stored)>;
    std::optional<Json> update(const Scope& scope, const std::string& id, const Change& change);

    // An index `name` over the documents of `collection`, by the shop and then by the SQL
    // expressions `columns` (fixed text, as select() spells them).
    void addIndex(const std::string& name, const std::string& collection, const std::string& columns);
    // The same, and no two documents of a shop in `collection` may share the values of
    // `columns` (documents where one of them is NULL never clash).
    void addUniqueIndex(const std::string& name, const std::string& collection, const std::string& columns);
    // An index `name` over the documents of `collections` together, by the shop and then by
    // `columns`, so that one index walk keeps the order of a list of several collections.
    void addIndexAcross(const std::string& name, const std::vector<std::string>& collections, const std::string& columns);
    // Keeps the text `searched` (fixed SQL over "body") of each document of `collection` in
    // a trigram index that DocumentSearch::narrow() reads.
    void addSearchIndex(const std::string& collection, const std::string& searched);
    // Drops the index `name` (fixed text) if a database still has it.
    void dropIndex(const std::string& name);

    [[nodiscard]] bool hasDocuments(const Scope& scope);
    [[nodiscard]] bool isEmpty();
    // The documents held now become what clear() brings back, in this file and in the
    // backends started on it later: a test reset then puts back only the demo documents a
    // test changed, instead of writing all of them again.
    void keepAsSeed();
    // No documents but the kept seed, if any.
    void clear();

private:
    // The query of `columns` over the documents `selection` matches, followed by `rest`
    // (an order and a limit). The collection is named in the SQL text, as its indexes name
    // it; ?2 is left unused.
    static std::string matching(const std::string& columns, const Scope& scope, const Selection& selection,
        const std::string& rest = {});
    // The same over `collections`, named in the SQL text as the indexes over them are; ?2
    // is left unused.
    static std::string matchingAcross(const std::string& columns, const std::vector<std::string>& collections,
        const Selection& selection, const std::string& rest = {});
    // The shop as ?1 and the selection's values.
    static void bindShopAndValues(SqliteStatement& statement, const std::string& tenantId, const Selection& selection);
    std::optional<Json> findLocked(const Scope& scope, std::int64_t rowId);
    // Writes each of `rows`, [shop, collection, stored text], with row ids in their order.
    void insertEach(const Json& rows);
    [[nodiscard]] Json selectLocked(const Scope& scope, const Selection& selection);
    // Every document `selection` matches; a whole collection's from its kept size.
    [[nodiscard]] std::int64_t countLocked(const Scope& scope, const Selection& selection);
    // Makes the table of each shop's collections' sizes and the triggers that keep it.
    void keepCollectionSizes();
    // `columns` follow the shop; `condition` names the collections the index holds.
    void createIndex(const std::string& kind, const std::string& name, const std::string& columns,
        const std::string& condition);

    Database& database_;
};

} // namespace shop_backend
