#pragma once

#include <string>

namespace shop_backend {

// Who is calling, as derived from the bearer token. Nothing in a request body or
// header can change it.
struct Session {
    std::string userId;
    std::string tenantId;
    std::string accountType;
    std::string tokenId; // names the token for its revocation, without being it
};

} // namespace shop_backend
