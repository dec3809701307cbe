/*
 * Builds two fixed till shifts from small tables and stores them with their sales, a void and an
 * edit. The tables hold minor units, and so do the calls to the shift store; amounts become
 * currency units only in the JSON records and the printed report. Documents are stored before the
 * shifts are closed, because the close works out its expected cash from stored sales and
 * movements. The counter, the documents and each shift are checked for separately, so a later run
 * fills in what is absent.
 */
#include "demo_audit.h"

#include "demo_seed.h"
#include "document_store.h"
#include "minor_units.h"
#include "sales_collections.h"
#include "shift_cash.h"
#include "shift_store.h"
#include "terminal_store.h"

#include <vector>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* counter = "demo-counter";
// Used for the opening of the shift and for its printed report, which therefore agree.
constexpr std::int64_t openingFloat = 10000;

// A sale of a frame and its lenses, minor units.
struct DemoSale {
    // Becomes both the "serial" and the "client_txn_id" of the stored sale.
    const char* txn;
    const char* customer;
    std::int64_t gross;
    std::int64_t discount;
    bool byCard = false;

    [[nodiscard]] std::int64_t amount() const { return gross - discount; }
};

// The kind is also the member name under which the report shows the amount, so it has to be one of
// the five names in snapshotOf.
struct DemoMovement {
    const char* id;
    const char* kind;
    std::int64_t amount;
};

// A closed shift of the demo counter as the till rang it up.
struct DemoShift {
    // The key by which load recognises a shift that is already stored.
    const char* uuid;
    // Days from today, as DemoSeed::localDay takes them: -1 is yesterday.
    int day;
    std::vector<DemoSale> sales;
    // Sold and voided while the shift was open: in the void history, not in the drawer.
    std::vector<DemoSale> voided;
    std::vector<DemoMovement> movements;
    // What the count came short by, and why.
    std::int64_t shortBy;
    // Null when the count matched; the report then has a null reason and an empty note.
    const char* reason;
    bool blind;
};

double units(std::int64_t minor)
{
    return MinorUnits::toCurrencyUnits(minor);
}

Json saleOf(const DemoSale& sale, const DemoShift& shift)
{
    const double gross = units(sale.gross);
    // The lens line is fixed at 40 and the frame takes the rest, so the two lines add up to the
    // gross amount, before any discount. A gross of 40 currency units or less would leave the
    // frame without a price.
    const Json items = Json::array({{{"product", "Ray-Ban RB2140"}, {"inventory_type", "frame"}, {"amount", gross - 40},
                                        {"quantity", 1}},
        {{"product", "Single vision 1.56"}, {"inventory_type", "lens"}, {"amount", 40}, {"quantity", 1}}});
    const std::string date = DemoSeed::localDay(shift.day);
    // "subtotal" and "amount" are after the discount, "gross_amount" is before it: S-9001 has
    // 15000 less 3000, so 12000 minor units. The item lines are stored as JSON text, not as a
    // nested array.
    return {{"user_id", DemoSeed::tenantId}, {"name", sale.customer}, {"serial", sale.txn}, {"type", "product"},
        {"subtotal", units(sale.amount())}, {"discount", units(sale.discount)}, {"gross_amount", gross},
        {"amount", units(sale.amount())}, {"payment_method", sale.byCard ? "Card" : "Cash"},
        {"date", date + "T11:20:00.000"}, {"products_json", items.dump()}, {"client_txn_id", sale.txn},
        {"txn_kind", "sale"}, {"business_date", date}, {"actor_id", DemoSeed::staffId},
        {"actor_name", "Demo Staff"}, {"actor_role", "staff"}, {"terminal_id", counter},
        {"shift_uuid", shift.uuid}, {"limit_pct", 15}};
}

// Works on its own copy of the entry and sets only the outer actor members; a sale nested in the
// entry keeps the staff member as its actor.
Json byOwner(Json entry)
{
    entry["actor_id"] = DemoSeed::ownerId;
    entry["actor_name"] = "Demo Owner";
    entry["actor_role"] = "owner";
    return entry;
}

// The older shift comes first, since load closes them in this order and takes a Z number for each.
// storeDocuments edits the first sale of the first shift, so neither that list nor this one may be
// empty.
std::vector<DemoShift> demoShifts()
{
    return {
        {"demo-shift-1", -1, {{"S-9003", "Chen Wei", 10000, 0}, {"S-9004", "Lena Park", 25000, 0, true}}, {},
            {{"demo-petty-1", "petty_expense", 1250}, {"demo-pay-in-1", "pay_in", 5000}}, 0, nullptr, false},
        {"demo-shift-2", 0, {{"S-9001", "Omar Farouk", 15000, 3000}, {"S-9005", "Hina Aslam", 21000, 0}},
            {{"S-9002", "Lena Park", 18000, 0}}, {{"demo-drop-1", "safe_drop", 20000}}, 1500, "counting_error",
            true},
    };
}

// The report the till printed at the close, from the shift's own figures.
Json snapshotOf(const DemoShift& shift, std::int64_t number, std::int64_t zSeq, std::int64_t expected,
    std::int64_t counted)
{
    // Voided sales count in the bills, gross, discount and net, but not in the tenders. The second
    // shift has gross 15000 + 21000 + 18000 = 54000, discount 3000 and net 51000 minor units; its
    // cash is 12000 + 21000 = 33000, and the voided 18000 is the difference.
    std::int64_t gross = 0;
    std::int64_t discount = 0;
    std::int64_t cash = 0;
    std::int64_t card = 0;
    for (const DemoSale& sale : shift.sales) {
        gross += sale.gross;
        discount += sale.discount;
        (sale.byCard ? card : cash) += sale.amount();
    }
    std::int64_t voided = 0;
    for (const DemoSale& sale : shift.voided) {
        gross += sale.gross;
        discount += sale.discount;
        voided += sale.amount();
    }
    // The kinds start at 0 so that the report also shows those a shift did not use. The loop below
    // assigns and does not add, which relies on a shift having at most one movement of a kind.
    Json movements {{"pay_in", 0}, {"pay_out", 0}, {"petty_expense", 0}, {"safe_drop", 0}, {"owner_draw", 0}};
    for (const DemoMovement& movement : shift.movements)
        movements[movement.kind] = units(movement.amount);
    const std::string date = DemoSeed::localDay(shift.day);
    const auto bills = static_cast<std::int64_t>(shift.sales.size() + shift.voided.size());
    return {{"header",
                {{"shop", DemoSeed::shopName}, {"counter", "Front counter"}, {"shift_number", number},
                    {"staff", "Demo Staff"}, {"opened_at", date + "T09:00:00"}, {"closed_at", date + "T18:00:00"},
                    {"closed_by", "Demo Staff"}, {"z_seq", zSeq}}},
        {"opening_float", units(openingFloat)},
        {"sales", {{"bills", bills}, {"gross", units(gross)}, {"discount", units(discount)},
                      {"net", units(gross - discount)}}},
        {"advances", 0}, {"balances", 0}, {"returns", 0},
        {"voids", {{"count", shift.voided.size()}, {"amount", units(voided)}}},
        {"tenders", {{"cash", units(cash)}, {"card", units(card)}, {"bank", 0}, {"wallet", 0}, {"other", 0}}},
        {"cash_movements", std::move(movements)}, {"expected_cash", units(expected)},
        {"by_actor",
            Json::array({{{"actor_id", DemoSeed::staffId}, {"actor_name", "Demo Staff"}, {"bills", bills},
                {"net", units(gross - discount)}, {"discount", units(discount)}}})},
        {"cash",
            {{"expected", units(expected)}, {"counted", units(counted)}, {"variance", units(counted - expected)},
                {"reason", shift.reason == nullptr ? Json() : Json(shift.reason)},
                {"note", shift.reason == nullptr ? "" : "Till roll checked"}}}};
}

// Opens the shift, takes its movements and closes it against the cash its records add up
// to, as a till's shift is closed. Its sales are stored already.
void closeShift(ShiftStore& shifts, const TillSales& sales, const DemoShift& shift)
{
    const std::string tenant(DemoSeed::tenantId);
    const std::string date = DemoSeed::localDay(shift.day);
    const auto opened = shifts.open({tenant, counter, shift.uuid, std::string(DemoSeed::staffId), "Demo Staff",
        openingFloat, date + "T09:00:00+00:00", date});
    for (const DemoMovement& movement : shift.movements) {
        shifts.addMovement({tenant, movement.id, shift.uuid, movement.kind, movement.amount, "other", "",
            std::string(DemoSeed::staffId), "", date + "T14:00:00"});
    }
    // Has to follow the movements above, or they would be absent from the expected cash.
    const ShiftCash cash = ShiftCash::of(shifts, sales, opened.shift);
    // The report's variance is counted less expected, so a shortBy of 1500 is printed as -1500
    // minor units.
    const std::int64_t counted = cash.expected() - shift.shortBy;
    // Taken before the close because the number is printed inside the report as well as handed to
    // the store.
    const std::int64_t zSeq = shifts.nextZSeq(tenant);
    shifts.close(tenant, shift.uuid,
        {std::string(DemoSeed::staffId), "Demo Staff", date + "T18:00:00+00:00", counted, cash.expected(),
            snapshotOf(shift, opened.shift.number, zSeq, cash.expected(), counted).dump(), shift.blind,
            cash.figures()},
        zSeq);
}

// The shifts' sales, the voids and the edit after a close, once.
void storeDocuments(DocumentStore& documents, const std::vector<DemoShift>& shifts)
{
    const std::string tenant(DemoSeed::tenantId);
    const DocumentStore::Scope voids {tenant, std::string(sales_collections::deletedSales)};
    // One look at the void history stands for the whole batch: once it holds a document, no sale,
    // void or edit is written again.
    if (documents.hasDocuments(voids))
        return;
    const DocumentStore::Scope sales {tenant, std::string(sales_collections::sales)};
    for (const DemoShift& shift : shifts) {
        for (const DemoSale& sale : shift.sales) {
            Json made = saleOf(sale, shift);
            // Above the staff member's limit, left for the owner's decision.
            if (sale.discount > 0)
                made["discount_approval"] = "pending";
            documents.create(sales, made);
        }
        // A voided sale is stored only inside its void entry, not among the sales.
        for (const DemoSale& sale : shift.voided) {
            documents.create(voids,
                byOwner({{"sale_id", "demo-void"}, {"reason_code", "wrong_price"},
                    {"reason_note", "Rang up the wrong frame"}, {"sale", saleOf(sale, shift)}}));
        }
    }
    // A name put right once the first shift had closed: its figures stay as they were.
    const Json edited = saleOf(shifts.front().sales.front(), shifts.front());
    // The sale is built afresh from the table, so "new_total" equals the amount already stored,
    // 10000 minor units for S-9003.
    documents.create({tenant, std::string(sales_collections::saleEdits)},
        byOwner({{"sale_id", "demo-edit"}, {"event_type", "POST_CLOSE_EDIT"}, {"new_total", edited["amount"]},
            {"sale", edited}}));
}

} // namespace

void DemoAudit::load(DocumentStore& documents, ShiftStore& shifts, TerminalStore& terminals, const TillSales& sales)
{
    const std::string tenant(DemoSeed::tenantId);
    // The label is set only along with the registration, so a counter renamed later keeps its
    // name.
    if (!terminals.find(tenant, counter)) {
        static_cast<void>(terminals.registerDevice(tenant, counter, ""));
        terminals.setLabel(tenant, counter, "Front counter");
    }
    const std::vector<DemoShift> demo = demoShifts();
    storeDocuments(documents, demo);
    for (const DemoShift& shift : demo) {
        // Checked shift by shift, so a run that finds only the first one stored still closes the
        // second.
        if (!shifts.find(tenant, shift.uuid))
            closeShift(shifts, sales, shift);
    }
}

} // namespace shop_backend
