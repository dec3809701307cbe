// Every write route checks what it stores against the one schema of its kind of record,
// for a new record (POST) and each change (PUT, PATCH) alike: a value of the wrong kind,
// out of bounds or naming another shop is refused and nothing is written. The bodies the
// client's forms and the demo data send are kept.

#include "demo_register.h"
#include "demo_seed.h"
#include "demo_stock.h"
#include "json_qtest.h"
#include "shop_calls.h"

#include <QDate>
#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kContactLenses = QStringLiteral("/api/inventory/contact-lenses");
const QString kProducts = QStringLiteral("/api/inventory/products");
const QString kRepairs = QStringLiteral("/api/repairing");
const QString kVendors = QStringLiteral("/api/vendors");
// Entries are posted here but listed under their supplier, so listOf() has to build another path
// for reading them.
const QString kLedger = QStringLiteral("/api/vendors/ledger");

// Stands for the id of the shop's supplier, which the server gives at each reset.
const std::string kTheVendor = "<the shop's supplier>";
// A member left out of a new record.
const Json kAbsent = Json(Json::value_t::discarded);

// Gives the local date as yyyy-MM-dd. The sales of the totals test use it so that they fall in the
// month being summed.
std::string today()
{
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

// One kind of record as its routes write it: a whole record the client could send, and
// the methods that change one.
struct Kind {
    // New records are posted to this path; a change goes to the same path with the record's id
    // after it.
    QString path;
    // Must be accepted as it stands, since checkRefusal() stores it before it sends the bad body.
    // A bad value put into it is then the one thing wrong.
    Json valid;
    // Empty for a kind that is never changed, which leaves it with rows for POST only.
    QList<QByteArray> changes;
};

// Built on the first call and kept for the whole run, as are the other kinds below, so pointers to
// it stay valid. The powers are text while the axis and diameter are numbers, and a value not
// filled in is null.
const Kind& lens()
{
    // As LensModel::toJson writes a line.
    static const Kind kind {kLenses,
        {{"id", "1700000000001"}, {"user_id", "shop-a"}, {"barcode", "5301234"}, {"sph", "-1.25"}, {"cyl", "-0.50"},
            {"axis", 90.0}, {"add_power", nullptr}, {"type", "Single Vision"}, {"coatings", Json::array({"Anti-Glare"})},
            {"quantity", 4}, {"sold", 0}, {"supplier", "Clearview"}, {"brand", "ClearSight"}, {"diameter", 65.0},
            {"price", 20.5}, {"purchase_price", nullptr}, {"supplier_contact", ""}, {"va", ""},
            {"created_at", "2026-12-01T09:00:00.000"}, {"updated_at", "2026-12-01T09:00:00.000"}},
        {"PUT", "PATCH"}};
    return kind;
}

// The brand and the selling price matter most here: a frame without a brand or with a price of 0
// is refused, while the empty supplier and description must pass.
const Kind& frame()
{
    // As FrameModel::toJson writes a frame.
    static const Kind kind {kFrames,
        {{"id", "1700000000002"}, {"user_id", "shop-a"}, {"brand", "Lumen"}, {"model_number", "LM-1"},
            {"barcode", "4100001"}, {"color", "Black"}, {"size", "52-18-145"}, {"frame_type", "Full Rim"},
            {"shape", "Round"}, {"gender", "Unisex"}, {"purchase_price", 40.0}, {"selling_price", 110.0},
            {"stock_quantity", 5}, {"min_stock_level", 2}, {"supplier_name", ""}, {"supplier_contact", ""},
            {"description", ""}, {"total_sold", 0}, {"total_revenue", 0.0}, {"created_at", "2026-12-01T09:00:00.000"},
            {"updated_at", "2026-12-01T09:00:00.000"}},
        {"PUT", "PATCH"}};
    return kind;
}

// Unlike a spectacle lens, it carries base curve and diameter as text. It is changed by PUT alone,
// so each bad value gives two rows, not three.
const Kind& contactLens()
{
    // As ContactLensItemCL::toJson writes one.
    static const Kind kind {kContactLenses,
        {{"id", "cl-1"}, {"user_id", "shop-a"}, {"brand", "AquaView"}, {"barcode", "6300001"}, {"lens_type", "Daily"},
            {"lens_design", nullptr}, {"material", "Hydrogel"}, {"sph", "-2.25"}, {"cyl", nullptr}, {"axis", nullptr},
            {"base_curve", "8.6"}, {"diameter", "14.2"}, {"add_power", nullptr}, {"quantity", 12}, {"price", 25.0},
            {"purchase_price", 12.0}, {"supplier", ""}, {"supplier_contact", ""}, {"storage_location", nullptr},
            {"visual_acuity", nullptr}, {"expiry_date", "2027-06-30"}, {"brand_segment", nullptr}, {"color", nullptr},
            {"water_content", 58.0}, {"oxygen_permeability", nullptr}, {"eye_side", nullptr},
            {"coatings", Json::array({"UV"})}, {"internal_notes", nullptr}, {"lenses_per_box", 30},
            {"boxes_per_pack", 1}},
        {"PUT"}};
    return kind;
}

// The lower-case copies of name, brand and supplier travel with the record and must be accepted
// beside the originals, as must the null dates.
const Kind& product()
{
    // As ProductItem::toJson writes one.
    static const Kind kind {kProducts,
        {{"id", "p-1"}, {"user_id", "shop-a"}, {"name", "Lens cloth"}, {"brand", "Zeiss"}, {"barcode", "7000001"},
            {"purchase_price", 1.5}, {"selling_price", 4.0}, {"quantity", 40}, {"description", ""}, {"supplier", ""},
            {"supplier_contact", ""}, {"created_at", nullptr}, {"updated_at", nullptr}, {"name_lower", "lens cloth"},
            {"brand_lower", "zeiss"}, {"supplier_lower", ""}},
        {"PUT"}};
    return kind;
}

// The empty serial has to be accepted, also when another order without one exists, because the
// refusal test stores this order before it posts a spoiled copy. Here eye_data is a map, and the
// balance is 180 - 50 = 130.
const Kind& order()
{
    // As OrderRecordWriter::order writes a new one.
    static const Kind kind {kOrders,
        {{"user_id", "shop-a"}, {"name", "Amira Haddad"}, {"age", 34}, {"dob", nullptr}, {"gender", "Female"},
            {"contact_number", "+15550101"}, {"whatsapp_number", ""}, {"payment_method", "Cash"},
            {"payment_type", "Cash"}, {"date", "2026-12-01 10:15:00"}, {"due_date", "2026-12-04 10:15:00"},
            {"serial", ""}, {"subtotal", 0.0}, {"tax_rate", 0.0}, {"tax_amount", 0.0}, {"total_amount", 180},
            {"discount", 180}, {"advance_amount", 50}, {"balance", 130}, {"frame_id", nullptr},
            {"frame_details", "Lumen LM-1"}, {"lens_id", nullptr}, {"lens_details", ""},
            {"eye_data", {{"RIGHT EYE SPH", "-1.25"}}}, {"remarks", ""}, {"fulfillment_mode", "pickup"},
            {"delivery_address", ""}, {"is_outsourced", false}, {"vendor_name", ""}, {"referred_by_doctor", nullptr},
            {"status", "pending"}},
        {"PUT", "PATCH"}};
    return kind;
}

// The same value goes out under two spellings, such as total_amount and totalAmount, and both must
// pass. So must an empty advance and a balance with a decimal comma, "150,50".
const Kind& repair()
{
    // As RepairRecord::body writes one: amounts as text, the balance as the user's language writes it.
    static const Kind kind {kRepairs,
        {{"user_id", "shop-a"}, {"name", "Tomas Weber"}, {"whatsapp_number", "+15550103"},
            {"whatsappNumber", "+15550103"}, {"contact_number", "+15550103"}, {"remarks", "Loose hinge"},
            {"serial", "1001"}, {"total_amount", "150.50"}, {"totalAmount", "150.50"}, {"advance_amount", ""},
            {"advanceAmount", ""}, {"balance", "150,50"}, {"date", "2026-12-01"}, {"due_date", "2026-12-02"},
            {"dueDate", "2026-12-02"}},
        {"PUT", "PATCH"}};
    return kind;
}

// products_json holds JSON as text, not as a list. Its raw string needs the json delimiter because
// the text itself contains a closing bracket followed by a quote, which would end a plain raw
// string early.
const Kind& sale()
{
    // As OrderRecordWriter::advanceSale writes one.
    static const Kind kind {kSales,
        {{"user_id", "shop-a"}, {"name", "Amira Haddad"}, {"contact_number", "+15550101"}, {"serial", "ORD-1001"},
            {"remarks", "| ADV_PAID: 50 | ADV_DATE: 01/12/2026"}, {"type", "prescription"}, {"amount", 50},
            {"date", "2026-12-01 10:15:00"},
            {"products_json", R"json([{"product":"Prescription Frame & Lens (Advance Deposit)","amount":50,"quantity":1}])json"}},
        {"PUT", "PATCH"}};
    return kind;
}

// Also the supplier that init() adds before each row, so the tests that post it again rely on two
// suppliers of the same name being accepted.
const Kind& vendor()
{
    // As AddVendorScreen writes one; suppliers are never changed.
    static const Kind kind {kVendors,
        {{"user_id", "shop-a"}, {"name", "Clearview Lens Lab"}, {"contact_number", "+15550110"},
            {"address", "Springfield"}, {"opening_balance", 150.0}},
        {}};
    return kind;
}

// The supplier's id is not known when this is built and changes with each reset, so vendor_id
// holds a marker that withTheVendor() replaces just before sending.
const Kind& ledgerEntry()
{
    // As OrderRecordWriter::vendorLedgerEntry writes one.
    static const Kind kind {kLedger,
        {{"user_id", "shop-a"}, {"vendor_id", kTheVendor}, {"serial", "ORD-1001"}, {"transaction_type", "Purchase"},
            {"amount", 35.0}, {"tracking_id", "TRD-ORD-1001"}, {"description", "Auto-linked: Outsourced order"}},
        {}};
    return kind;
}

// A member sent with a value its kind refuses, and the status of the refusal.
struct Bad {
    const char* case_;
    const char* member;
    // kAbsent here means that the member is left out. Null cannot mean that, as it is a value
    // under test itself.
    Json value;
    // Covers every bad value listed by the tests; only the row for another shop, added by
    // addRefusals(), sets 403.
    int status = 422;
};

// Each bad value, as a new record (the valid one with it) and as each change (it alone); a
// member left out of a new record only for the creation; and naming another shop.
void addRefusals(const Kind& kind, std::initializer_list<Bad> bad)
{
    // checkRefusal() fetches these columns by name, so the names and types must match there.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<Json>("body");
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("status");

    std::vector<Bad> cases(bad);
    // Added here so that no kind can be listed without it.
    cases.push_back({"another shop", "user_id", "shop-b", 403});
    for (const Bad& refused : cases) {
        // For a lens with quantity -5 this makes three rows: a POST of the whole lens with -5 in
        // it, then a PUT and a PATCH that hold nothing but the quantity.
        Json created = kind.valid;
        if (refused.value.is_discarded())
            created.erase(refused.member);
        else
            created[refused.member] = refused.value;
        QTest::addRow("POST %s", refused.case_)
            << kind.path << QByteArray("POST") << created << refused.member << refused.status;
        // A change that does not name a member leaves it as it was, so there would be nothing to
        // refuse.
        if (refused.value.is_discarded())
            continue;
        for (const QByteArray& method : kind.changes) {
            QTest::addRow("%s %s", method.constData(), refused.case_)
                << kind.path << method << Json {{refused.member, refused.value}} << refused.member << refused.status;
        }
    }
}

} // namespace

// Runs each kind of record through its write routes twice over: with bad values that must be
// refused, and with whole bodies that must be kept. For the refusals, a data function turns a Kind
// and its bad values into rows through addRefusals(), and the test of the same name hands the same
// Kind to checkRefusal(). That stores a valid record, sends the bad body and compares the list
// before and after. The supplier's id in vendorId_ is shared by all of this and renewed by init()
// for every row.
class RecordSchemasTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(); }

    void init()
    {
        shops_->backend.reset();
        // The reset removes the supplier, so it is added again and its new id kept. An answer
        // without an id gives an empty text, which stops the row at the next line instead of
        // failing later inside a path.
        vendorId_ = shops_->call("POST", kVendors, vendor().valid).json().value("id", std::string());
        QVERIFY(!vendorId_.empty());
    }

    void cleanupTestCase() { shops_.reset(); }

    void shouldRefuseABadLens_data()
    {
        // A stock sent as text such as "3" is accepted elsewhere, so "abc" tests text that holds
        // no number. "nan" and "inf" have rows of their own because common number parsers read
        // them as valid doubles. The axis of 181 is just one past the limit.
        addRefusals(lens(),
            {{"a stock below 0", "quantity", -5},
                {"a stock beyond a billion", "quantity", 1e20}, {"a stock that is no number", "quantity", "abc"},
                {"a price that is no number", "price", "abc"}, {"a price below 0", "price", -10},
                {"a price beyond any amount", "price", 1e308}, {"a power that is no number", "sph", "banana"},
                {"a power that is not a number", "cyl", "nan"}, {"an endless power", "sph", "inf"},
                {"a brand that is no text", "brand", 12345}, {"a sold count in part", "sold", 2.5},
                {"an axis beyond 180", "axis", 181}, {"a date that is none", "updated_at", "soon"}});
    }

    // Must be given the same kind as the data function, since its valid record is posted to the
    // path in the row.
    void shouldRefuseABadLens() { checkRefusal(lens()); }

    void shouldRefuseABadFrame_data()
    {
        // A brand left out, blank and null are three separate cases. The stock of 2^64 - 1 is the
        // largest unsigned 64-bit number and would turn into -1 if it were read as signed; the ULL
        // suffix keeps it whole in the JSON. With the row for another shop, these ten values make
        // 31 rows, as the missing brand is tried by POST alone.
        addRefusals(frame(),
            {{"no brand", "brand", kAbsent}, {"a blank brand", "brand", " "}, {"a brand made null", "brand", nullptr},
                {"a free frame", "selling_price", 0}, {"a price that is no number", "purchase_price", "abc"},
                {"a price beyond any amount", "selling_price", 1e308}, {"a stock below 0", "stock_quantity", -1},
                {"a stock beyond a billion", "stock_quantity", 1e20},
                {"a stock of 2^64 - 1", "stock_quantity", 18446744073709551615ULL},
                {"a minimum in part", "min_stock_level", 2.5}});
    }

    void shouldRefuseABadFrame() { checkRefusal(frame()); }

    void shouldRefuseABadContactLens_data()
    {
        // The half box shows that a count must be whole, and the expiry "soon" that a date's text
        // has to read as a date.
        addRefusals(contactLens(),
            {{"a blank brand", "brand", " "}, {"a stock below 0", "quantity", -1},
                {"a stock beyond a billion", "quantity", 1e20}, {"a price below 0", "price", -10},
                {"a price that is no number", "purchase_price", "abc"}, {"a power that is no number", "sph", "banana"},
                {"an expiry that is no date", "expiry_date", "soon"}, {"boxes in part", "lenses_per_box", 0.5}});
    }

    void shouldRefuseABadContactLens() { checkRefusal(contactLens()); }

    void shouldRefuseABadProduct_data()
    {
        // The name is required and may not be empty, while the brand is refused here only for
        // being a number.
        addRefusals(product(),
            {{"no name", "name", kAbsent}, {"a blank name", "name", ""}, {"a stock below 0", "quantity", -1},
                {"a stock beyond a billion", "quantity", 1e20}, {"a price below 0", "selling_price", -10},
                {"a price beyond any amount", "purchase_price", 1e308}, {"a brand that is no text", "brand", 12345}});
    }

    void shouldRefuseABadProduct() { checkRefusal(product()); }

    void shouldRefuseABadOrder_data()
    {
        // A tax rate is held to 100 at most. The balance is tried far below zero, at -1e12,
        // because its lower bound is not 0 for every record: a repair paid ahead has a negative
        // one. The date is a number that looks like a day, and is refused for not being text.
        addRefusals(order(),
            {{"no name", "name", kAbsent}, {"a blank name", "name", " "}, {"a total below 0", "total_amount", -10},
                {"a total that is no number", "total_amount", "abc"},
                {"an advance beyond any amount", "advance_amount", 1e308}, {"a tax above 100%", "tax_rate", 150},
                {"an age that is no number", "age", "abc"}, {"a flag that is text", "is_outsourced", "yes"},
                {"a balance beyond any amount", "balance", -1e12}, {"a date that is no text", "date", 20261201}});
    }

    void shouldRefuseABadOrder() { checkRefusal(order()); }

    void shouldRefuseABadRepair_data()
    {
        // The advance of "1e308" is sent as text, the way repairs send their amounts, so the upper
        // bound must hold after the text has been read as a number.
        addRefusals(repair(),
            {{"no name", "name", kAbsent}, {"a name that is no text", "name", 123},
                {"a total that is no number", "total_amount", "abc"}, {"a total below 0", "total_amount", -10},
                {"an advance beyond any amount", "advance_amount", "1e308"},
                {"a balance beyond any amount", "balance", 1e308}, {"a due date that is no text", "due_date", 2}});
    }

    void shouldRefuseABadRepair() { checkRefusal(repair()); }

    void shouldRefuseABadSale_data()
    {
        // The date has the shape of one, but there is no day 32 and no month 13, so checking the
        // pattern alone would let it through.
        addRefusals(sale(),
            {{"an amount that is no number", "amount", "abc"}, {"an amount below 0", "amount", -10},
                {"an amount beyond any amount", "amount", 1e308}, {"an amount that is not a number", "amount", "nan"},
                {"a date that is none", "date", "32/13/2024"}});
    }

    void shouldRefuseABadSale() { checkRefusal(sale()); }

    void shouldRefuseABadVendor_data()
    {
        // Suppliers have no changes, so these six values and the row for another shop make seven
        // rows, all of them POST.
        addRefusals(vendor(),
            {{"no name", "name", kAbsent}, {"a blank name", "name", ""}, {"a name that is no text", "name", 12},
                {"a number that is no text", "contact_number", 555}, {"an opening balance below 0", "opening_balance", -1},
                {"an opening balance beyond any amount", "opening_balance", 1e308}});
    }

    void shouldRefuseABadVendor() { checkRefusal(vendor()); }

    void shouldRefuseABadLedgerEntry_data()
    {
        // An amount of 0 is refused here, although a sale or a stock may hold 0 elsewhere. The map
        // given as supplier differs from the marker, so withTheVendor() sends it on untouched.
        addRefusals(ledgerEntry(),
            {{"an amount that is no number", "amount", "abc"}, {"an amount below 0", "amount", -10},
                {"an amount beyond any amount", "amount", 1e308}, {"an amount that is not a number", "amount", "nan"},
                {"a supplier that is a map", "vendor_id", Json::object()}, {"no supplier", "vendor_id", kAbsent},
                {"no type", "transaction_type", kAbsent}, {"an amount of 0", "amount", 0}});
    }

    void shouldRefuseABadLedgerEntry() { checkRefusal(ledgerEntry()); }

    // The forms' own bodies, new and changed, and the register's status changes.
    void shouldKeepTheClientsOwnBodies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Json>("created");
        QTest::addColumn<Json>("change");

        // The pointers stay valid because each function returns a reference to its own static
        // record. The whole valid record serves as the change too; a null change marks a kind that
        // has none.
        for (const Kind* kind :
            {&lens(), &frame(), &contactLens(), &product(), &order(), &repair(), &sale(), &vendor(), &ledgerEntry()})
            QTest::addRow("%s", qPrintable(kind->path))
                << kind->path << kind->valid << (kind->changes.isEmpty() ? Json() : kind->valid);
        // By hand, a stock counted as text; the lens list's own tests write it so.
        QTest::addRow("lens stock as text") << kLenses << Json {{"sph", "+0.25"}, {"quantity", "3"}}
                                            << Json {{"quantity", "4"}};
        // Older writers kept a contact lens's stock as a real.
        QTest::addRow("contact lens stock as a real")
            << kContactLenses << Json {{"brand", "ClearDay"}, {"quantity", 12.0}} << Json {{"quantity", 6.0}};
        // A sheet's price is kept as the text its cell held.
        QTest::addRow("product price as text")
            << kProducts << Json {{"name", "Case"}, {"selling_price", "4,50"}} << Json {{"purchase_price", "2"}};
        // Holds just the members that the status change sends, so a PUT must accept a part of an
        // order without its name.
        QTest::addRow("order status from the register")
            << kOrders << order().valid << Json {{"user_id", "shop-a"}, {"status", "ready"}, {"balance", 130.0}};
        // A repair paid ahead owes less than nothing.
        QTest::addRow("repair status from the register")
            << kRepairs << repair().valid << Json {{"user_id", "shop-a"}, {"status", "completed"}, {"balance", -20.5}};
        // The amount is a number while the copy inside products_json is text, and both have to
        // pass. The change then raises it to 999,999,999.99, the largest amount these tests expect
        // to be kept.
        QTest::addRow("balance clearance sale")
            << kSales
            << Json {{"user_id", "shop-a"}, {"name", "Tomas Weber"}, {"contact_number", "+15550103"},
                   {"date", "2026-12-02"}, {"serial", "1001"}, {"type", "repairing"}, {"status", "completed"},
                   {"remarks", "| ADV_AMT: 0 | ADV_DATE: 01/12/2026"}, {"amount", 150.5},
                   {"products_json", R"([{"product":"Repairing Charges","amount":"150.5"}])"}}
            << Json {{"amount", 999'999'999.99}};
    }

    void shouldKeepTheClientsOwnBodies()
    {
        QFETCH(QString, path);
        QFETCH(Json, created);
        QFETCH(Json, change);

        const HttpReply posted = shops_->call("POST", path, withTheVendor(created));
        // On a failure the server's answer is printed, which names the member it refused.
        QVERIFY2(posted.status == 201, posted.body.constData());
        if (change.is_null())
            return;
        // Changes are sent by PUT only, which every kind that can be changed accepts.
        const HttpReply changed = shops_->call("PUT", itemOf(path, posted.json()), withTheVendor(change));
        QVERIFY2(changed.status == 200, changed.body.constData());
    }

    // The demo shop's records, each written again through the routes as a new one.
    void shouldKeepTheDemoData()
    {
        using namespace shop_backend;
        // Each list is paired with the route that must take it. The contact lenses are built for a
        // given day, so they get the current one.
        const std::vector<std::pair<QString, std::vector<Json>>> collections {{kFrames, DemoStock::frames()},
            {kLenses, DemoStock::lenses()}, {kContactLenses, DemoStock::contactLenses(today())},
            {kProducts, DemoStock::products()}, {kOrders, DemoSeed::orders()},
            {kRepairs, DemoRegister::repairs()}};
        for (const auto& [path, records] : collections) {
            // Taken by value because the two members below are erased from it.
            for (Json record : records) {
                // Written into another shop, under ids of its own.
                record.erase("user_id");
                record.erase("id");
                // All records end up in one shop without a reset in between, so two demo orders
                // with the same serial would fail here with 409.
                const HttpReply posted = shops_->call("POST", path, record);
                QVERIFY2(posted.status == 201, qPrintable(path + ": " + posted.body));
            }
        }
    }

    // Two sales of the largest double once made the month's revenue overflow to null.
    void shouldKeepTheMonthsTotalsNumbers_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("created");
        QTest::addColumn<int>("changed");

        // One amount of 1e308 still fits a double, but two add up to 2e308, past the limit of
        // about 1.8e308. The sum becomes infinite, and the JSON library writes that as null.
        QTest::newRow("beyond any amount") << 1e308 << 422 << 422;
        QTest::newRow("the largest amount") << 999'999'999.99 << 201 << 200;
    }

    void shouldKeepTheMonthsTotalsNumbers()
    {
        QFETCH(double, amount);

        // QTEST compares with the named column of the current row, so both sales must be refused
        // in the first row and both kept in the second.
        for (int sale = 0; sale < 2; ++sale)
            QTEST(shops_->call("POST", kSales, {{"amount", amount}, {"date", today()}}).status, "created");
        // A small sale that is accepted in both rows, so the PATCH has a target even when the two
        // sales above were refused.
        const QString stored = shops_->created(shops_->ownToken, kSales, {{"amount", 1}, {"date", today()}});
        QTEST(shops_->call("PATCH", kSales + "/" + stored, {{"amount", amount}}).status, "changed");

        // In the first row only the sale of 1 is left to sum; in the second, three sales of the
        // largest amount, 2,999,999,999.97 in all.
        const Json totals = shops_->call("GET", kSales + "/totals?user_id=shop-a").json();
        QVERIFY2(totals["monthlyRevenue"].is_number(), totals.dump().c_str());
    }

private:
    // The refusal of the row's body, and nothing written: the collection reads as before.
    void checkRefusal(const Kind& kind)
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        QFETCH(Json, body);
        QFETCH(QString, member);
        QFETCH(int, status);
        // Gives a change something to work on, and makes sure the list compared below is not
        // empty.
        const HttpReply kept = shops_->call("POST", path, withTheVendor(kind.valid));
        QVERIFY2(kept.status == 201, kept.body.constData());
        // Read after the valid record is stored and before the bad body is sent, so any difference
        // later comes from the bad body.
        const Json before = shops_->call("GET", listOf(path)).json();

        // A POST goes to the collection; a change goes to the record just stored.
        const HttpReply reply
            = shops_->call(method, method == "POST" ? path : itemOf(path, kept.json()), withTheVendor(body));

        QCOMPARE(reply.status, status);
        // The answer to naming another shop, 403, is checked by its status alone.
        if (status == 422) {
            QCOMPARE(reply.json()["code"], Json("VALIDATION_ERROR"));
            const QString message = QString::fromStdString(reply.json()["message"].get<std::string>());
            // The quotes keep a short name from matching inside a longer one, such as name in
            // supplier_name.
            QVERIFY2(message.contains('"' + member + '"'), qPrintable(message));
        }
        // Compares the whole answer, so a changed value in the stored record shows as well as an
        // added one.
        QCOMPARE(shops_->call("GET", listOf(path)).json(), before);
    }

    // The list that shows what the writes of `path` made: the ledger is listed per supplier.
    QString listOf(const QString& path) const
    {
        return path == kLedger ? kVendors + "/" + QString::fromStdString(vendorId_) + "/ledger" : path;
    }

    Json withTheVendor(Json body) const
    {
        // A body without a supplier gives null here and stays without one, which the row for a
        // missing supplier needs. The body must be a map, as value() throws on anything else, so a
        // null change has to be dealt with before this is called.
        if (body.value("vendor_id", Json()) == kTheVendor)
            body["vendor_id"] = vendorId_;
        return body;
    }

    // The path of the record an answer of its creation carries, whichever shape it has.
    static QString itemOf(const QString& path, const Json& answer)
    {
        // Some answers wrap the record in data and others are the record itself; its id is called
        // id or _id.
        const Json& record = answer.contains("data") ? answer["data"] : answer;
        const Json& id = record.contains("id") ? record["id"] : record["_id"];
        // A text id is taken as it is, because dump() would put quotes around it in the path. A
        // numeric id such as 12 becomes "12".
        return path + "/" + QString::fromStdString(id.is_string() ? id.get<std::string>() : id.dump());
    }

    std::unique_ptr<ShopCalls> shops_;
    // Valid only until the next reset, after which init() fills it again.
    std::string vendorId_;
};

ZZ_TEST_GUILESS_MAIN(record_schemas_test, RecordSchemasTest)
#include "record_schemas_test.moc"
