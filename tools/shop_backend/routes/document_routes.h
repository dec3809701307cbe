#pragma once

#include "answer.h"
#include "route_call.h"

#include <string_view>

namespace shop_backend {

class DocumentStore;

// The REST face of the document store: for each collection path, GET (list) and POST
// (create) on the collection, GET, PUT, PATCH and DELETE on "<collection>/<id>". Each
// shop sees its own documents only. A write naming another shop in its "user_id" is
// refused with 403.
class DocumentRoutes {
public:
    struct Collection {
        std::string_view path;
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
    DocumentStore& store_;
};

} // namespace shop_backend
