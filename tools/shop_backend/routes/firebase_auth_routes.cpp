// The routes of the Firebase Authentication emulator, under the hosts of the real
// service, answered and refused in its shape. They need no token of the backend.

#include "area_registry.h"
#include "areas.h"
#include "demo_seed.h"
#include "firebase_auth_emulator.h"
#include "shared_stores.h"

#include <string>

namespace shop_backend {

namespace {

using Json = FirebaseAuthEmulator::Json;
using Operation = Answer (FirebaseAuthEmulator::*)(const Json& body);

constexpr std::string_view accountsPath = "/identitytoolkit.googleapis.com/v1/accounts:";

// The client sends JSON; the Secure Token API is also called with a form body, which
// the HTTP server has already read into the parameters.
Json bodyOf(const RouteCall& call)
{
    Json body = Json::parse(call.body, nullptr, false);
    if (body.is_object())
        return body;
    body = Json::object();
    for (const auto& [name, value] : call.query)
        body[name] = value;
    return body;
}

Answer refusal(Refusal refusal, std::string_view /*message*/)
{
    return FirebaseAuthEmulator::error(statusOf(refusal), std::string(codeOf(refusal)));
}

} // namespace

void addFirebaseAuthArea(AreaRegistry& registry, const SharedStores& stores)
{
    auto& emulator = registry.keep<FirebaseAuthEmulator>(stores.accounts, stores.tokens);
    registry.group({"/identitytoolkit.googleapis.com/", refusal, Access::open()});
    registry.group({"/securetoken.googleapis.com/", refusal, Access::open()});
    const auto add = [&](const std::string& path, Operation operation) {
        registry.route("POST", path, Access::open(),
            [&emulator, operation](const RouteCall& call) { return (emulator.*operation)(bodyOf(call)); });
    };
    const std::string accounts(accountsPath);
    add(accounts + "signUp", &FirebaseAuthEmulator::signUp);
    add(accounts + "signInWithPassword", &FirebaseAuthEmulator::signIn);
    add(accounts + "lookup", &FirebaseAuthEmulator::lookup);
    add(accounts + "sendOobCode", &FirebaseAuthEmulator::sendOobCode);
    add("/securetoken.googleapis.com/v1/token", &FirebaseAuthEmulator::refresh);
    registry.testRoute("POST", "/__test/firebase/verify-email",
        [&emulator](const RouteCall& call) { return emulator.verifyEmail(Json::parse(call.body, nullptr, false)); });
    registry.testRoute("GET", "/__test/firebase/oob", [&emulator](const RouteCall&) { return emulator.oobCodes(); });
    registry.onReset([&emulator] { emulator.clear(); });
    registry.onDemoData([&emulator] {
        emulator.addVerifiedAccount(std::string(DemoSeed::ownerId), std::string(DemoSeed::ownerEmail),
            DemoSeed::ownerPassword);
    });
}

} // namespace shop_backend
