/*
 * Gives the demo shop its suppliers and their ledger entries from two fixed tables, through
 * VendorStore. load() creates the vendors first and keeps the ids they get, then adds the entries,
 * which name their vendor by its place in the first table. Dates are counted back from the moment
 * of loading, so the ledger is recent whenever it is loaded. A shop that has vendors already is
 * left as it is.
 */
#include "demo_vendors.h"

#include "demo_seed.h"
#include "utc_timestamp.h"
#include "vendor_store.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

namespace {

struct DemoVendor {
    const char* name;
    const char* contact;
    const char* address;
    std::int64_t opening; // minor units
};

struct DemoEntry {
    std::size_t vendor; // index into the vendors
    const char* type;
    std::int64_t amount; // minor units
    const char* tracking;
    const char* description;
    const char* serial; // "" for an entry of no order
    int daysAgo;
};

// Entries refer to these by position, so inserting or moving a vendor changes whose bills they
// are. With purchases added and payments taken off, the first ends at 15000 + 4500 + 3850 - 10000
// = 13350, the second at 0 and the third at -10000, an advance.
const DemoVendor kDemoVendors[] = {
    {"Clear Vision Lab", "+15550140", "7 Mill Lane, Springfield", 15000},
    {"Optik Lab", "+90 232 555 0199", "Kordon Blv. 44, Izmir", 0},
    {"Harbour Frames Ltd", "+15550120", "3 Dock Road, Shelbyville", 32000},
    {"Precision Optical Supply", "+15550130", "88 Lens Avenue, Capital City", 9550},
    {"Clearview Lens Lab", "+15550110", "", 0},
};

// The lab bills carry the serials and customers of the demo's outsourced orders.
const DemoEntry kEntries[] = {
    {1, "Purchase", 6000, "TRD-1006", "Auto-linked: Outsourced order for customer 'Mehmet Yılmaz'", "1006", 30},
    {2, "Purchase", 48000, "TRK-48213", "24 acetate frames, assorted colours", "", 40},
    {1, "Payment", 6000, "BANK-5531", "Bank transfer", "", 25},
    {0, "Purchase", 4500, "TRD-1003", "Auto-linked: Outsourced order for customer 'Ayesha Khan'", "1003", 20},
    {2, "Payment", 90000, "BANK-5540", "Advance for the spring collection", "", 12},
    {0, "Purchase", 3850, "TRD-1012", "Auto-linked: Outsourced order for customer 'Hannah Becker'", "1012", 8},
    {0, "Payment", 10000, "CHQ-2207", "Cheque for last month's lab bills", "", 5},
    {4, "Purchase", 21000, "TRK-30517", "Blue-cut lens blanks, 20 pairs", "", 3},
};

std::string daysAgo(int days)
{
    using namespace std::chrono;
    // Goes two hours further back than whole days: 3 gives 74 hours.
    return utcTimestamp(system_clock::now() - hours(24 * days + 2));
}

} // namespace

void DemoVendors::load(VendorStore& store)
{
    const std::string tenant(DemoSeed::tenantId);
    if (store.hasVendors(tenant))
        return;
    std::vector<std::int64_t> ids;
    for (const DemoVendor& vendor : kDemoVendors) {
        // Sixty days back puts the vendors before their oldest entry, at 40.
        ids.push_back(store
                          .create({.tenantId = tenant, .name = vendor.name, .contactNumber = vendor.contact,
                              .address = vendor.address, .openingBalance = vendor.opening,
                              .createdAt = daysAgo(60)})
                          .id);
    }
    for (const DemoEntry& entry : kEntries) {
        // An empty serial is passed on as no value, not as empty text.
        const std::string serial = entry.serial;
        (void)store.addEntry({.tenantId = tenant, .vendorId = ids[entry.vendor], .type = entry.type,
            .amount = entry.amount, .trackingId = entry.tracking, .description = entry.description,
            .serial = serial.empty() ? std::nullopt : std::optional(serial), .date = daysAgo(entry.daysAgo)});
    }
}

} // namespace shop_backend
