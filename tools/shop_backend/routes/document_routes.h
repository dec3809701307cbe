#pragma once

#include "answer.h"
#include "record_schema.h"
#include "route_call.h"

#include <optional>
#include <string_view>

namespace shop_backend {

class DocumentStore;

// The REST face of the document store: for each collection path, GET (list) and POST
// (create) on the collection, GET, PUT, PATCH and DELETE on "<collection>/<id>". Each
// shop sees its own documents only. A write naming another shop in its "user_id" is
// refused with 403; one breaking the collection's
// schema, with 422 (a new document is checked whole, a change in the members it gives).
class DocumentRoutes {
public:
    // A collection's path and the schema its documents keep (none: stored as sent).
    struct Collection {
        std::string_view path;
        const RecordSchema* schema = nullptr;
    };

    explicit DocumentRoutes(DocumentStore& store);

    [[nodiscard]] Answer list(const RouteCall& call, const Collection& collection) const;
    [[nodiscard]] Answer create(const RouteCall& call, const Collection& collection) const;
    [[nodiscard]] Answer read(const RouteCall& call, const Collection& collection) const;
    [[nodiscard]] Answer replace(const RouteCall& call, const Collection& collection) const;
    [[nodiscard]] Answer merge(const RouteCall& call, const Collection& collection) const;
    [[nodiscard]] Answer remove(const RouteCall& call, const Collection& collection) const;
    // The demo shop's documents, for each collection of them that the shop has none in.
    void loadDemoDocuments() const;

private:
    // Why a write's fields may not be stored: they name another shop (403) or break the
    // collection's schema (422). Nothing when they may.
    [[nodiscard]] static std::optional<Answer> refusal(const RouteCall& call, const Collection& collection,
        const nlohmann::ordered_json& fields, RecordSchema::Check check);

    DocumentStore& store_;
};

} // namespace shop_backend
