#pragma once

#include "document_store.h"

#include <optional>
#include <string>

namespace shop_backend {

// The store's id of the document of `scope` that `id` names: the id its client gave it
// (its "id" member), or the server's for a document written without one. Nothing when
// there is no such document.
[[nodiscard]] std::optional<std::string> storedIdIn(DocumentStore& documents, const DocumentStore::Scope& scope,
    const std::string& id);

} // namespace shop_backend
