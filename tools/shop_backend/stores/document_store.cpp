/*
 * Stores JSON documents as text rows of one SQLite table, told apart by shop and collection, and
 * builds the SQL that reads, pages, counts and changes them. Public calls take the database lock
 * and then use the private helpers, which rely on it being held. Writes to a single document read
 * it through findLocked() first, which checks the shop and collection, and then address the row by
 * its id alone. Triggers on the table keep the collection sizes and the search indexes, so the
 * writing methods do not touch those themselves. Conditions, orders and index columns arrive as
 * SQL text, while outside values are bound from ?3 on.
 */
#include "document_store.h"

#include "database.h"
#include "database_transaction.h"
#include "document_search.h"
#include "sqlite_statement.h"
#include "utc_timestamp.h"

#include <charconv>
#include <limits>

namespace shop_backend {

namespace {

using Json = DocumentStore::Json;

// Takes the whole text or nothing: "12a" stops before the end, a number too large for 64 bits sets
// an error, and "0" or "-5" is no row id. Callers treat nullopt as a document not found.
std::optional<std::int64_t> parseRowId(const std::string& id)
{
    std::int64_t value = 0;
    const auto* end = id.data() + id.size();
    const auto result = std::from_chars(id.data(), end, value);
    if (id.empty() || result.ec != std::errc {} || result.ptr != end || value <= 0)
        return std::nullopt;
    return value;
}

// Drops the two names the server owns, so that a document read earlier can be sent back as it came
// without its "_id" entering the stored text or its "createdAt" overriding the kept one.
Json callerFields(const Json& fields)
{
    Json copy = fields;
    copy.erase("_id");
    copy.erase("createdAt");
    return copy;
}

// A collection's name as SQL text. An index of one collection serves a query only when the
// query names that collection as text, not as a bound value.
std::string collectionLiteral(const std::string& collection)
{
    std::string literal = "'";
    for (const char c : collection)
        literal += c == '\'' ? std::string("''") : std::string(1, c);
    return literal + "'";
}

// Collections' names as a list of SQL texts, in the order given: a partial index over them
// serves a query only when the query's list is the same.
std::string collectionsLiteral(const std::vector<std::string>& collections)
{
    std::string literals;
    for (const std::string& collection : collections)
        literals += (literals.empty() ? "" : ", ") + collectionLiteral(collection);
    return literals;
}

// The id comes from the row, not from the stored text, and is put in first; the ordered JSON type
// then keeps the stored fields in their order behind it.
Json withId(std::int64_t rowId, const Json& stored)
{
    Json document {{"_id", std::to_string(rowId)}};
    for (const auto& [name, value] : stored.items())
        document[name] = value;
    return document;
}

} // namespace

DocumentStore::DocumentStore(Database& database)
    : database_(database)
{
    // Held to the end of the constructor, so also while keepCollectionSizes() runs.
    auto guard = database_.lock();
    database_.execute(R"sql(
        CREATE TABLE IF NOT EXISTS documents (
            id         INTEGER PRIMARY KEY,
            tenant_id  TEXT NOT NULL REFERENCES tenants(id),
            collection TEXT NOT NULL,
            body       TEXT NOT NULL
        );
        CREATE INDEX IF NOT EXISTS documents_by_collection ON documents (tenant_id, collection);
        -- The members the routes look single documents up by. A route's condition must
        -- spell the expression as its index does, or SQLite reads the whole collection.
        CREATE INDEX IF NOT EXISTS documents_by_item_id
            ON documents (tenant_id, collection, json_extract(body, '$.id'));
        CREATE INDEX IF NOT EXISTS documents_by_barcode
            ON documents (tenant_id, collection, trim(json_extract(body, '$.barcode'), char(32, 9, 13, 10)));
        CREATE INDEX IF NOT EXISTS documents_by_serial
            ON documents (tenant_id, collection, json_extract(body, '$.serial'));
        CREATE INDEX IF NOT EXISTS documents_by_digest
            ON documents (tenant_id, collection, json_extract(body, '$.digest'));
    )sql");
    keepCollectionSizes();
}

void DocumentStore::keepCollectionSizes()
{
    // Counting a whole collection reads every entry of its index, at every page asked: each
    // collection's size is kept as its documents come and go instead, whoever writes them.
    DatabaseTransaction transaction(database_);
    // Has to be asked before the table is created below; afterwards the answer would be yes for an
    // old database too, and its documents would not be counted.
    const bool kept = database_.prepare("SELECT 1 FROM sqlite_master WHERE name = 'collection_sizes'").step();
    // A collection that is emptied keeps its row with size 0. The third trigger listens to the
    // shop and collection columns alone, so the body updates of update() leave the sizes
    // untouched.
    database_.execute(R"sql(
        CREATE TABLE IF NOT EXISTS collection_sizes (
            tenant_id  TEXT NOT NULL,
            collection TEXT NOT NULL,
            size       INTEGER NOT NULL,
            PRIMARY KEY (tenant_id, collection)
        ) WITHOUT ROWID;
        CREATE TRIGGER IF NOT EXISTS collection_sizes_added AFTER INSERT ON documents BEGIN
            INSERT INTO collection_sizes (tenant_id, collection, size) VALUES (NEW.tenant_id, NEW.collection, 1)
                ON CONFLICT (tenant_id, collection) DO UPDATE SET size = size + 1;
        END;
        CREATE TRIGGER IF NOT EXISTS collection_sizes_removed AFTER DELETE ON documents BEGIN
            UPDATE collection_sizes SET size = size - 1
                WHERE tenant_id = OLD.tenant_id AND collection = OLD.collection;
        END;
        CREATE TRIGGER IF NOT EXISTS collection_sizes_moved AFTER UPDATE OF tenant_id, collection ON documents BEGIN
            UPDATE collection_sizes SET size = size - 1
                WHERE tenant_id = OLD.tenant_id AND collection = OLD.collection;
            INSERT INTO collection_sizes (tenant_id, collection, size) VALUES (NEW.tenant_id, NEW.collection, 1)
                ON CONFLICT (tenant_id, collection) DO UPDATE SET size = size + 1;
        END;
    )sql");
    // A database from before the sizes were kept: its documents are counted once.
    if (!kept) {
        // A plain insert is enough: the table was created in this same transaction and has no rows
        // yet to clash with.
        database_.execute(R"sql(
            INSERT INTO collection_sizes (tenant_id, collection, size)
                SELECT tenant_id, collection, count(*) FROM documents GROUP BY tenant_id, collection;
        )sql");
    }
    transaction.commit();
}

// Here and below, a collection bound as a value is compared as "collection = +?N": SQLite
// matches a plain "collection = ?N" against the condition of every partial index while
// preparing, and then prepares the statement again at every run that binds ?N.
Json DocumentStore::list(const Scope& scope)
{
    auto guard = database_.lock();
    auto select
        = database_.prepare("SELECT id, body FROM documents WHERE tenant_id = ?1 AND collection = +?2 ORDER BY id");
    select.bind(1, scope.tenantId).bind(2, scope.collection);
    Json documents = Json::array();
    while (select.step())
        documents.push_back(withId(select.integer(0), Json::parse(select.text(1))));
    return documents;
}

std::string DocumentStore::matching(
    const std::string& columns, const Scope& scope, const Selection& selection, const std::string& rest)
{
    // Without the parentheses a condition such as "a OR b" would let b match documents of other
    // shops and collections, since AND binds tighter than OR.
    return "SELECT " + columns + " FROM documents WHERE tenant_id = ?1 AND collection = "
        + collectionLiteral(scope.collection) + " AND (" + selection.where + ")" + rest;
}

std::string DocumentStore::matchingAcross(const std::string& columns, const std::vector<std::string>& collections,
    const Selection& selection, const std::string& rest)
{
    return "SELECT " + columns + " FROM documents WHERE tenant_id = ?1 AND collection IN ("
        + collectionsLiteral(collections) + ") AND (" + selection.where + ")" + rest;
}

void DocumentStore::bindShopAndValues(SqliteStatement& statement, const std::string& tenantId, const Selection& selection)
{
    statement.bind(1, tenantId);
    // The first value is ?3, the second ?4. DocumentSearch::narrow() numbers its phrase by the
    // same rule, so the two must change together.
    for (std::size_t i = 0; i < selection.values.size(); ++i)
        statement.bind(static_cast<int>(i) + 3, selection.values[i]);
}

DocumentStore::Page DocumentStore::select(const Scope& scope, const Selection& selection)
{
    // One lock over both queries, so that no write through the store comes between the page and
    // its total.
    auto guard = database_.lock();
    return {selectLocked(scope, selection), countLocked(scope, selection)};
}

std::int64_t DocumentStore::countLocked(const Scope& scope, const Selection& selection)
{
    // The untouched default condition means the whole collection, whose size is kept. A condition
    // that narrow() has rewritten is a different text and is counted row by row.
    if (selection.where == Selection {}.where) {
        auto size = database_.prepare(
            "SELECT size FROM collection_sizes WHERE tenant_id = ?1 AND collection = ?2");
        size.bind(1, scope.tenantId).bind(2, scope.collection);
        // A collection that has had no document has no row here, which means 0.
        return size.step() ? size.integer(0) : 0;
    }
    auto count = database_.prepare(matching("count(*)", scope, selection));
    bindShopAndValues(count, scope.tenantId, selection);
    // count(*) without grouping gives one row even when nothing matches, so the result of the step
    // needs no check.
    count.step();
    return count.integer(0);
}

DocumentStore::Json DocumentStore::selectUncounted(const Scope& scope, const Selection& selection)
{
    auto guard = database_.lock();
    return selectLocked(scope, selection);
}

DocumentStore::Json DocumentStore::selectLocked(const Scope& scope, const Selection& selection)
{
    // SQLite reads a negative LIMIT as no limit, so the default of -1 returns each match from the
    // offset on. Limit and offset are written into the text as numbers, which leaves the bound
    // values to the selection alone.
    auto rows = database_.prepare(matching("id, body", scope, selection,
        " ORDER BY " + selection.orderBy + " LIMIT " + std::to_string(selection.limit) + " OFFSET "
            + std::to_string(selection.offset)));
    bindShopAndValues(rows, scope.tenantId, selection);
    Json documents = Json::array();
    while (rows.step())
        documents.push_back(withId(rows.integer(0), Json::parse(rows.text(1))));
    return documents;
}

DocumentStore::MixedPage DocumentStore::selectAcross(
    const std::string& tenantId, const std::vector<std::string>& collections, const Selection& selection)
{
    auto guard = database_.lock();
    // One walk in the order asked counts the matches and keeps the page's ids: with an index
    // in that order it reads the index alone, and then only the page's rows from the table.
    auto walk = database_.prepare(matchingAcross("id", collections, selection, " ORDER BY " + selection.orderBy));
    bindShopAndValues(walk, tenantId, selection);
    // The position just past the page: offset 20 and limit 10 give 30, so the matches at 20 to 29
    // are kept. Without a limit the largest number stands in, as adding -1 would end the page
    // before its start.
    const std::int64_t end
        = selection.limit < 0 ? std::numeric_limits<std::int64_t>::max() : selection.offset + selection.limit;
    std::vector<std::int64_t> ids;
    MixedPage page;
    // Before it is raised, the total is the zero-based position of the current match. The walk
    // goes on past the page's end because the total needs the remaining matches as well.
    for (; walk.step(); ++page.total) {
        if (page.total >= selection.offset && page.total < end)
            ids.push_back(walk.integer(0));
    }
    // Follows the order of the walk, which a single query over the ids would not promise. The lock
    // has been held since the walk, so the rows are still there and the step is not checked.
    for (const std::int64_t id : ids) {
        auto row = database_.prepare("SELECT collection, body FROM documents WHERE id = ?1");
        row.bind(1, id);
        row.step();
        page.documents.emplace_back(row.text(0), withId(id, Json::parse(row.text(1))));
    }
    return page;
}

std::vector<std::int64_t> DocumentStore::totals(
    const Scope& scope, const Selection& selection, const std::vector<std::string>& aggregates)
{
    // SQL's sum() over no rows is NULL, hence the coalesce to 0. The columns stand in the order of
    // `aggregates`, so figure i belongs to aggregate i. At least one is needed, since a SELECT
    // without columns is not valid SQL.
    std::string columns;
    for (const std::string& aggregate : aggregates)
        columns += (columns.empty() ? "" : ", ") + ("coalesce(" + aggregate + ", 0)");
    auto guard = database_.lock();
    auto row = database_.prepare(matching(columns, scope, selection));
    bindShopAndValues(row, scope.tenantId, selection);
    row.step();
    std::vector<std::int64_t> figures;
    for (std::size_t i = 0; i < aggregates.size(); ++i)
        figures.push_back(row.integer(static_cast<int>(i)));
    return figures;
}

std::optional<Json> DocumentStore::find(const Scope& scope, const std::string& id)
{
    const auto rowId = parseRowId(id);
    if (!rowId)
        return std::nullopt;
    auto guard = database_.lock();
    return findLocked(scope, *rowId);
}

Json DocumentStore::findEach(const Scope& scope, const std::vector<std::int64_t>& rowIds)
{
    // One lock for the whole list, so the documents come from one state. An id given twice yields
    // its document twice, and a skipped id makes the result shorter than `rowIds`, so positions in
    // the two need not agree.
    auto guard = database_.lock();
    Json documents = Json::array();
    for (const std::int64_t rowId : rowIds) {
        if (auto document = findLocked(scope, rowId))
            documents.push_back(std::move(*document));
    }
    return documents;
}

Json DocumentStore::create(const Scope& scope, const Json& fields, const std::optional<std::string>& createdAt)
{
    // The caller's own "createdAt" is removed first; just the separate argument can set a past
    // time.
    Json stored = callerFields(fields);
    stored["createdAt"] = createdAt.value_or(utcTimestampNow());
    // Held until the new row id has been read: another insert on the connection in between would
    // make lastInsertRowId() return that document's id.
    auto guard = database_.lock();
    insertEach(Json::array({Json::array({scope.tenantId, scope.collection, stored.dump()})}));
    return withId(database_.lastInsertRowId(), stored);
}

void DocumentStore::createAll(const Scope& scope, const std::vector<Json>& fieldsOfEach,
    const std::vector<std::pair<Scope, Json>>& alongside, const std::optional<std::string>& createdAt)
{
    // Read once, so that the documents written together, those of `alongside` included, carry the
    // same time.
    const std::string now = createdAt.value_or(utcTimestampNow());
    Json rows = Json::array();
    const auto add = [&rows, &now](const Scope& where, const Json& fields) {
        Json stored = callerFields(fields);
        stored["createdAt"] = now;
        rows.push_back(Json::array({where.tenantId, where.collection, stored.dump()}));
    };
    for (const Json& fields : fieldsOfEach)
        add(scope, fields);
    for (const auto& [where, fields] : alongside)
        add(where, fields);
    auto guard = database_.lock();
    insertEach(rows);
}

void DocumentStore::insertEach(const Json& rows)
{
    // One statement for any number of documents, and so all of them or none. Its code holds
    // every index and trigger over the documents: prepared once, not once per number of
    // documents; and one run sets up each trigger and the statement's journal once for all
    // of the documents, which per document cost more than writing it.
    auto insert = database_.prepare("INSERT INTO documents (tenant_id, collection, body) "
                                    "SELECT value ->> 0, value ->> 1, value ->> 2 FROM json_each(?1) ORDER BY key");
    // Each document is a string within the outer JSON array, and ->> gives that string back
    // unescaped, as dump() first wrote it. The key is the position in the array, so ordering by it
    // hands out row ids in the order of `rows`. An empty array inserts nothing.
    insert.bind(1, rows.dump());
    insert.step();
}

std::optional<Json> DocumentStore::replace(const Scope& scope, const std::string& id, const Json& fields)
{
    // The new fields take the place of the old ones entirely, and the creation time is carried
    // over from the stored document. at() throws if that has none, and then nothing is written.
    return update(scope, id, [&](const Json& stored) {
        Json next = callerFields(fields);
        next["createdAt"] = stored.at("createdAt");
        return next;
    });
}

std::optional<Json> DocumentStore::merge(const Scope& scope, const std::string& id, const Json& fields)
{
    // Merges the top level alone: {"a": {"x": 3}} over {"a": {"x": 1, "y": 2}} leaves {"a": {"x":
    // 3}}. A null is stored as null and does not remove the field.
    return update(scope, id, [&](const Json& stored) {
        Json next = stored;
        const Json changes = callerFields(fields);
        for (const auto& [name, value] : changes.items())
            next[name] = value;
        return next;
    });
}

std::optional<Json> DocumentStore::remove(const Scope& scope, const std::string& id)
{
    const auto rowId = parseRowId(id);
    if (!rowId)
        return std::nullopt;
    auto guard = database_.lock();
    // Read before the delete for two reasons: it checks the shop and collection, which the DELETE
    // does not name, and it is the document returned to the caller.
    auto document = findLocked(scope, *rowId);
    if (document) {
        auto erase = database_.prepare("DELETE FROM documents WHERE id = ?1");
        erase.bind(1, *rowId);
        erase.step();
    }
    return document;
}

void DocumentStore::addIndex(const std::string& name, const std::string& collection, const std::string& columns)
{
    createIndex("INDEX", name, "collection, " + columns, "collection = " + collectionLiteral(collection));
}

// SQLite refuses to create the index while documents that already clash are in the table, so those
// have to be gone before this is called.
void DocumentStore::addUniqueIndex(const std::string& name, const std::string& collection, const std::string& columns)
{
    createIndex("UNIQUE INDEX", name, "collection, " + columns, "collection = " + collectionLiteral(collection));
}

// Unlike addIndex(), the collection is not put ahead of `columns`. With it in front, the entries
// would be grouped by collection and could not give one order across all of them.
void DocumentStore::addIndexAcross(
    const std::string& name, const std::vector<std::string>& collections, const std::string& columns)
{
    createIndex("INDEX", name, columns, "collection IN (" + collectionsLiteral(collections) + ")");
}

void DocumentStore::addSearchIndex(const std::string& collection, const std::string& searched)
{
    auto guard = database_.lock();
    DocumentSearch::keep(database_, collection, searched);
}

void DocumentStore::dropIndex(const std::string& name)
{
    auto guard = database_.lock();
    database_.execute("DROP INDEX IF EXISTS " + name);
}

void DocumentStore::createIndex(
    const std::string& kind, const std::string& name, const std::string& columns, const std::string& condition)
{
    auto guard = database_.lock();
    // IF NOT EXISTS looks at the name alone. New columns or collections under a name a database
    // already has would leave its old index as it was, so a changed index needs a new name, or
    // dropIndex() first.
    database_.execute(
        "CREATE " + kind + " IF NOT EXISTS " + name + " ON documents (tenant_id, " + columns + ") WHERE " + condition);
}

bool DocumentStore::hasDocuments(const Scope& scope)
{
    auto guard = database_.lock();
    // Stops at the first match, so the cost does not grow with the collection.
    auto select = database_.prepare("SELECT 1 FROM documents WHERE tenant_id = ?1 AND collection = +?2 LIMIT 1");
    select.bind(1, scope.tenantId).bind(2, scope.collection);
    return select.step();
}

bool DocumentStore::isEmpty()
{
    // Looks across all shops and collections, unlike hasDocuments().
    auto guard = database_.lock();
    return !database_.prepare("SELECT 1 FROM documents LIMIT 1").step();
}

void DocumentStore::keepAsSeed()
{
    // Kept in the file: a backend started again on it (a test's server stopped and started)
    // would otherwise write the whole demo shop again at every reset.
    DatabaseTransaction transaction(database_);
    // An earlier seed is replaced, not added to. The row ids are copied too, so that a document
    // brought back by clear() has the "_id" it had before. Kept from an empty store, the seed is
    // an empty table, and clear() then removes all documents.
    database_.execute(R"(
        DROP TABLE IF EXISTS main.seed_documents;
        CREATE TABLE main.seed_documents (
            id INTEGER PRIMARY KEY, tenant_id TEXT NOT NULL, collection TEXT NOT NULL, body TEXT NOT NULL);
        INSERT INTO main.seed_documents SELECT id, tenant_id, collection, body FROM main.documents;
    )");
    transaction.commit();
}

void DocumentStore::clear()
{
    DatabaseTransaction transaction(database_);
    // Without a kept seed there is nothing to compare with or bring back, so the table is simply
    // emptied.
    if (!database_.prepare("SELECT 1 FROM sqlite_master WHERE name = 'seed_documents'").step()) {
        database_.execute("DELETE FROM main.documents");
        transaction.commit();
        return;
    }
    // Every write to a document updates some forty indexes, so only the documents that
    // differ from the seed go, and only the seed's missing ones come back. Both statements
    // are kept prepared: compiling them for those indexes costs more than running them.
    database_
        .prepare(R"(
        DELETE FROM main.documents WHERE NOT EXISTS (
            SELECT 1 FROM main.seed_documents AS seed
            WHERE seed.id = documents.id AND seed.tenant_id = documents.tenant_id
                AND seed.collection = documents.collection AND seed.body = documents.body))")
        .step();
    // Must follow the delete. If seed document 5 was edited and document 90 added, the delete
    // takes both, and this finds 5 missing and restores it. The other way round, 5 would still be
    // present here and then be deleted and lost. Both statements fire the triggers, so sizes and
    // search indexes follow.
    database_
        .prepare(R"(
        INSERT INTO main.documents (id, tenant_id, collection, body)
            SELECT id, tenant_id, collection, body FROM main.seed_documents AS seed
            WHERE NOT EXISTS (SELECT 1 FROM main.documents WHERE documents.id = seed.id))")
        .step();
    transaction.commit();
}

std::optional<Json> DocumentStore::update(const Scope& scope, const std::string& id, const Change& change)
{
    const auto rowId = parseRowId(id);
    if (!rowId)
        return std::nullopt;
    // Held from the read to the write, so `change` runs under the lock and works on the fields
    // that the write then replaces.
    auto guard = database_.lock();
    auto current = findLocked(scope, *rowId);
    if (!current)
        return std::nullopt;
    // The id was added by withId() and is not a stored field; left in, it would reach `change` and
    // end up in the body.
    current->erase("_id");
    // The result is stored as it is, so `change` has to carry "createdAt" over itself, as
    // replace() and merge() do. If it throws, the document stays unchanged, because the write
    // comes after it.
    const Json next = change(*current);
    auto write = database_.prepare("UPDATE documents SET body = ?1 WHERE id = ?2");
    write.bind(1, next.dump()).bind(2, *rowId);
    write.step();
    return withId(*rowId, next);
}

// Expects the caller to hold the lock. The shop and collection are part of the condition, so the
// id of a row elsewhere gives nullopt just as an unknown id does; update() and remove() rely on
// this before writing by id alone.
std::optional<Json> DocumentStore::findLocked(const Scope& scope, std::int64_t rowId)
{
    auto select
        = database_.prepare("SELECT body FROM documents WHERE id = ?1 AND tenant_id = ?2 AND collection = +?3");
    select.bind(1, rowId).bind(2, scope.tenantId).bind(3, scope.collection);
    if (!select.step())
        return std::nullopt;
    return withId(rowId, Json::parse(select.text(0)));
}

} // namespace shop_backend
