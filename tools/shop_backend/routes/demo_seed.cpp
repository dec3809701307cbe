#include "demo_seed.h"

#include "account_store.h"
#include "document_store.h"
#include "firebase_auth_emulator.h"
#include "firestore_emulator.h"
#include "firebase_auth_emulator.h"
#include "password_hash.h"
#include "user_routes.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace shop_backend {

// Demo sign-in details (development only; stored hashed like any other password):
//   shop   "Demo Optics", tenant id "demo-owner" (a shop is named after its owner)
//   owner  owner@demo-optics.test  password "demo-owner-pass"  (user id "demo-owner"), who
//          signs in through Firebase Authentication, with the e-mail already verified
//   staff  staff@demo-optics.test  password "demo-staff-pass"  (user id "demo-staff"), who
//          signs in at "/api/users/login" and works for the owner's shop
const std::string_view DemoSeed::tenantId = "demo-owner";
const std::string_view DemoSeed::ownerId = "demo-owner";
const std::string_view DemoSeed::staffId = "demo-staff";
const std::string_view DemoSeed::ownerEmail = "owner@demo-optics.test";
const std::string_view DemoSeed::ownerPassword = "demo-owner-pass";
const std::string_view DemoSeed::staffEmail = "staff@demo-optics.test";
const std::string_view DemoSeed::staffPassword = "demo-staff-pass";

namespace {

using Json = nlohmann::ordered_json;

struct SeedDocument {
    const char* collection;
    Json fields;
};

// The staff member's user record: "parentId" binds a staff sign-in to the owner's shop.
Json demoStaffRecord()
{
    const Json permissions {
        {"dashboard", true}, {"new_order", true}, {"customers", true}, {"repairs", true}, {"sales", true}};
    return {{"id", DemoSeed::staffId}, {"email", DemoSeed::staffEmail}, {"accountType", "staff"},
        {"account_type", "staff"}, {"parentId", DemoSeed::ownerId}, {"shopName", "Demo Staff"},
        {"shop_name", "Demo Staff"}, {"shopContactNumber", "+15550109"},
        {"subscription", {{"permissions", permissions}, {"joiningDate", "2026-01-05"}}}};
}

std::vector<SeedDocument> demoDocuments()
{
    return {
        {"/api/prescriptions",
            {{"customer_name", "Amira Haddad"}, {"phone", "+15550101"},
                {"eye_data",
                    {{"right", {{"sph", "-1.25"}, {"cyl", "-0.50"}, {"axis", "180"}}},
                        {"left", {{"sph", "-1.00"}, {"cyl", "-0.25"}, {"axis", "170"}}}}},
                {"total", 180.0}, {"advance", 50.0}, {"status", "In Progress"}}},
        {"/api/prescriptions",
            {{"customer_name", "Jonas Lindqvist"}, {"phone", "+15550102"},
                {"eye_data",
                    {{"right", {{"sph", "+2.00"}, {"cyl", "0.00"}, {"axis", "0"}}},
                        {"left", {{"sph", "+1.75"}, {"cyl", "0.00"}, {"axis", "0"}}}}},
                {"total", 95.0}, {"advance", 95.0}, {"status", "Delivered"}}},
        {"/api/repairing",
            {{"customer_name", "Tomas Weber"}, {"phone", "+15550103"}, {"item", "Loose frame hinge"},
                {"charges", 15.0}, {"status", "Pending"}}},
        {"/api/inventory/frames",
            {{"brand", "Lumen"}, {"model_number", "LM-210"}, {"color", "Black"}, {"purchase_price", 40.0},
                {"selling_price", 110.0}, {"stock_quantity", 8}, {"min_stock_level", 2}}},
        {"/api/inventory/frames",
            {{"brand", "Corta"}, {"model_number", "CT-05"}, {"color", "Tortoise"}, {"purchase_price", 25.0},
                {"selling_price", 70.0}, {"stock_quantity", 1}, {"min_stock_level", 2}}},
        {"/api/vendors", {{"name", "Clearview Lens Lab"}, {"phone", "+15550110"}, {"city", "Springfield"}}},
        {UserRoutes::collection.data(), UserRoutes::demoOwnerRecord()},
        {UserRoutes::collection.data(), demoStaffRecord()},
    };
}

} // namespace

DemoSeed::DemoSeed(AccountStore& accounts, DocumentStore& documents, FirebaseAuthEmulator& firebaseAuth,
    FirestoreEmulator& firestore)
    : accounts_(accounts)
    , documents_(documents)
    , firebaseAuth_(firebaseAuth)
    , firestore_(firestore)
{
}

void DemoSeed::apply() const
{
    if (accounts_.addTenantIfMissing(std::string(tenantId), "Demo Optics"))
        addUsers();
    if (!documents_.hasDocuments(std::string(tenantId)))
        addDocuments();
    firebaseAuth_.addVerifiedAccount(std::string(ownerId), std::string(ownerEmail), ownerPassword);
    // The owner's profile as sign-up writes it, in the project the application is built for.
    const Json owner = UserRoutes::demoOwnerRecord();
    firestore_.putTextDocument(std::string("projects/") + ZZ_FIREBASE_PROJECT_ID + "/databases/(default)/documents/users/"
            + std::string(ownerId),
        {{"email", std::string(ownerEmail)}, {"role", "user"}, {"shopName", owner.at("shopName")},
            {"shopAddress", owner.at("shopAddress")}, {"shopContactNumber", owner.at("shopContactNumber")}});
}

void DemoSeed::addUsers() const
{
    const std::string tenant(tenantId);
    accounts_.addUserIfMissing({std::string(ownerId), tenant, std::string(ownerEmail), "Demo Owner", "owner",
        PasswordHash::make(ownerPassword)});
    accounts_.addUserIfMissing({std::string(staffId), tenant, std::string(staffEmail), "Demo Staff", "staff",
        PasswordHash::make(staffPassword)});
}

void DemoSeed::addDocuments() const
{
    for (const auto& document : demoDocuments())
        documents_.create({std::string(tenantId), document.collection}, document.fields);
}

} // namespace shop_backend
