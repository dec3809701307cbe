#pragma once

#include "firebase_id_token.h"
#include "password_hash.h"

#include <chrono>
#include <string>
#include <vector>

namespace shop_backend {

// The command line of shop_backend.
struct BackendOptions {
    std::string host = "127.0.0.1";
    int port = 8080; // 0 picks a free port
    std::string databasePath = ":memory:";
    bool testControl = false;
    bool seedDemo = false;
    std::chrono::seconds keepAliveTimeout {5};
    std::chrono::seconds tokenLifetime {std::chrono::hours(12)};
    // PBKDF2 rounds of the passwords and PINs stored from now on (PasswordHash).
    int passwordHashRounds = PasswordHash::defaultRounds;
    // Owners prove who they are with ID tokens of this Firebase project.
    std::string firebaseProject = ZZ_FIREBASE_PROJECT_ID;
    // "--firebase-tokens emulator" takes the unsigned tokens of the Authentication emulator;
    // without it every Firebase token is refused (see FirebaseIdToken).
    FirebaseIdToken::Signatures firebaseSignatures = FirebaseIdToken::Signatures::Google;

    // Throws std::invalid_argument with a message for the user.
    [[nodiscard]] static BackendOptions parse(const std::vector<std::string>& arguments);
    [[nodiscard]] static const char* usage();
};

} // namespace shop_backend
