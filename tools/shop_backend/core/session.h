#pragma once

#include <string>

namespace shop_backend {

// Who is calling, as derived from the bearer token. Nothing in a request body or
// header can change it.
struct Session {
    std::string userId;
    std::string tenantId;
    std::string accountType;
    std::string tokenId; // names a token of the backend for its revocation, without being it
    bool firebaseUser = false; // the caller proved userId with a Firebase ID token
};

} // namespace shop_backend
