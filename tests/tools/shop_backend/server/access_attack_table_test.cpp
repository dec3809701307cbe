// What a signed-in caller can send that the program never would, and what the backend
// answers: a page the caller was not granted, another's supplier ledger, the owner's
// record, input that would stop or starve the server. One table of caller, request and
// answer, with the few attacks that take more than one request beside it.

#include "attack_row.h"
#include "backend_process.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "refusal_code.h"
#include "staff_pages.h"

#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// send() compares the caller's text with this one and then leaves out the Authorization header.
const char* const kAnyone = "anyone"; // no token

// A staff login's e-mail of `length` characters.
std::string addressOf(std::size_t length)
{
    // The domain takes 10 characters, so a length of 254 gives 244 letters before it. A length
    // below 10 would wrap the subtraction round.
    const std::string domain = "@shop.test";
    return std::string(length - domain.size(), 'a') + domain;
}

// Sends a staff login from the loopback address `from` (127.0.0.x), as a client on
// another machine of the shop would; answers the status.
int logInFrom(const char* from, const QUrl& backend, const std::string& email, const std::string& password)
{
    // A plain socket is used because the client's own address has to be chosen, and bind() does
    // that.
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local {};
    // The local port stays 0, so the system picks a free one and only the address is fixed.
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in remote {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<quint16>(backend.port()));
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string body = Json {{"email", email}, {"password", password}}.dump();
    const std::string request = "POST /api/users/login HTTP/1.1\r\nHost: shop\r\nConnection: close\r\n"
                                "Content-Type: application/json\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\n\r\n" + body;
    // Holds just the start of the status line: "HTTP/1.1 200" is 12 characters, with the status in
    // the three from offset 9.
    char answer[12] {};
    // Each step runs only if the one before it succeeded, and bind() must come before connect() to
    // set the source address. MSG_NOSIGNAL turns a connection closed by the server into a failed
    // send instead of a signal that ends the test; MSG_WAITALL waits for all 12 bytes although
    // they may arrive in pieces.
    const bool answered = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0
        && ::connect(descriptor, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0
        && ::send(descriptor, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())
        && ::recv(descriptor, answer, sizeof answer, MSG_WAITALL) == sizeof answer;
    ::close(descriptor);
    // A connection that fails at any step gives 0, which matches no status a test expects.
    return answered ? QByteArray(answer + 9, 3).toInt() : 0;
}

} // namespace

// One backend process serves all the tests. Qt Test calls init() before each test function and
// each row of a table, so every row meets the same fresh shop and may change or delete what it
// likes. The table itself is built before its rows run, when the ids of their records are not yet
// known; it names them by placeholders, which the test replaces from ids_.
class AccessAttackTableTest : public QObject {
    Q_OBJECT

private slots:
    // Shop "shop-a": owner "olga" (who has no user record yet), admin "ali", staff "kim"
    // with the till only, "sam" with no page, "ann" with the order form, "sid" with the
    // stock; "bob" owns shop "shop-b".
    void initTestCase()
    {
        // Tokens are made once here and go on being used after each reset in init().
        backend_ = std::make_unique<BackendProcess>();
        for (const auto& [id, type] : {std::pair {"olga", "owner"}, {"ali", "admin"}, {"kim", "staff"},
                 {"sam", "staff"}, {"ann", "staff"}, {"sid", "staff"}})
            tokens_[id] = backend_->createToken(id, "shop-a", type);
        tokens_["bob"] = backend_->createToken("bob", "shop-b", "owner");
    }
    void init()
    {
        // Must come first: the grants and records below are made anew on the emptied backend.
        backend_->reset();
        grantStaffPages(*backend_, tokens_["olga"], "kim", {"POS"});
        grantStaffPages(*backend_, tokens_["olga"], "ann", {"Add Customer"});
        grantStaffPages(*backend_, tokens_["olga"], "sid", {"Stock Control"});
        // Only the admin gets a record here. The owner's is left out, because the rows on the
        // owner's account need it to be missing.
        QCOMPARE(send("olga", "POST", "/api/users", Json {{"id", "ali"}, {"accountType", "admin"}}).status, 201);
        // The keys are the placeholders as the table writes them, angle brackets included.
        ids_["<vendor>"] = created("/api/vendors", {{"name", "Lab"}});
        // The serial R-1 is the one the lab bills name; no order has R-404.
        ids_["<order>"] = created("/api/prescriptions",
            {{"name", "Nadia"}, {"contact_number", "0300-1111111"}, {"serial", "R-1"}, {"total_amount", 4000}});
        ids_["<repair>"] = created("/api/repairing", {{"name", "Omar"}, {"serial", "7001"}, {"total_amount", 500}});
        // The stock of 4 is what the till's refused adjustment of -4 would use up.
        ids_["<frame>"] = created("/api/inventory/frames",
            {{"id", "f-1"}, {"brand", "Lumen"}, {"model_number", "M-1"}, {"purchase_price", 10}, {"selling_price", 90},
                {"stock_quantity", 4}, {"min_stock_level", 2}});
        // The login is made enabled and then disabled by a second request, which needs the id from
        // the first answer.
        const HttpReply login = send("olga", "POST", "/api/users", disabledLogin());
        QCOMPARE(login.status, 201);
        const std::string loginId = login.json()["data"]["id"];
        QCOMPARE(send("olga", "PUT", QString::fromStdString("/api/users/" + loginId), Json {{"disabled", true}}).status,
            200);
    }
    // This reset is the pointer's and destroys the process object, unlike the call in init(),
    // which is a method of the backend and keeps it.
    void cleanupTestCase() { backend_.reset(); }

    // A row holds its name, caller, method, path, body, status and refusal code. A null body sends
    // no bytes, and an empty code means that only the status is compared.
    void shouldAnswerEachAttackAsItsRowSays_data()
    {
        AttackRow::addColumns();
        const Json none;
        // A short name for the static function, which keeps the table readable.
        const auto row = &AttackRow::add;
        // Pages: a page the record does not grant is closed at the backend too.
        row("till staff list the register", "kim", "GET", "/api/register", none, 403, "FORBIDDEN");
        row("till staff list the repairs", "kim", "GET", "/api/repairing", none, 403, "FORBIDDEN");
        row("till staff read an order", "kim", "GET", "/api/prescriptions/<order>", none, 403, "FORBIDDEN");
        row("till staff read a repair", "kim", "GET", "/api/repairing/<repair>", none, 403, "FORBIDDEN");
        row("till staff post a repair", "kim", "POST", "/api/repairing", Json {{"name", "X"}, {"serial", "9"}}, 403,
            "FORBIDDEN");
        row("till staff change a repair", "kim", "PATCH", "/api/repairing/<repair>", Json {{"total_amount", 1}}, 403,
            "FORBIDDEN");
        row("till staff post an order", "kim", "POST", "/api/prescriptions", Json {{"name", "X"}}, 403, "FORBIDDEN");
        row("till staff change an order", "kim", "PUT", "/api/prescriptions/<order>", Json {{"total_amount", 1}}, 403,
            "FORBIDDEN");
        row("till staff take an order serial", "kim", "GET", "/api/serial/next", none, 403, "FORBIDDEN");
        row("till staff reprice a frame", "kim", "PATCH", "/api/inventory/frames/<frame>",
            Json {{"selling_price", 1}}, 403, "FORBIDDEN");
        row("till staff set a frame's stock", "kim", "PATCH", "/api/inventory/frames/<frame>/stock",
            Json {{"stock_quantity", 99}}, 403, "FORBIDDEN");
        row("till staff take frames from the stock", "kim", "POST", "/api/inventory/frames/adjust-stock",
            Json {{"frameId", "<frame>"}, {"delta", -4}}, 403, "FORBIDDEN");
        row("till staff delete a frame", "kim", "DELETE", "/api/inventory/frames/<frame>", none, 403, "FORBIDDEN");
        row("till staff add a product", "kim", "POST", "/api/inventory/products", Json {{"name", "Case"}}, 403,
            "FORBIDDEN");
        // Reading frames stays open to the caller whose changes were refused above, so a backend
        // that closed the whole inventory to the till would fail here.
        row("till staff still read the frames", "kim", "GET", "/api/inventory/frames?q=Lum&limit=20", none, 200, "");
        row("till staff still read a frame", "kim", "GET", "/api/inventory/frames/<frame>", none, 200, "");
        // The same path that is closed to the till is open to the order form, while the next row
        // shows that this does not extend to the frame's price.
        row("order staff give a frame back", "ann", "POST", "/api/inventory/frames/adjust-stock",
            Json {{"frameId", "<frame>"}, {"delta", 1}}, 200, "");
        row("order staff reprice a frame", "ann", "PATCH", "/api/inventory/frames/<frame>",
            Json {{"selling_price", 1}}, 403, "FORBIDDEN");
        // Deletes the frame for good, which later rows don't notice: init() makes another before
        // each of them.
        row("stock staff delete a frame", "sid", "DELETE", "/api/inventory/frames/<frame>", none, 200, "");
        // A valid staff token is not enough: with no page granted, even the till's own requests
        // are refused.
        row("staff without pages post a sale", "sam", "POST", "/api/sales", Json {{"amount", 5}}, 403, "FORBIDDEN");
        row("staff without pages open a shift", "sam", "POST", "/api/pos/shifts/open", Json {{"shift_uuid", "s-1"}},
            403, "FORBIDDEN");
        row("staff without pages read the sales", "sam", "GET", "/api/sales", none, 403, "FORBIDDEN");
        // Supplier ledgers: the order form posts the lab bill of one of its orders, nothing else.
        row("order staff pay a supplier", "ann", "POST", "/api/vendors/ledger",
            Json {{"vendor_id", "<vendor>"}, {"transaction_type", "Payment"}, {"amount", 1000}}, 403, "FORBIDDEN");
        // Without a serial the caller is refused with 403; with a serial that no order has, as in
        // the next row, the entry is refused with 422.
        row("order staff bill without an order", "ann", "POST", "/api/vendors/ledger",
            Json {{"vendor_id", "<vendor>"}, {"transaction_type", "Purchase"}, {"amount", 1000}}, 403, "FORBIDDEN");
        row("order staff bill a made-up order", "ann", "POST", "/api/vendors/ledger",
            Json {{"vendor_id", "<vendor>"}, {"transaction_type", "Purchase"}, {"amount", 10}, {"serial", "R-404"}},
            422, "VALIDATION_ERROR");
        // The accepted counterpart of the three rows above: a Purchase with the serial that init()
        // gave the order.
        row("order staff bill their order", "ann", "POST", "/api/vendors/ledger",
            Json {{"vendor_id", "<vendor>"}, {"transaction_type", "Purchase"}, {"amount", 10}, {"serial", "R-1"}}, 201,
            "");
        // The stock page may post the very payment that was refused to the order form.
        row("stock staff pay a supplier", "sid", "POST", "/api/vendors/ledger",
            Json {{"vendor_id", "<vendor>"}, {"transaction_type", "Payment"}, {"amount", 1000}}, 201, "");
        // The same body is accepted from the order form, so the 403 comes from the caller's pages
        // and not from the entry.
        row("till staff bill an order", "kim", "POST", "/api/vendors/ledger",
            Json {{"vendor_id", "<vendor>"}, {"transaction_type", "Purchase"}, {"amount", 10}, {"serial", "R-1"}}, 403,
            "FORBIDDEN");
        // The owner's account, which has no record yet: nobody else makes one for it.
        row("admin disables the owner", "ali", "POST", "/api/users", Json {{"id", "olga"}, {"disabled", true}}, 403,
            "FORBIDDEN");
        row("admin makes the owner staff", "ali", "POST", "/api/users",
            Json {{"id", "olga"}, {"accountType", "staff"}}, 403, "FORBIDDEN");
        // Same caller and same id as the two refused rows, but neither accountType nor disabled:
        // it is those members that an admin may not set for the owner.
        row("admin records the owner's name", "ali", "POST", "/api/users", Json {{"id", "olga"}, {"shopName", "Olga"}},
            201, "");
        // The owner may send both members for itself.
        row("owner makes its own record", "olga", "POST", "/api/users",
            Json {{"id", "olga"}, {"accountType", "owner"}, {"disabled", false}}, 201, "");
        // Logins: a disabled account answers as a wrong password does, right password or not.
        row("disabled account, right password", kAnyone, "POST", "/api/users/login",
            Json {{"email", "<disabled>"}, {"password", "secret1"}}, 401, "INVALID_PASSWORD");
        row("disabled account, wrong password", kAnyone, "POST", "/api/users/login",
            Json {{"email", "<disabled>"}, {"password", "secret2"}}, 401, "INVALID_PASSWORD");
        // Input that would stop the server, or hold every other write.
        row("an e-mail of 50,000 characters", "ali", "POST", "/api/users",
            Json {{"accountType", "staff"}, {"email", addressOf(50000)}, {"password", "secret1"}}, 400, "BAD_REQUEST");
        // This row and the next mark the bound: 254 characters are accepted and 255 are not.
        row("an e-mail of 255 characters", "ali", "POST", "/api/users",
            Json {{"accountType", "staff"}, {"email", addressOf(255)}, {"password", "secret1"}}, 400, "BAD_REQUEST");
        row("an e-mail of 254 characters", "ali", "POST", "/api/users",
            Json {{"accountType", "staff"}, {"email", addressOf(254)}, {"password", "secret1"}}, 201, "");
        // Here the part before the @ is one letter, so the length lies in the domain alone.
        row("a domain of 50,000 characters", "ali", "POST", "/api/users",
            Json {{"accountType", "staff"}, {"email", "a@" + std::string(50000, 'b') + ".com"}, {"password", "secret1"}},
            400, "BAD_REQUEST");
        row("a name of 40,000 characters", "olga", "POST", "/api/prescriptions",
            Json {{"name", std::string(40000, 'n')}}, 400, "BAD_REQUEST");
        // The long text is a member's name instead of its value, so a check of values alone would
        // miss it.
        row("a member name of 40,000 characters", "olga", "POST", "/api/prescriptions",
            Json {{"name", "N"}, {std::string(40000, 'm'), 1}}, 400, "BAD_REQUEST");
        // Ten strings of 30,000 characters, each shorter than the 40,000 refused above: it is
        // their sum that passes the limit, hence 413 and not 400.
        row("a body of 300 kB", "olga", "POST", "/api/prescriptions",
            Json {{"name", "N"}, {"notes", Json::array({std::string(30000, 'x'), std::string(30000, 'x'),
                                                std::string(30000, 'x'), std::string(30000, 'x'), std::string(30000, 'x'),
                                                std::string(30000, 'x'), std::string(30000, 'x'), std::string(30000, 'x'),
                                                std::string(30000, 'x'), std::string(30000, 'x')})}},
            413, "PAYLOAD_TOO_LARGE");
        // The escapes decode to the bytes FF and FE, which occur in no UTF-8 text.
        row("a reason that is no UTF-8", "olga", "DELETE", "/api/sales/1?reason_code=%FF%FE", none, 400,
            "BAD_REQUEST");
        // The path names no route, yet the answer is 400 and not 404. send() adds the
        // Idempotency-Key that makes this a keyed write.
        row("a keyed write to a path that is no UTF-8", "olga", "POST", "/api/nowhere/%FF", Json::object(), 400,
            "BAD_REQUEST");
        // The ledger is empty here, so these three rows show only that the dates are taken;
        // shouldListTheLedgerOverAnyRangeOfDays checks what such ranges hold.
        row("a ledger from year 0", "olga", "GET", "/api/vendors/<vendor>/ledger?dateFrom=0000-01-01", none, 200, "");
        row("a ledger to year 9999", "olga", "GET", "/api/vendors/<vendor>/ledger?dateTo=9999-12-31", none, 200, "");
        row("a ledger to year 2300", "olga", "GET", "/api/vendors/<vendor>/ledger?dateTo=2300-01-01", none, 200, "");
        // An owner too, but of another shop: 404 answers as if the supplier did not exist, where
        // 403 would confirm that it does.
        row("another shop reads the ledger", "bob", "GET", "/api/vendors/<vendor>/ledger", none, 404, "NOT_FOUND");
    }

    void shouldAnswerEachAttackAsItsRowSays()
    {
        AttackRow attack = AttackRow::fetched();
        // ids_ was filled again by init() just before this row, so the ids are those of the
        // present records.
        for (const auto& [placeholder, id] : ids_.asKeyValueRange())
            attack.path.replace(placeholder, id);
        Json& body = attack.body;
        // Bodies are compared with is_object() first, since many rows carry a null one and value()
        // throws on anything but an object.
        if (body.is_object() && body.contains("frameId"))
            body["frameId"] = ids_["<frame>"].toStdString();
        if (body.is_object() && body.contains("vendor_id"))
            body["vendor_id"] = ids_["<vendor>"].toStdString();
        // A body without an email gives null here, which differs from the placeholder, and so
        // stays as it is.
        if (body.is_object() && body.value("email", Json()) == "<disabled>")
            body["email"] = disabledEmail_;

        const HttpReply reply = send(attack.caller, attack.method, attack.path, body);

        // Shows the start of the answer when the status differs, which a plain comparison of
        // numbers would not.
        QVERIFY2(reply.status == attack.status, reply.body.left(300).constData());
        if (!attack.code.isEmpty())
            QCOMPARE(QString::fromStdString(refusalCode(reply.json())), attack.code);
        // A request that stops the server fails its own row instead of the one after it.
        QVERIFY(backend_->isRunning());
    }

    // The till's customer picker reads whom each order is for, and nothing more.
    void shouldShowTillStaffOnlyWhomEachOrderIsFor()
    {
        // The same query by two callers, so that the difference in the answers comes from their
        // pages.
        const Json forTill = send("kim", "GET", "/api/prescriptions?q=Nadia", nullptr).json()["data"];
        const Json forOrders = send("ann", "GET", "/api/prescriptions?q=Nadia", nullptr).json()["data"];

        // Compares the whole list, so one member more in the till's answer fails. Equality of an
        // ordered_json counts the order of members too.
        QCOMPARE(forTill,
            Json::array({{{"id", ids_["<order>"].toStdString()}, {"name", "Nadia"}, {"contact_number", "0300-1111111"}}}));
        QCOMPARE(forOrders[0]["total_amount"], Json(4000));
        QCOMPARE(send("sam", "GET", "/api/prescriptions", nullptr).status, 403);
    }

    void shouldTakeTheLabBillOfAnOrderOnce()
    {
        const Json bill {{"vendor_id", ids_["<vendor>"].toStdString()}, {"transaction_type", "Purchase"},
            {"amount", 10}, {"serial", "R-1"}};

        QCOMPARE(send("ann", "POST", "/api/vendors/ledger", bill).status, 201);
        // Sent with a new Idempotency-Key, so this is a second bill and not a repeat of the first
        // request: the 409 comes from the entry that exists.
        const HttpReply again = send("ann", "POST", "/api/vendors/ledger", bill);

        QCOMPARE(again.status, 409);
        QCOMPARE(refusalCode(again.json()), "ENTRY_EXISTS");
        const Json ledger = send("olga", "GET", "/api/vendors/" + ids_["<vendor>"] + "/ledger", nullptr).json();
        // The refused bill has left no second entry.
        QCOMPARE(ledger["total"], Json(1));
    }

    // The bounds of a range far beyond any entry still hold the entries within.
    void shouldListTheLedgerOverAnyRangeOfDays()
    {
        const Json bill {{"vendor_id", ids_["<vendor>"].toStdString()}, {"transaction_type", "Purchase"},
            {"amount", 10}, {"serial", "R-1"}};
        QCOMPARE(send("olga", "POST", "/api/vendors/ledger", bill).status, 201);
        const QString ledger = "/api/vendors/" + ids_["<vendor>"] + "/ledger?";

        QCOMPARE(send("olga", "GET", ledger + "dateFrom=0000-01-01&dateTo=9999-12-31", nullptr).json()["total"], Json(1));
        QCOMPARE(send("olga", "GET", ledger + "dateTo=2300-01-01", nullptr).json()["total"], Json(1));
        // A range that ends in year 1 or starts at the end of 9999 holds nothing, which shows that
        // the bounds are applied and not merely ignored when extreme.
        QCOMPARE(send("olga", "GET", ledger + "dateTo=0001-01-01", nullptr).json()["total"], Json(0));
        QCOMPARE(send("olga", "GET", ledger + "dateFrom=9999-12-31", nullptr).json()["total"], Json(0));
    }

    // Five wrong passwords lock an account wherever they come from, and twenty lock an
    // address whatever the accounts; a try past either is not checked at all.
    void shouldLimitPasswordGuessesPerAccountAndPerAddress()
    {
        const QUrl base = backend_->baseUrl();
        // Login 1 serves the limit per account, 2 to 5 use up the limit per address, and 6 has no
        // wrong guess against it until the end.
        for (int login = 1; login <= 6; ++login)
            QCOMPARE(send("olga", "POST", "/api/users", staffLogin(login)).status, 201);

        // One account, from anywhere.
        for (int guess = 0; guess < 5; ++guess)
            QCOMPARE(logInFrom("127.0.0.2", base, emailOf(1), "guess" + std::to_string(guess)), 401);
        // The right password from an address with no failures is still refused, so the lock is the
        // account's. The next line logs in to another account from there, so the address itself is
        // open.
        QCOMPARE(logInFrom("127.0.0.3", base, emailOf(1), "secret1"), 429);
        QCOMPARE(logInFrom("127.0.0.3", base, emailOf(2), "secret1"), 200);
        // One address, whatever the account.
        for (int login = 2; login <= 5; ++login) {
            // Four accounts with five guesses each make the twenty for this address. All are still
            // answered 401: the limit closes the try after the twentieth.
            for (int guess = 0; guess < 5; ++guess)
                QCOMPARE(logInFrom("127.0.0.4", base, emailOf(login), "guess" + std::to_string(guess)), 401);
        }
        // Login 6 has no failed guess, so this 429 can come only from the address, and the same
        // login passes from another one below.
        QCOMPARE(logInFrom("127.0.0.4", base, emailOf(6), "secret1"), 429);
        QCOMPARE(logInFrom("127.0.0.5", base, emailOf(6), "secret1"), 200);

        // Goes through the HTTP client because logInFrom() gives back the status alone, and here
        // the code and a header are checked too.
        const HttpReply refused = client_.send("POST", backend_->url("/api/users/login"),
            QByteArray::fromStdString(Json {{"email", emailOf(1)}, {"password", "secret1"}}.dump()));
        QCOMPARE(refused.status, 429);
        QCOMPARE(refusalCode(refused.json()), "TOO_MANY_ATTEMPTS");
        QVERIFY(!refused.header("Retry-After").isEmpty());
    }

private:
    // Accounts outlive a reset of the backend: each test's disabled login has an address of its own.
    Json disabledLogin()
    {
        // init() calls this before each test and row, so the counter must go on rising for the
        // whole run.
        disabledEmail_ = "gone" + std::to_string(++disabledLogins_) + "@shop.test";
        return {{"accountType", "staff"}, {"email", disabledEmail_}, {"password", "secret1"}};
    }
    // Fixed addresses will do, since one test alone makes these accounts, and makes them once.
    static std::string emailOf(int login) { return "guessed" + std::to_string(login) + "@shop.test"; }
    static Json staffLogin(int login)
    {
        return {{"accountType", "staff"}, {"email", emailOf(login)}, {"password", "secret1"}};
    }

    // Writes carry a new Idempotency-Key each, as the application's do.
    HttpReply send(const QString& caller, const QByteArray& method, const QString& path, const Json& body)
    {
        HttpTestClient::Headers headers {{"Content-Type", "application/json"}};
        if (caller != QLatin1String(kAnyone))
            headers.append({"Authorization", "Bearer " + tokens_[caller].toUtf8()});
        // The counter is not set back by init(), so no key comes twice in a run, even across
        // resets of the backend.
        if (method != "GET")
            headers.append({"Idempotency-Key", "attack-" + QByteArray::number(++keys_)});
        // Null means no payload at all, while an empty object is sent as "{}".
        const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
        return client_.send(method, backend_->url(path), payload, headers);
    }

    // Posts a record as the owner and gives its id as text, for use in paths and bodies.
    QString created(const QString& path, const Json& body)
    {
        const HttpReply reply = send("olga", "POST", path, body);
        // QVERIFY2 returns without a value when it fails, which a function giving a QString cannot
        // do; the lambda takes that return.
        [&] { QVERIFY2(reply.status == 201, reply.body.constData()); }();
        const Json answer = reply.json();
        // value() returns a copy, and binding it to a const reference keeps it alive to the end of
        // the function.
        const Json& data = answer.value("data", Json::object());
        // Looks for the id beside "data", then within it as "id", then as "_id"; null if none is
        // there.
        const Json id = answer.contains("id") ? answer["id"] : data.value("id", data.value("_id", Json()));
        // A numeric id becomes its digits: 7 gives "7".
        return QString::fromStdString(id.is_string() ? id.get<std::string>() : id.dump());
    }

    // Made in initTestCase() instead of with the test object, and destroyed in cleanupTestCase().
    std::unique_ptr<BackendProcess> backend_;
    HttpTestClient client_;
    // The token of each caller by name, filled once for the run.
    QMap<QString, QString> tokens_;
    // The id behind each placeholder, overwritten by each init().
    QMap<QString, QString> ids_;
    int keys_ = 0;
    int disabledLogins_ = 0;
    // The address of the login disabled last, which replaces "<disabled>" in a row's body.
    std::string disabledEmail_;
};

ZZ_TEST_GUILESS_MAIN(access_attack_table_test, AccessAttackTableTest)
#include "access_attack_table_test.moc"
