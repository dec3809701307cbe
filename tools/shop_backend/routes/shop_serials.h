#pragma once

#include "answer.h"
#include "document_store.h"

#include <mutex>
#include <optional>
#include <string>

namespace shop_backend {

// The serials of a shop's orders or repair jobs: each carried by one record of its
// collection at most, compared without the blanks around them and alike whether written
// as text or as a whole number ("5001", " 5001" and 5001 are one serial). A text serial
// is stored trimmed.
class ShopSerials {
public:
    using Json = nlohmann::ordered_json;

    // Serves the lookups of `collection`'s serials.
    static void addIndex(DocumentStore& documents, const std::string& collection);
    // Held while a serial is checked and stored, so that two records cannot take one at once.
    [[nodiscard]] static std::unique_lock<std::mutex> hold();
    // `fields` with a text "serial" trimmed.
    static void trim(Json& fields);
    // The refusal (409 "DUPLICATE_SERIAL") when another record of `scope` than `id` (empty
    // for a new one) carries the serial of `fields`; `noun` names the record ("order").
    [[nodiscard]] static std::optional<Answer> taken(DocumentStore& documents, const DocumentStore::Scope& scope,
        const Json& fields, const std::string& id, const std::string& noun);
};

} // namespace shop_backend
