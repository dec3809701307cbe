// The routes of the Firestore emulator, answered and refused in its shape. They need
// no token of the backend; the "users" documents need their own user's Firebase ID token.

#include "area_registry.h"
#include "areas.h"
#include "demo_seed.h"
#include "firestore_emulator.h"

#include <string>

namespace shop_backend {

namespace {

constexpr std::string_view documents = "/v1/projects/:project/databases/:database/documents";

std::string googleStatusOf(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Unauthorized:
        return "UNAUTHENTICATED";
    case Refusal::Forbidden:
        return "PERMISSION_DENIED";
    case Refusal::NotFound:
        return "NOT_FOUND";
    case Refusal::MethodNotAllowed:
        return "UNIMPLEMENTED";
    case Refusal::BadRequest:
    case Refusal::LengthRequired:
    case Refusal::PayloadTooLarge:
        break;
    }
    return "INVALID_ARGUMENT";
}

Answer refusal(Refusal refusal, std::string_view message)
{
    return FirestoreEmulator::error(statusOf(refusal), googleStatusOf(refusal), std::string(message));
}

// "projects/<p>/databases/(default)/documents/<path>", as the API names documents.
std::string documentName(const RouteCall& call)
{
    return call.path.substr(std::string_view("/v1/").size());
}

// The Firebase user the caller proved with an ID token; a token of the backend proves none.
FirestoreEmulator::Caller firebaseUser(const RouteCall& call)
{
    if (call.session && call.session->firebaseUser)
        return call.session->userId;
    return std::nullopt;
}

void loadDemoProfile(FirestoreEmulator& emulator)
{
    // The owner's profile as sign-up writes it, in the project the application is built for.
    const auto owner = DemoSeed::ownerRecord();
    emulator.putTextDocument(std::string("projects/") + ZZ_FIREBASE_PROJECT_ID
            + "/databases/(default)/documents/users/" + std::string(DemoSeed::ownerId),
        {{"email", std::string(DemoSeed::ownerEmail)}, {"role", "user"}, {"shopName", owner.at("shopName")},
            {"shopAddress", owner.at("shopAddress")}, {"shopContactNumber", owner.at("shopContactNumber")}});
}

} // namespace

void addFirestoreArea(AreaRegistry& registry, const SharedStores& /*stores*/)
{
    auto& emulator = registry.keep<FirestoreEmulator>();
    registry.group({"/v1/projects/", refusal, Access::open()});
    const std::string document = std::string(documents) + "/*path";
    registry.route("GET", document, Access::open(),
        [&emulator](const RouteCall& call) { return emulator.get(documentName(call), firebaseUser(call)); });
    registry.route("PATCH", document, Access::open(),
        [&emulator](const RouteCall& call) { return emulator.patch(documentName(call), call.body, call.query, firebaseUser(call)); });
    registry.route("POST", std::string(documents) + ":commit", Access::open(),
        [&emulator](const RouteCall& call) { return emulator.commit(call.body, firebaseUser(call)); });
    registry.onReset([&emulator] { emulator.clear(); });
    registry.onDemoData([&emulator] { loadDemoProfile(emulator); });
}

} // namespace shop_backend
