#pragma once

#include "answer.h"

#include <string>

namespace shop_backend {

class AccountStore;
class DemoSeed;
class DocumentStore;
class FirebaseAuthEmulator;
class FirestoreEmulator;
class IdempotencyStore;
class InjectionRules;
class RequestLog;
class TerminalStore;
class TokenStore;
class WhatsappGateway;

// The /__test/ routes that tests use to steer the server; served only when the server
// was started with --test-control, and without a token.
//   POST /__test/reset     forget injections, recorded requests, idempotency records,
//                          documents, terminals, the WhatsApp gateway and the Firebase
//                          emulators; load the demo data again when it was
//                          loaded at start
//   POST /__test/inject    add an InjectionRules rule
//   GET  /__test/requests  the requests received so far
//   POST /__test/tokens    {"user_id", "tenant_id", "account_type", "name"} -> {"token"},
//                          adding the shop and the user when missing
class TestControl {
public:
    struct Parts {
        RequestLog& requests;
        InjectionRules& injections;
        IdempotencyStore& idempotency;
        DocumentStore& documents;
        TerminalStore& terminals;
        AccountStore& accounts;
        TokenStore& tokens;
        WhatsappGateway& whatsapp;
        FirebaseAuthEmulator& firebaseAuth;
        FirestoreEmulator& firestore;
        const DemoSeed* seed; // null when no demo data was loaded
    };

    explicit TestControl(const Parts& parts);

    [[nodiscard]] Answer handle(const std::string& method, const std::string& path, const std::string& body);

private:
    [[nodiscard]] Answer reset();
    [[nodiscard]] Answer inject(const std::string& body);
    [[nodiscard]] Answer receivedRequests() const;
    [[nodiscard]] Answer issueToken(const std::string& body);

    Parts parts_;
};

} // namespace shop_backend
