#include "demo_seed.h"

namespace shop_backend {

// Demo sign-in details (development only; stored hashed like any other password):
//   shop   "Demo Optics", tenant id "demo-owner" (a shop is named after its owner)
//   owner  owner@demo-optics.test  password "demo-owner-pass"  (user id "demo-owner"), who
//          signs in through Firebase Authentication, with the e-mail already verified
//   staff  staff@demo-optics.test  password "demo-staff-pass"  (user id "demo-staff"), who
//          signs in at "/api/users/login" and works for the owner's shop
const std::string_view DemoSeed::tenantId = "demo-owner";
const std::string_view DemoSeed::shopName = "Demo Optics";
const std::string_view DemoSeed::ownerId = "demo-owner";
const std::string_view DemoSeed::staffId = "demo-staff";
const std::string_view DemoSeed::ownerEmail = "owner@demo-optics.test";
const std::string_view DemoSeed::ownerPassword = "demo-owner-pass";
const std::string_view DemoSeed::staffEmail = "staff@demo-optics.test";
const std::string_view DemoSeed::staffPassword = "demo-staff-pass";

DemoSeed::Json DemoSeed::ownerRecord()
{
    return {{"id", ownerId}, {"email", ownerEmail}, {"accountType", "owner"}, {"account_type", "owner"},
        {"shopName", shopName}, {"shop_name", shopName}, {"shopAddress", "12 Harbour Road, Springfield"},
        {"shop_address", "12 Harbour Road, Springfield"}, {"shopContactNumber", "+15550100"},
        {"shop_contact_number", "+15550100"}, {"shop_contact", "+15550100"}, {"currency", "$"},
        {"countryCode", "+1"}, {"isTaxEnabled", 1}, {"is_tax_enabled", 1}, {"taxLabel", "Sales Tax"},
        {"tax_label", "Sales Tax"}, {"taxPercentage", 8.25}, {"tax_percentage", 8.25}, {"taxNumber", "ST-104-2291"},
        {"tax_number", "ST-104-2291"}, {"isTaxInclusive", 0}, {"is_tax_inclusive", 0}, {"taxQrCodeType", "none"},
        {"tax_qr_code_type", "none"}};
}

DemoSeed::Json DemoSeed::staffRecord()
{
    const Json permissions {
        {"dashboard", true}, {"new_order", true}, {"customers", true}, {"repairs", true}, {"sales", true}};
    return {{"id", staffId}, {"email", staffEmail}, {"accountType", "staff"}, {"account_type", "staff"},
        {"parentId", ownerId}, {"shopName", "Demo Staff"}, {"shop_name", "Demo Staff"},
        {"shopContactNumber", "+15550109"},
        {"subscription", {{"permissions", permissions}, {"joiningDate", "2026-01-05"}}}};
}

std::vector<DemoSeed::Document> DemoSeed::documents()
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
    };
}

} // namespace shop_backend
