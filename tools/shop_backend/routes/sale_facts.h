#pragma once

#include "document_store.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shop_backend {

class Database;

// The members of a shop's sales that the register filters, searches and sums by, kept in
// plain columns of the table "sale_facts" beside the documents. Triggers on the documents
// keep them on every write (whoever writes), so that a query over years of sales reads
// no JSON. Each column holds what its expression over the sale's body gives, with no
// type affinity, so comparisons and sums over it give what they gave over the body:
//   time_key       the sale's "date" as "yyyy-MM-ddTHH:mm:ss", a date alone at midnight
//   type           its "type"
//   amount_minor   its "amount" in minor units (0 when it is no number), and
//   tax_minor      its "tax_amount" the same way
//   paid_in_cash   whether "payment_method" is "Cash", empty or absent
//   <member>_text  what a search looks in (ListKeySql::searchText) of each member of
//                  searchedMembers, and
//   searched       all of them in one text, each apart by char(31) (none when absent), so
//                  that a search passes over one column and looks into the members only
//                  of the sales that hold its text somewhere
class SaleFacts {
public:
    explicit SaleFacts(Database& database);

    // The SQL expression over a sale's "body" whose value the column `name` keeps.
    static const std::string& expressionOf(const std::string& name);

    // The members a search of the register looks in.
    static const std::vector<std::string>& searchedMembers();

    // The condition on a document's "id" that it is a sale of the shop ?1 whose facts
    // meet `where` (fixed SQL over the columns above).
    [[nodiscard]] static std::string ofSalesWhere(const std::string& where);

    // One whole number for each of `aggregates` (fixed SQL over the columns) across the
    // facts of `tenantId`'s sales that `selection` (its `where` and `values`, bound as
    // ?3, ?4, ... as DocumentStore binds them) matches; NULL gives 0.
    [[nodiscard]] std::vector<std::int64_t> totals(const std::string& tenantId,
        const DocumentStore::Selection& selection, const std::vector<std::string>& aggregates);

private:
    Database& database_;
};

} // namespace shop_backend
