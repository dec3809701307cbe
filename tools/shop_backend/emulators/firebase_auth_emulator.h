#pragma once

#include "answer.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace shop_backend {

class AccountStore;
class TokenStore;

// Firebase Authentication the way its emulator serves it, with e-mail and password
// accounts kept in memory (passwords as PasswordHash); its routes serve:
//   POST /identitytoolkit.googleapis.com/v1/accounts:signUp             {"email", "password"}
//   POST /identitytoolkit.googleapis.com/v1/accounts:signInWithPassword {"email", "password"}
//   POST /identitytoolkit.googleapis.com/v1/accounts:lookup             {"idToken"}
//   POST /identitytoolkit.googleapis.com/v1/accounts:sendOobCode        {"requestType", "idToken" or "email"}
//   POST /securetoken.googleapis.com/v1/token                           grant_type=refresh_token
// Errors answer {"error": {"code": 400, "message": "EMAIL_EXISTS", ...}}. Every ID token
// issued is also a bearer token of the /api/ paths for the account's uid, whose shop
// (tenant) is the uid itself unless the backend already has a user with that id (as for
// the demo owner), who keeps the shop they have.
// With the test control on:
//   POST /__test/firebase/verify-email  {"email"}: marks the address verified
//   GET  /__test/firebase/oob           {"oobCodes": [{"email", "requestType", "oobCode"}]}
class FirebaseAuthEmulator {
public:
    FirebaseAuthEmulator(AccountStore& accounts, TokenStore& tokens);

    using Json = nlohmann::ordered_json;

    // The operations, each given the request's body.
    [[nodiscard]] Answer signUp(const Json& body);
    [[nodiscard]] Answer signIn(const Json& body);
    [[nodiscard]] Answer lookup(const Json& body);
    [[nodiscard]] Answer sendOobCode(const Json& body);
    [[nodiscard]] Answer refresh(const Json& body);
    [[nodiscard]] Answer verifyEmail(const Json& body);
    [[nodiscard]] Answer oobCodes() const;

    // {"error": {"code": status, "message": message, "errors": [...]}}
    [[nodiscard]] static Answer error(int status, const std::string& message);
    // An account whose e-mail is already verified, as demo data; nothing happens when the
    // uid or the e-mail is taken.
    void addVerifiedAccount(const std::string& uid, const std::string& email, std::string_view password);
    // Forgets every account, refresh token and recorded e-mail.
    void clear();

private:
    struct Account {
        std::string uid;
        std::string email;
        std::string passwordHash;
        bool emailVerified = false;
        bool disabled = false;
        std::string createdAt;
    };
    [[nodiscard]] static std::optional<Answer> credentialsProblem(const std::string& email,
        const std::string& password);

    [[nodiscard]] Account* findByEmail(const std::string& email);
    [[nodiscard]] Account* findByIdToken(const std::string& idToken);
    // {"idToken", "refreshToken", "expiresIn", "localId", "email"}
    [[nodiscard]] Json issueSession(const Account& account);
    [[nodiscard]] std::string issueIdToken(const Account& account);

    AccountStore& accounts_;
    TokenStore& tokens_;
    mutable std::mutex mutex_;
    std::map<std::string, Account> accountsByUid_;
    std::map<std::string, std::string> uidsByRefreshToken_;
    Json oobCodes_ = Json::array();
};

} // namespace shop_backend
