// Who may do what in a shop: every route's roles, and the rules for user records, as
// one table of caller, request and answer.

#include "backend_process.h"
#include "http_test_client.h"
#include "json_qtest.h"

#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Shop "shop-a": owner "olga", admin "ali", staff "kim" and "sam", "kai" with every page,
// "ada" an approver, "sid" with the stock pages, "ann" adding and "sue" searching
// customers, each with a record; "bob" owns shop "shop-b".
const Json records = Json::array({
    {{"id", "olga"}, {"accountType", "owner"}, {"shopName", "Lens Hub"}, {"currency", "$"}},
    {{"id", "ali"}, {"accountType", "admin"}, {"shopName", "Ali"}, {"branchId", "olga"}},
    {{"id", "kim"}, {"accountType", "staff"}, {"shopName", "Kim"}, {"branchId", "olga"},
        {"subscription", {{"permissions", {{"POS", true}}}}}},
    {{"id", "sam"}, {"accountType", "staff"}, {"shopName", "Sam"}, {"branchId", "olga"}},
    {{"id", "kai"}, {"accountType", "staff"}, {"shopName", "Kai"}, {"branchId", "olga"},
        {"subscription", {{"permissions", {{"Dashboard", true}, {"Add Customer", true}, {"Search Customer", true},
                              {"Repairing", true}, {"POS", true}, {"Stock Control", true}}}}}},
    {{"id", "ada"}, {"accountType", "staff"}, {"shopName", "Ada"}, {"branchId", "olga"}},
    {{"id", "sid"}, {"accountType", "staff"}, {"shopName", "Sid"}, {"branchId", "olga"},
        {"subscription", {{"permissions", {{"POS", true}, {"Stock Control", true}}}}}},
    {{"id", "ann"}, {"accountType", "staff"}, {"shopName", "Ann"}, {"branchId", "olga"},
        {"subscription", {{"permissions", {{"Add Customer", true}, {"Stock Control", false}}}}}},
    {{"id", "sue"}, {"accountType", "staff"}, {"shopName", "Sue"}, {"branchId", "olga"},
        {"subscription", {{"permissions", {{"Search Customer", true}}}}}},
});

// Each new login needs an address of its own: accounts outlive a reset of the backend.
int loginNumber = 0;

// Builds the body for a staff login without an id; the server gives one, which init() reads from
// the answer. Each call uses up a number, so call it once per login to be made and do not share
// its result between rows.
Json newLogin(const char* shop = "shop-a")
{
    ++loginNumber;
    return {{"accountType", "staff"}, {"branchId", shop}, {"shopName", "New"},
        {"email", "new" + std::to_string(loginNumber) + "@shop.test"}, {"password", "secret1"}};
}

} // namespace

// Sends one request per table row as a named caller and compares the status. Tokens are made once
// for the class, while init() rebuilds the shop's data before every row, so a row that deletes or
// changes something cannot affect the next. Ids known only after init() stand in the rows as
// placeholders, which the test function fills in just before sending. A refusal with 403 must also
// carry the code FORBIDDEN and leave the user record at that path as it was.
class RoleTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        backend_ = std::make_unique<BackendProcess>();
        // The tokens are made once and used after each reset, so a reset must leave them valid.
        // The first element is spelled std::pair because the list's element type is deduced from
        // it; the plain braces after it could not give one.
        for (const auto& [id, type] : {std::pair {"olga", "owner"}, {"ali", "admin"}, {"kim", "staff"}, {"sam", "staff"},
                 {"kai", "staff"}, {"ada", "staff"}, {"sid", "staff"}, {"ann", "staff"}, {"sue", "staff"}})
            tokens_[id] = backend_->createToken(id, "shop-a", type);
        // Bob gets a token but no entry in the records above, so what he is refused follows from
        // his token's shop and role.
        tokens_["bob"] = backend_->createToken("bob", "shop-b", "owner");
    }
    void init()
    {
        // The reset comes first, since everything below is posted into an empty shop. When a check
        // in init() fails, Qt Test does not run the row.
        backend_->reset();
        // Olga's own record is the first one posted, and it is accepted with the type owner; a
        // later row expects 403 when she creates another owner.
        for (const Json& record : records)
            QCOMPARE(send("olga", "POST", "/api/users", record).status, 201);
        // This supplier gets no ledger entries and is the one "<vendor>" stands for, so the rows
        // that delete a supplier act on one without bills. The entry for "<entry>" goes to a
        // second supplier.
        vendorId_ = send("olga", "POST", "/api/vendors", Json {{"name", "Lab"}}).json()["id"];
        const Json billed = send("olga", "POST", "/api/vendors", Json {{"name", "Billed lab"}}).json()["id"];
        entryId_ = send("olga", "POST", "/api/vendors/ledger",
            Json {{"vendor_id", billed}, {"transaction_type", "Purchase"}, {"amount", 5}})
                       .json()["id"];
        // The order's serial R-1 is the one the bill rows name, so it has to exist before they
        // run.
        QCOMPARE(send("olga", "POST", "/api/prescriptions", Json {{"name", "Lab order"}, {"serial", "R-1"}}).status, 201);
        // The row that starts the till asks for terminal till-1, which is this device.
        QCOMPARE(send("olga", "POST", "/api/device/register", Json {{"device_id", "till-1"}}).status, 200);
        // The approver flag is what sets ada apart from sam: neither has any page permissions in
        // the records.
        QCOMPARE(send("olga", "PUT", "/api/pos/staff/ada/policy", Json {{"is_approver", 1}, {"pin", "1357"}}).status,
            200);
        // Every row gets a fresh login, so the rows that delete one or change its password find it
        // whatever ran before them.
        const HttpReply login = send("olga", "POST", "/api/users", newLogin());
        QCOMPARE(login.status, 201);
        loginId_ = QString::fromStdString(login.json()["data"]["id"].get<std::string>());
    }
    void cleanupTestCase() { backend_.reset(); }

    // Qt Test calls this once, after initTestCase() but before the first init(). The ids of the
    // supplier, the ledger entry and the login do not exist yet, hence the placeholders
    // "<vendor>", "<entry>" and "<login>" in the rows.
    void shouldAllowEachRoleWhatItsTableRowsSay_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Json>("body");
        QTest::addColumn<int>("status");

        // A null Json makes send() post an empty payload.
        const Json none;
        // User records.
        QTest::newRow("staff reads own record") << "kim" << QByteArray("GET") << "/api/users/kim" << none << 200;
        // Staff may read the owner's record but, as a row below holds, not change its currency.
        QTest::newRow("staff reads the owner's record") << "kim" << QByteArray("GET") << "/api/users/olga" << none << 200;
        QTest::newRow("staff changes own name") << "kim" << QByteArray("PUT") << "/api/users/kim"
                                                << Json {{"shopName", "Kim L"}} << 200;
        // The account type may be sent as long as it stays the same: the rule is about changing
        // it, not about naming the field.
        QTest::newRow("staff sends own account type unchanged")
            << "kim" << QByteArray("PUT") << "/api/users/kim" << Json {{"accountType", "staff"}, {"shopName", "K"}}
            << 200;
        // Both spellings, account_type here and accountType in the next row, must be held to the
        // same rule; checking one alone would leave the other as a way to a higher role.
        QTest::newRow("staff makes itself owner") << "kim" << QByteArray("PUT") << "/api/users/kim"
                                                  << Json {{"account_type", "owner"}} << 403;
        QTest::newRow("staff makes itself admin") << "kim" << QByteArray("PUT") << "/api/users/kim"
                                                  << Json {{"accountType", "admin"}} << 403;
        // Kim's record has POS only, so this list adds a page. An admin may make such a change to
        // the same record, as a row below expects.
        QTest::newRow("staff grants itself a page")
            << "kim" << QByteArray("PUT") << "/api/users/kim"
            << Json {{"subscription", {{"permissions", {{"POS", true}, {"Stock Control", true}}}}}} << 403;
        QTest::newRow("staff moves to another shop") << "kim" << QByteArray("PUT") << "/api/users/kim"
                                                     << Json {{"branchId", "elsewhere"}} << 403;
        QTest::newRow("staff changes another's record") << "kim" << QByteArray("PUT") << "/api/users/sam"
                                                        << Json {{"shopName", "S"}} << 403;
        QTest::newRow("staff changes the owner's currency") << "kim" << QByteArray("PUT") << "/api/users/olga"
                                                            << Json {{"currency", "SAR"}} << 403;
        QTest::newRow("staff creates a record") << "kim" << QByteArray("POST") << "/api/users"
                                                << Json {{"id", "new"}, {"accountType", "staff"}} << 403;
        QTest::newRow("admin changes the owner's currency") << "ali" << QByteArray("PUT") << "/api/users/olga"
                                                            << Json {{"currency", "SAR"}} << 200;
        // An admin may edit the owner's record, such as its currency, but not take the owner's
        // role away.
        QTest::newRow("admin demotes the owner") << "ali" << QByteArray("PUT") << "/api/users/olga"
                                                 << Json {{"accountType", "staff"}} << 403;
        QTest::newRow("admin grants staff a page")
            << "ali" << QByteArray("PUT") << "/api/users/kim"
            << Json {{"subscription", {{"permissions", {{"Stock Control", true}}}}}} << 200;
        QTest::newRow("admin makes staff owner") << "ali" << QByteArray("PUT") << "/api/users/kim"
                                                 << Json {{"accountType", "owner"}} << 403;
        QTest::newRow("admin makes itself owner") << "ali" << QByteArray("PUT") << "/api/users/ali"
                                                  << Json {{"account_type", "owner"}} << 403;
        QTest::newRow("admin creates staff") << "ali" << QByteArray("POST") << "/api/users"
                                             << Json {{"id", "new"}, {"accountType", "staff"}} << 201;
        QTest::newRow("admin creates an owner") << "ali" << QByteArray("POST") << "/api/users"
                                                << Json {{"id", "new"}, {"accountType", "owner"}} << 403;
        // Not even the owner may make a second owner, while raising staff to admin is allowed in
        // the next row.
        QTest::newRow("owner creates a second owner") << "olga" << QByteArray("POST") << "/api/users"
                                                      << Json {{"id", "new"}, {"accountType", "owner"}} << 403;
        QTest::newRow("owner makes staff admin") << "olga" << QByteArray("PUT") << "/api/users/kim"
                                                 << Json {{"account_type", "admin"}} << 200;
        QTest::newRow("owner changes own tax") << "olga" << QByteArray("PUT") << "/api/users/olga"
                                               << Json {{"tax_percentage", 5}} << 200;
        // Staff logins and till policies: the shop's managers only, whatever pages or
        // policy a staff member has; another shop finds nothing of this one.
        const Json policy {{"max_discount_pct", 20}};
        // The address is filled in when a row runs. Several rows post this body, and since
        // accounts outlive the reset, a fixed address would already be taken at the second
        // successful one.
        const Json newLoginBody {{"accountType", "staff"}, {"email", "<email>"}, {"password", "secret1"}};
        // The number is the status for reading, changing and deleting; creating a login turns a
        // 200 into 201 below. Kai with every page and ada with the approver flag are listed to
        // show that neither opens these routes.
        const QList<std::pair<const char*, int>> managersOnly {
            {"olga", 200}, {"ali", 200}, {"kim", 403}, {"sam", 403}, {"kai", 403}, {"ada", 403}};
        for (const auto& [caller, allowed] : managersOnly) {
            // Puts the caller in front, as in "kai lists the staff", so that the row names stay
            // distinct across the loop and a failure tells who was refused or let in.
            const auto row = [caller](const char* what) { return QByteArray(caller) + ' ' + what; };
            QTest::newRow(row("lists the staff")) << caller << QByteArray("GET") << "/api/users?parent_id=shop-a"
                                                  << none << allowed;
            QTest::newRow(row("creates a login")) << caller << QByteArray("POST") << "/api/users" << newLoginBody
                                                  << (allowed == 200 ? 201 : 403);
            QTest::newRow(row("changes a login's password"))
                << caller << QByteArray("PUT") << "/api/users/<login>/password" << Json {{"password", "secret2"}}
                << allowed;
            QTest::newRow(row("deletes a login")) << caller << QByteArray("DELETE") << "/api/users/<login>" << none
                                                  << allowed;
            QTest::newRow(row("reads the policies"))
                << caller << QByteArray("GET") << "/api/pos/staff/policies?user_id=shop-a" << none << allowed;
            // The policy changed is that of the login init() makes, so ada's approver policy is
            // not touched by these rows.
            QTest::newRow(row("changes a policy")) << caller << QByteArray("PUT") << "/api/pos/staff/<login>/policy"
                                                   << policy << allowed;
        }
        // The owner's record cannot be deleted by the admin or by the owner, and neither staff nor
        // admin can delete their own.
        QTest::newRow("staff deletes itself") << "kim" << QByteArray("DELETE") << "/api/users/kim" << none << 403;
        QTest::newRow("admin deletes the owner") << "ali" << QByteArray("DELETE") << "/api/users/olga" << none << 403;
        QTest::newRow("owner deletes itself") << "olga" << QByteArray("DELETE") << "/api/users/olga" << none << 403;
        QTest::newRow("admin deletes itself") << "ali" << QByteArray("DELETE") << "/api/users/ali" << none << 403;
        // Bob names shop-a here and gets 403. Where he uses just the id of a login, as in the
        // password and delete rows below, he gets 404, as if there were no such login.
        QTest::newRow("another shop lists this one's staff")
            << "bob" << QByteArray("GET") << "/api/users?parent_id=shop-a" << none << 403;
        QTest::newRow("another shop makes a login here")
            << "bob" << QByteArray("POST") << "/api/users"
            << Json {{"accountType", "staff"}, {"branchId", "shop-a"}, {"email", "<email>"}, {"password", "secret1"}}
            << 403;
        QTest::newRow("another shop changes a login's password")
            << "bob" << QByteArray("PUT") << "/api/users/<login>/password" << Json {{"password", "secret2"}} << 404;
        QTest::newRow("another shop deletes a login") << "bob" << QByteArray("DELETE") << "/api/users/<login>" << none
                                                      << 404;
        QTest::newRow("another shop reads the policies")
            << "bob" << QByteArray("GET") << "/api/pos/staff/policies?user_id=shop-a" << none << 403;
        // This row and the next share path and caller. With shop-a named in the body the answer is
        // 403; without it the login is looked for in bob's own shop and not found, so 404.
        QTest::newRow("another shop changes a policy by name")
            << "bob" << QByteArray("PUT") << "/api/pos/staff/<login>/policy"
            << Json {{"user_id", "shop-a"}, {"max_discount_pct", 20}} << 403;
        QTest::newRow("another shop changes a policy") << "bob" << QByteArray("PUT") << "/api/pos/staff/<login>/policy"
                                                       << policy << 404;
        // The owner's audit: managers and the till's approvers read it, whatever pages a
        // staff member has; only managers decide a discount (an unknown sale: 404).
        const QList<std::pair<const char*, int>> auditReaders {
            {"olga", 200}, {"ali", 200}, {"ada", 200}, {"kim", 403}, {"sam", 403}, {"kai", 403}, {"bob", 403}};
        // Seven callers with five reads and one decision each make 42 rows.
        for (const auto& [caller, allowed] : auditReaders) {
            for (const char* read : {"staff-summary", "discount-leakage", "void-history", "shift-history", "filters"}) {
                QTest::newRow(QByteArray(caller) + " reads the audit's " + read)
                    << caller << QByteArray("GET")
                    << QStringLiteral("/api/pos/audit/%1?user_id=shop-a&range=today").arg(read) << none << allowed;
            }
            // Asked apart from "allowed", because ada may read the audit but not decide. No sale
            // 999999 exists, so 404 shows that a manager got past the role check, without a sale
            // having to be set up.
            const bool manager = QByteArray(caller) == "olga" || QByteArray(caller) == "ali";
            QTest::newRow(QByteArray(caller) + " decides a discount")
                << caller << QByteArray("POST") << "/api/pos/audit/approvals/999999"
                << Json {{"user_id", "shop-a"}, {"decision", "approve"}} << (manager ? 404 : 403);
        }
        // Documents: the pages that work with them read and add them; only managers delete
        // orders and sales, and only the stock's keepers change stock.
        QTest::newRow("staff adds a sale") << "kim" << QByteArray("POST") << "/api/sales" << Json {{"amount", 1}}
                                           << 201;
        // init() adds no sales, so a 403 instead of a 404 means the role is judged before the sale
        // is looked up.
        QTest::newRow("staff deletes a sale") << "kim" << QByteArray("DELETE") << "/api/sales/1" << none << 403;
        // The order does not exist either: kim, with POS only, is stopped by the role check with
        // 403, while ann, who may add customers, passes it and gets 404.
        QTest::newRow("staff corrects an order") << "kim" << QByteArray("PATCH") << "/api/prescriptions/999"
                                                 << Json {{"status", "Ready"}} << 403;
        QTest::newRow("order staff correct an order") << "ann" << QByteArray("PATCH") << "/api/prescriptions/999"
                                                      << Json {{"status", "Ready"}} << 404;
        QTest::newRow("staff deletes a frame") << "kim" << QByteArray("DELETE") << "/api/inventory/frames/999" << none
                                               << 403;
        // Sid has the Stock Control page and kim has not, which is the whole difference between
        // this 404 and the 403 above.
        QTest::newRow("stock staff delete a frame") << "sid" << QByteArray("DELETE") << "/api/inventory/frames/999"
                                                    << none << 404;
        QTest::newRow("owner deletes a sale") << "olga" << QByteArray("DELETE") << "/api/sales/999" << none << 404;
        // Suppliers: the shop's managers and staff with the stock pages, which alone open
        // the supplier screens; the order form (adding or searching customers) lists the
        // labs and posts their bills.
        const Json bill {{"vendor_id", "<vendor>"}, {"transaction_type", "Purchase"}, {"amount", 5}, {"serial", "R-1"}};
        // The flag says whether the caller counts as a keeper of the stock: managers, and staff
        // whose Stock Control permission is true. Ann's is stored as false and must count like a
        // missing one.
        const QList<std::pair<const char*, bool>> callers {{"olga", true}, {"ali", true}, {"sid", true},
            {"kai", true}, {"ann", false}, {"sue", false}, {"kim", false}, {"sam", false}};
        for (const auto& [caller, stock] : callers) {
            // The order form opens two of the six supplier routes, listing and posting bills, to
            // ann and sue as well. Kim's POS page and sam's empty permissions open none of them.
            const bool orderForm = stock || QByteArray(caller) == "ann" || QByteArray(caller) == "sue";
            const auto row = [caller](const char* what) { return QByteArray(caller) + ' ' + what; };
            QTest::newRow(row("lists the suppliers")) << caller << QByteArray("GET") << "/api/vendors?user_id=shop-a"
                                                      << none << (orderForm ? 200 : 403);
            QTest::newRow(row("posts a bill")) << caller << QByteArray("POST") << "/api/vendors/ledger" << bill
                                               << (orderForm ? 201 : 403);
            QTest::newRow(row("adds a supplier"))
                << caller << QByteArray("POST") << "/api/vendors" << Json {{"name", "New lab"}} << (stock ? 201 : 403);
            QTest::newRow(row("reads a ledger")) << caller << QByteArray("GET") << "/api/vendors/<vendor>/ledger"
                                                 << none << (stock ? 200 : 403);
            // The entry and the supplier of the next row are made anew by init(), so each allowed
            // caller in the loop can delete them and get 200.
            QTest::newRow(row("deletes an entry")) << caller << QByteArray("DELETE") << "/api/vendors/ledger/<entry>"
                                                   << none << (stock ? 200 : 403);
            QTest::newRow(row("deletes a supplier")) << caller << QByteArray("DELETE") << "/api/vendors/<vendor>"
                                                     << none << (stock ? 200 : 403);
        }
        // Stock reports: the shop's managers and staff with the stock pages.
        for (const auto& [caller, stock] : {std::pair {"olga", true}, {"ali", true}, {"sid", true}, {"ann", false},
                 {"kim", false}}) {
            // Five callers and four reports make 20 rows. The lists must stay free of repeats, or
            // two rows would share a name.
            for (const char* report : {"stock-insights", "stock-performance", "product-performance", "financial-audit"}) {
                QTest::newRow(QByteArray(caller) + " reads the " + report)
                    << caller << QByteArray("GET") << QString("/api/inventory/%1?user_id=shop-a").arg(report) << none
                    << (stock ? 200 : 403);
            }
        }
        QTest::newRow("another shop reads the stock insights")
            << "bob" << QByteArray("GET") << "/api/inventory/stock-insights?user_id=shop-a" << none << 403;
        // The till.
        QTest::newRow("staff registers a terminal") << "kim" << QByteArray("POST") << "/api/device/register"
                                                    << Json {{"device_id", "d1"}} << 200;
        // Kim's POS page is enough here; the terminal itself was registered by olga in init().
        QTest::newRow("staff starts the till")
            << "kim" << QByteArray("GET") << "/api/pos/bootstrap?terminal_id=till-1" << none << 200;
        // WhatsApp: everyone sends and reads the link; managers link it and write its texts.
        QTest::newRow("staff reads the link") << "kim" << QByteArray("GET") << "/api/whatsapp/status/shop-a" << none
                                              << 200;
        QTest::newRow("staff reads the texts") << "kim" << QByteArray("GET") << "/api/whatsapp/templates/shop-a"
                                               << none << 200;
        QTest::newRow("staff sends a message")
            << "kim" << QByteArray("POST") << "/api/whatsapp/send"
            << Json {{"shop_id", "shop-a"}, {"phone_number", "923001234567"}, {"message", "Hi"}} << 200;
        // Reading the texts is open to kim two rows above; writing them is not, though the path is
        // the same and just the method differs.
        QTest::newRow("staff writes a text") << "kim" << QByteArray("POST") << "/api/whatsapp/templates/shop-a"
                                             << Json {{"ready", "Ready"}} << 403;
        QTest::newRow("staff links the phone") << "kim" << QByteArray("POST") << "/api/whatsapp/qr/shop-a" << none
                                               << 403;
        QTest::newRow("staff unlinks the phone") << "kim" << QByteArray("POST") << "/api/whatsapp/disconnect/shop-a"
                                                 << none << 403;
        QTest::newRow("staff sends the check-up reminders")
            << "kim" << QByteArray("POST") << "/api/whatsapp/send-checkup-reminders/shop-a" << none << 403;
        // The same request as kim's refused one, so the 200 comes from the caller's role alone.
        QTest::newRow("admin links the phone") << "ali" << QByteArray("POST") << "/api/whatsapp/qr/shop-a" << none
                                               << 200;
    }

    // Runs one row: fills in the placeholders, notes the user record if the path has one, sends
    // the request and checks the answer. The placeholders must go first, since the record is read
    // through the finished path.
    void shouldAllowEachRoleWhatItsTableRowsSay()
    {
        QFETCH(QString, caller);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(Json, body);
        QFETCH(int, status);
        // The ledger takes entries for a supplier of the shop only: "<vendor>" is the one init() adds.
        if (body.is_object() && body.value("vendor_id", Json()) == "<vendor>")
            body["vendor_id"] = vendorId_;
        // value() throws on anything but an object, so a null body has to be kept out first. A
        // body without an email gives the null default, which is not equal to the placeholder, and
        // stays as it is.
        if (body.is_object() && body.value("email", Json()) == "<email>")
            body["email"] = newLogin()["email"];
        // A path without a placeholder passes through these three replacements unchanged.
        path.replace("<login>", loginId_);
        path.replace("<vendor>", QString::fromStdString(vendorId_.get<std::string>()));
        path.replace("<entry>", QString::fromStdString(entryId_.get<std::string>()));
        // Only paths below /api/users/ are read beforehand; the plain /api/users routes and all
        // others leave this null, which skips the comparison further down.
        const Json before = path.startsWith("/api/users/") ? userRecord(path) : Json();

        const HttpReply reply = send(caller, method, path, body);

        // The server's answer is shown on a failure, which tells more than two differing status
        // numbers.
        QVERIFY2(reply.status == status, reply.body.constData());
        // The record is compared again because a refusal sent after the change was already stored
        // would still have the right status and code.
        if (status == 403) {
            QCOMPARE(reply.json()["code"], Json("FORBIDDEN"));
            if (!before.is_null())
                QCOMPARE(userRecord(path), before);
        }
    }

    // A staff member's right to the audit is read at each request: the owner's turning
    // the approver flag off refuses their very next read with the same token.
    void shouldRefuseAnApproverAtOnceWhenTheFlagGoes()
    {
        const QString summary = QStringLiteral("/api/pos/audit/staff-summary?user_id=shop-a&range=today");
        QCOMPARE(send("ada", "GET", summary, nullptr).status, 200);

        // The change sends the flag alone, without ada's pin. Her token stays the same throughout,
        // so the 403 and the later 200 can only follow from the stored policy.
        QCOMPARE(send("olga", "PUT", "/api/pos/staff/ada/policy", Json {{"is_approver", 0}}).status, 200);

        QCOMPARE(send("ada", "GET", summary, nullptr).status, 403);
        QCOMPARE(send("olga", "PUT", "/api/pos/staff/ada/policy", Json {{"is_approver", 1}}).status, 200);
        QCOMPARE(send("ada", "GET", summary, nullptr).status, 200);
    }

private:
    // Sends as the named caller. The caller must be in tokens_: operator[] on a QMap adds an empty
    // text for an unknown name, and the request would go out with a bearer header that has no
    // token.
    HttpReply send(const QString& caller, const QByteArray& method, const QString& path, const Json& body)
    {
        // A null Json would dump as the four letters "null", which is a body; it is turned into no
        // payload instead.
        const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
        return client_.send(method, backend_->url(path), payload,
            {{"Authorization", "Bearer " + tokens_[caller].toUtf8()}, {"Content-Type", "application/json"}});
    }

    // Read as olga, so that the record can be seen whatever the row's caller may do.
    Json userRecord(const QString& path) { return send("olga", "GET", path, nullptr).json(); }

    std::unique_ptr<BackendProcess> backend_;
    HttpTestClient client_;
    QMap<QString, QString> tokens_;
    // Kept as Json because it goes into a request body as it is; the paths need it as text, and
    // get<std::string>() there requires the id to be JSON text.
    Json vendorId_;
    Json entryId_;
    QString loginId_;
};

// The moc output has to follow the class, as the Q_OBJECT class is declared in this source file.
ZZ_TEST_GUILESS_MAIN(role_table_test, RoleTableTest)
#include "role_table_test.moc"
