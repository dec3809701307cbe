/*
 * Recognises a sheet row stored before by a SHA-256 digest of its category and filled cells:
 * digestOf makes the digest, stored looks it up within the shop, and record gives the scope and
 * body for the caller to store.
 */
#include "imported_rows.h"

#include "crypto_text.h"

namespace shop_backend {

namespace {

constexpr const char* kImportedRows = "import_rows";
// The index and the lookup share this text, as SQLite uses an expression's index only for the same
// expression.
constexpr const char* kDigestKey = "json_extract(body, '$.digest')";

} // namespace

ImportedRows::ImportedRows(DocumentStore& documents)
    : documents_(documents)
{
    documents_.addIndex("import_rows_by_digest", kImportedRows, kDigestKey);
}

std::string ImportedRows::digestOf(const std::string& category, const Json& cells)
{
    // Cells left empty say nothing: a sheet saved again may write them or leave them out.
    Json filled = Json::object();
    for (const auto& [column, value] : cells.items()) {
        if (!(value.is_string() && value.get<std::string>().find_first_not_of(" \t") == std::string::npos))
            filled[column] = value;
    }
    // ordered_json dumps the cells in the order they came, so the columns' order is part of the
    // digest.
    return sha256Hex(category + '\n' + filled.dump());
}

bool ImportedRows::stored(const std::string& tenantId, const std::string& digest) const
{
    return !documents_
                .select({tenantId, kImportedRows},
                    {.where = std::string(kDigestKey) + " = ?3", .values = {digest}, .limit = 1})
                .documents.empty();
}

std::pair<DocumentStore::Scope, ImportedRows::Json> ImportedRows::record(
    const std::string& tenantId, const std::string& digest)
{
    return {{tenantId, kImportedRows}, {{"digest", digest}}};
}

} // namespace shop_backend
