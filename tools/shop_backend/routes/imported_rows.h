#pragma once

#include "document_store.h"

#include <string>
#include <utility>

namespace shop_backend {

// The rows that imports of a shop stored, kept by their content, so that a sheet imported
// again (after its failing rows were mended) stores none of them twice: a row equal to one
// an earlier import stored is reported as already imported instead.
class ImportedRows {
public:
    using Json = nlohmann::ordered_json;

    explicit ImportedRows(DocumentStore& documents);

    // A row of `category` as its content reads: its filled cells by column name.
    [[nodiscard]] static std::string digestOf(const std::string& category, const Json& cells);
    [[nodiscard]] bool stored(const std::string& tenantId, const std::string& digest) const;
    // The record that keeps a stored row, created with the rows it keeps.
    [[nodiscard]] static std::pair<DocumentStore::Scope, Json> record(
        const std::string& tenantId, const std::string& digest);

private:
    DocumentStore& documents_;
};

} // namespace shop_backend
