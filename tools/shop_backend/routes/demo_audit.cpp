#include "demo_audit.h"

#include "demo_seed.h"
#include "document_store.h"
#include "sales_collections.h"
#include "shift_store.h"
#include "terminal_store.h"

#include <chrono>
#include <cstdio>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* counter = "demo-counter";

std::string dayText(int daysFromToday)
{
    const std::chrono::year_month_day day(
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()) + std::chrono::days(daysFromToday));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
        static_cast<unsigned>(day.day()));
    return text;
}

Json saleOf(const char* txn, const char* customer, double gross, double discount, const char* shiftUuid)
{
    const Json items = Json::array({{{"product", "Ray-Ban RB2140"}, {"inventory_type", "frame"}, {"amount", gross - 40},
                                        {"quantity", 1}},
        {{"product", "Single vision 1.56"}, {"inventory_type", "lens"}, {"amount", 40}, {"quantity", 1}}});
    return {{"user_id", DemoSeed::tenantId}, {"name", customer}, {"serial", txn}, {"type", "product"},
        {"subtotal", gross - discount}, {"discount", discount}, {"gross_amount", gross},
        {"amount", gross - discount}, {"payment_method", "Cash"}, {"date", dayText(0) + "T11:20:00.000"},
        {"products_json", items.dump()}, {"client_txn_id", txn}, {"txn_kind", "sale"},
        {"actor_id", DemoSeed::staffId}, {"actor_name", "Demo Staff"}, {"actor_role", "staff"},
        {"terminal_id", counter}, {"shift_uuid", shiftUuid}, {"limit_pct", 15}};
}

Json byOwner(Json entry)
{
    entry["actor_id"] = DemoSeed::ownerId;
    entry["actor_name"] = "Demo Owner";
    entry["actor_role"] = "owner";
    return entry;
}

void closeShift(ShiftStore& shifts, const char* uuid, int day, std::int64_t expected, std::int64_t counted,
    const char* reason, bool blind)
{
    const std::string tenant(DemoSeed::tenantId);
    if (shifts.find(tenant, uuid))
        return;
    const std::string date = dayText(day);
    const auto opened = shifts.open({tenant, counter, uuid, std::string(DemoSeed::staffId), "Demo Staff", 10000,
        date + "T09:00:00+00:00", date});
    const std::int64_t zSeq = shifts.nextZSeq(tenant);
    const Json snapshot {{"header",
                             {{"shop", DemoSeed::shopName}, {"counter", "Front counter"},
                                 {"shift_number", opened.shift.number}, {"staff", "Demo Staff"},
                                 {"opened_at", date + "T09:00:00"}, {"closed_at", date + "T18:00:00"},
                                 {"closed_by", "Demo Staff"}, {"z_seq", zSeq}}},
        {"opening_float", 100}, {"bills", 2}, {"gross", 300}, {"discount", 30}, {"net", 270},
        {"cash",
            {{"expected", expected / 100.0}, {"counted", counted / 100.0}, {"variance", (counted - expected) / 100.0},
                {"reason", reason == nullptr ? Json() : Json(reason)},
                {"note", reason == nullptr ? "" : "Till roll checked"}}}};
    shifts.close(tenant, uuid,
        {std::string(DemoSeed::staffId), "Demo Staff", date + "T18:00:00+00:00", counted, expected, snapshot.dump(),
            blind},
        zSeq);
}

} // namespace

void DemoAudit::load(DocumentStore& documents, ShiftStore& shifts, TerminalStore& terminals)
{
    const std::string tenant(DemoSeed::tenantId);
    if (!terminals.find(tenant, counter)) {
        static_cast<void>(terminals.registerDevice(tenant, counter, ""));
        terminals.setLabel(tenant, counter, "Front counter");
    }
    closeShift(shifts, "demo-shift-1", -1, 37000, 37000, nullptr, false);
    closeShift(shifts, "demo-shift-2", 0, 52000, 50500, "counting_error", true);
    const DocumentStore::Scope voids {tenant, std::string(sales_collections::deletedSales)};
    if (documents.hasDocuments(voids))
        return;
    Json flagged = saleOf("S-9001", "Omar Farouk", 150, 30, "demo-shift-2");
    flagged["discount_approval"] = "pending";
    documents.create({tenant, std::string(sales_collections::sales)}, flagged);
    documents.create(voids,
        byOwner({{"sale_id", "demo-void"}, {"reason_code", "wrong_price"}, {"reason_note", "Rang up the wrong frame"},
            {"sale", saleOf("S-9002", "Lena Park", 180, 0, "demo-shift-2")}}));
    documents.create({tenant, std::string(sales_collections::saleEdits)},
        byOwner({{"sale_id", "demo-edit"}, {"event_type", "POST_CLOSE_EDIT"}, {"new_total", 95},
            {"sale", saleOf("S-9003", "Chen Wei", 100, 0, "demo-shift-1")}}));
}

} // namespace shop_backend
