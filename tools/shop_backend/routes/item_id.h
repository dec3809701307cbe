#pragma once

#include <optional>
#include <string>

#include "document_store.h"

namespace shop_backend {

// The store's id of the item of `scope` that `id` names: the id its client gave it (its
// own "id"), or the server's for an item written without one. Nothing when there is none.
[[nodiscard]] std::optional<std::string> storedItemId(DocumentStore& documents, const DocumentStore::Scope& scope,
    const std::string& id);

} // namespace shop_backend
