/*
 * Fills the stores with a demo shop: one tenant, an owner and a staff user, and a few sample
 * documents. apply() tests the tenant and the documents separately, so repeated calls do not
 * double them. The tenant id ties the parts together, as users and documents are both stored under
 * it. The samples are built afresh from the table below each time they are added.
 */
#include "demo_seed.h"

#include "account_store.h"
#include "document_store.h"
#include "password_hash.h"
#include "user_routes.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace shop_backend {

// Demo sign-in details (development only; stored hashed like any other password):
//   shop   "Demo Optics", tenant id "demo-shop"
//   owner  owner@demo-optics.test  password "demo-owner-pass"  (user id "demo-owner")
//   staff  staff@demo-optics.test  password "demo-staff-pass"  (user id "demo-staff")
const std::string_view DemoSeed::tenantId = "demo-shop";
const std::string_view DemoSeed::ownerEmail = "owner@demo-optics.test";
const std::string_view DemoSeed::ownerPassword = "demo-owner-pass";
const std::string_view DemoSeed::staffEmail = "staff@demo-optics.test";
const std::string_view DemoSeed::staffPassword = "demo-staff-pass";

namespace {

using Json = nlohmann::ordered_json;

struct SeedDocument {
    // Not owned: the text behind the pointer must end in a null character and outlive the list.
    const char* collection;
    Json fields;
};

std::vector<SeedDocument> demoDocuments()
{
    // The lens powers are text, so "+2.00" keeps its plus sign and both decimals, which a JSON
    // number would drop. The second frame has 1 in stock against a minimum of 2, so the samples
    // include an item below its minimum level.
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
    };
}

} // namespace

// Keeps references only, so both stores must outlive this object.
DemoSeed::DemoSeed(AccountStore& accounts, DocumentStore& documents)
    : accounts_(accounts)
    , documents_(documents)
{
}

void DemoSeed::apply() const
{
    // The users come only with a newly added tenant; a user missing from an existing shop is not
    // put back here.
    if (accounts_.addTenantIfMissing(std::string(tenantId), "Demo Optics"))
        addUsers();
    if (!documents_.hasDocuments(std::string(tenantId)))
        addDocuments();
}

void DemoSeed::addUsers() const
{
    const std::string tenant(tenantId);
    // Values go by position: user id, tenant, e-mail, name, role, password hash. The first five
    // are all text, so two of them swapped would still compile.
    accounts_.addUserIfMissing({"demo-owner", tenant, std::string(ownerEmail), "Demo Owner", "owner",
        PasswordHash::make(ownerPassword)});
    accounts_.addUserIfMissing({"demo-staff", tenant, std::string(staffEmail), "Demo Staff", "staff",
        PasswordHash::make(staffPassword)});
}

void DemoSeed::addDocuments() const
{
    for (const auto& document : demoDocuments())
        documents_.create({std::string(tenantId), document.collection}, document.fields);
}

} // namespace shop_backend
