#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shop_backend {

class Database;

// A table of plain columns kept beside the documents of one collection: triggers on the
// documents keep each document's row on every write (whoever writes), so that a figure
// over years of documents reads an index and no JSON. Each column holds what its
// expression over the document's "body" gives, with no declared type, so comparisons and
// sums over it give what they gave over the body. A row's "document_id" is the document's
// row id, its "tenant_id" the document's shop.
class KeptFacts {
public:
    // Each column's name and its expression over "body".
    using Columns = std::vector<std::pair<std::string, std::string>>;

    // Makes `table` with `columns` and then runs `indexes` (SQL making its indexes); a
    // table an earlier version made without one of the columns is made again. The
    // triggers follow `columns`, and the documents held before the table get their rows.
    static void keep(Database& database, const std::string& table, std::string_view collection, const Columns& columns,
        const std::string& indexes);
};

} // namespace shop_backend
