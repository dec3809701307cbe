#pragma once

#include "answer.h"
#include "api_request.h"

#include <optional>
#include <string_view>

namespace shop_backend {

class DocumentStore;

// The REST face of the document store: for each collection path, GET (list) and POST
// (create) on the collection, GET, PUT, PATCH and DELETE on "<collection>/<id>".
class DocumentRoutes {
public:
    explicit DocumentRoutes(DocumentStore& store);

    // No answer when the path is not a document path.
    [[nodiscard]] std::optional<Answer> handle(const ApiRequest& request) const;

private:
    [[nodiscard]] Answer onCollection(const ApiRequest& request, std::string_view collection) const;
    [[nodiscard]] Answer onDocument(const ApiRequest& request, std::string_view collection,
        const std::string& id) const;

    DocumentStore& store_;
};

} // namespace shop_backend
