#pragma once

#include "document_store.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shop_backend {

class Database;
class SqliteStatement;

// The members of a shop's sales that the register filters, searches and sums by, kept in
// plain columns of the table "sale_facts" beside the documents. Triggers on the documents
// keep them on every write (whoever writes), so that a query over years of sales reads
// no JSON. Each column holds what its expression over the sale's body gives, with no
// type affinity, so comparisons and sums over it give what they gave over the body:
//   time_key       the sale's "date" as "yyyy-MM-ddTHH:mm:ss", a date alone at midnight
//   type           its "type"
// and, as SaleReading reads a sale for every figure:
//   amount_minor   its "amount" in minor units (0 when it is no number),
//   tax_minor      its "tax_amount" and
//   discount_minor its "discount" the same way
//   cash_minor     the part of its amount paid in cash
//   till_kind      its kind as the till counts it ("sale", "advance", ..., "expense")
//   day_key        the day it counts on ("yyyy-MM-dd")
//   shift_uuid     the till shift it was sold in; "" for none
//   <member>_text  what a search looks in (ListKeySql::searchText) of each member of
//                  searchedMembers
//   searched       all of them in one text, each apart by char(31) (none when absent):
//                  a needle without that character is in it just when it is in one of
//                  the members, so a search reads this one column
//   <sort>_key     and the order key of each of sortNames, as ListKeySql::sortKey spells it
//                  ("created_at" from "createdAt", "contact_number" from either phone
//                  key, "amount" by value)
// so that a page of the register is counted, ordered and cut from the facts' indexes,
// and only the page's own sales are read.
class SaleFacts {
public:
    SaleFacts(Database& database, DocumentStore& documents);

    // The members a search of the register looks in.
    static const std::vector<std::string>& searchedMembers();

    // The names the register sorts by.
    static const std::vector<std::string>& sortNames();
    // The column keeping the order of `sortBy`, one of sortNames().
    [[nodiscard]] static std::string keyOf(const std::string& sortBy);

    // The page of `tenantId`'s sales whose facts `selection` matches: its `where` and
    // `orderBy` are fixed SQL over the columns above ("document_id" the sale's row id), its
    // `values` bound as ?3, ?4, ... as DocumentStore binds them. The count, the order and
    // the page's place are read from the facts alone, then the page's sales by row id.
    [[nodiscard]] DocumentStore::Page select(const std::string& tenantId, const DocumentStore::Selection& selection);

    // One whole number for each of `aggregates` (fixed SQL over the columns) across the
    // facts of `tenantId`'s sales that `selection` (its `where` and `values`) matches;
    // NULL gives 0.
    [[nodiscard]] std::vector<std::int64_t> totals(const std::string& tenantId,
        const DocumentStore::Selection& selection, const std::vector<std::string>& aggregates);

private:
    // The query of `columns` over the facts of the shop ?1 that `selection` matches,
    // followed by `rest`, and the binding of its values.
    static std::string matching(
        const std::string& columns, const DocumentStore::Selection& selection, const std::string& rest = {});
    static void bindMatching(
        SqliteStatement& statement, const std::string& tenantId, const DocumentStore::Selection& selection);

    Database& database_;
    DocumentStore& documents_;
};

} // namespace shop_backend
