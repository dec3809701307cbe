#pragma once

#include "answer.h"
#include "api_request.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace shop_backend {

class DocumentStore;

// The accounts' user records: POST "/api/users" creates one under the "id" the caller
// gives, GET "/api/users/<id>" answers the record itself, PUT merges the body's members
// into it. A record belongs to the shop of the caller that created it; to any other shop
// it does not exist. Other paths under "/api/users" are left to other routes.
class UserRoutes {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view collection = "/api/users";

    explicit UserRoutes(DocumentStore& store);

    // No answer when the request is not one of the three above.
    [[nodiscard]] std::optional<Answer> handle(const ApiRequest& request) const;

    // The demo owner's record, with the shop's identity, currency and tax settings.
    [[nodiscard]] static Json demoOwnerRecord();

private:
    [[nodiscard]] Answer create(const ApiRequest& request) const;
    [[nodiscard]] Answer read(const ApiRequest& request, const std::string& id) const;
    [[nodiscard]] Answer update(const ApiRequest& request, const std::string& id) const;
    // The stored document of the record, with the store's own "_id".
    [[nodiscard]] std::optional<Json> find(const std::string& tenantId, const std::string& id) const;

    DocumentStore& store_;
};

} // namespace shop_backend
