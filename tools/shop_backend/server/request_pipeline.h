#pragma once

#include "answer.h"
#include "api_request.h"

#include <optional>
#include <string>

namespace httplib {
struct Request;
}

namespace shop_backend {

class DocumentRoutes;
class FirebaseAuthEmulator;
class FirestoreEmulator;
class IdempotencyStore;
class InjectionRules;
class InterruptibleDelay;
class LoginRoute;
class RequestLog;
class TerminalRoutes;
class TestControl;
class TokenStore;
class UserRoutes;
class WhatsappRoutes;

// The steps every request goes through, in order:
//   1. /__test/ paths go to the test control, or are unknown when it is off;
//   2. any other request is recorded for tests to read back, when the test control is on;
//   3. the Firebase Authentication and Firestore emulator paths answer without a
//      token of the backend, as the emulators do;
//   4. the staff login answers without a token too (it is how staff get one), and
//      without an Idempotency-Key (there is nothing to replay), after any injected fault
//      for its path;
//   5. other /api/ paths need a known bearer token, which gives the actor and the shop;
//   6. a write with an Idempotency-Key is claimed for that shop, or answered from the
//      claim (in progress, or the first answer again);
//   7. an injected fault for the path applies (delay, then status or drop);
//   8. the routes answer.
// Injected faults therefore happen while the key is claimed, like a slow or failing
// server would, and, but for the login, only to callers with a valid token.
class RequestPipeline {
public:
    struct Parts {
        RequestLog& requests;
        TokenStore& tokens;
        IdempotencyStore& idempotency;
        InjectionRules& injections;
        InterruptibleDelay& delay;
        const LoginRoute& login;
        TerminalRoutes& terminals;
        UserRoutes& users;
        WhatsappRoutes& whatsapp;
        DocumentRoutes& documents;
        FirebaseAuthEmulator& firebaseAuth;
        FirestoreEmulator& firestore;
        TestControl* testControl; // null when the test control is off
    };

    explicit RequestPipeline(const Parts& parts);

    // Never throws: a failure inside becomes a 500 answer.
    [[nodiscard]] Answer handle(const httplib::Request& request);

private:
    [[nodiscard]] Answer handleLogin(const httplib::Request& request);
    [[nodiscard]] Answer handleApi(const httplib::Request& request);
    // After the delay of an injected fault for the request, the answer it asks for, if any.
    [[nodiscard]] std::optional<Answer> injectedFault(const std::string& method, const std::string& path);
    [[nodiscard]] Answer serve(const ApiRequest& request);

    Parts parts_;
};

} // namespace shop_backend
