// A shop's repair jobs: stored as sent, read back one by one, and today's figures.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// A job whose serial is its name's, so that each job of a test has its own.
Json job(const std::string& name, const Json& total)
{
    // The body names shop-a whoever sends it, so posting it with the other shop's token is what
    // the 403 row below relies on. The date is a fixed past day, yet the figures test counts these
    // jobs as today's, so the count cannot go by this field.
    return {{"user_id", "shop-a"}, {"name", name}, {"serial", "R-" + name}, {"total_amount", total},
        {"date", "2024-03-05"}};
}

} // namespace

// Drives the repair routes over HTTP with the tokens of two shops. One ShopCalls serves the whole
// class and its backend is reset before each test function and each data row, so a test makes the
// jobs it needs itself and may count on nothing left by another.
class RepairRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(); }
    void init() { shops_->backend.reset(); }
    void cleanupTestCase() { shops_.reset(); }

    void shouldStoreAJobAsSentAndAnswerItUnwrapped()
    {
        const HttpReply created = shops_->callAs(shops_->ownToken, "POST", "/api/repairing", job("Ali", "1500"));
        QCOMPARE(created.status, 201);
        // The id has to be JSON text: get<std::string>() throws on a number.
        const std::string id = created.json().at("id").get<std::string>();

        // The fields are looked up at the top level, where at() throws if the record came inside a
        // wrapper.
        const Json stored = shops_->callAs(shops_->ownToken, "GET", QString::fromStdString("/api/repairing/" + id)).json();
        QCOMPARE(stored.at("id"), Json(id));
        QCOMPARE(stored.at("name"), Json("Ali"));
        // JSON text and number compare unequal, so this also holds that "1500" is not turned into
        // 1500.
        QCOMPARE(stored.at("total_amount"), Json("1500"));
        QVERIFY(stored.at("created_at").is_string());
        QVERIFY(!stored.contains("status"));
        QVERIFY(!stored.contains("success"));

        // The change sends remarks alone; the name read back afterwards shows that a PUT merges
        // into the stored job instead of replacing it.
        QCOMPARE(shops_->callAs(shops_->ownToken, "PUT", QString::fromStdString("/api/repairing/" + id), {{"remarks", "screw"}})
                     .status,
            200);
        const Json merged = shops_->callAs(shops_->ownToken, "GET", QString::fromStdString("/api/repairing/" + id)).json();
        QCOMPARE(merged.at("remarks"), Json("screw"));
        QCOMPARE(merged.at("name"), Json("Ali"));
    }

    void shouldRefuseWhatIsNotTheCallersJob_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");

        // An id the caller's shop does not have is answered 404, even if another shop has it;
        // openly naming another shop, in the query or the body, is answered 403.
        QTest::newRow("unknown id") << QByteArray("GET") << "/api/repairing/999" << "own" << 404;
        QTest::newRow("another shop's job") << QByteArray("GET") << "/api/repairing/1" << "other" << 404;
        QTest::newRow("another shop in the query") << QByteArray("GET") << "/api/repairing/1?user_id=shop-b" << "own" << 403;
        QTest::newRow("another shop's figures") << QByteArray("GET") << "/api/repairing/stats?user_id=shop-b" << "own" << 403;
        QTest::newRow("a body for another shop") << QByteArray("POST") << "/api/repairing" << "other" << 403;
    }

    void shouldRefuseWhatIsNotTheCallersJob()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, token);
        QFETCH(int, status);
        // The path /api/repairing/1 in the table means this job, the first one made after the
        // reset.
        QCOMPARE(shops_->callAs(shops_->ownToken, "POST", "/api/repairing", job("Ali", "1")).status, 201);

        const QString& caller = token == QLatin1String("own") ? shops_->ownToken : shops_->otherToken;
        // Only the POST row carries a job; the GET rows pass a null Json.
        const Json body = method == "POST" ? job("Bob", "1") : Json();
        QCOMPARE(shops_->callAs(caller, method, path, body).status, status);
    }

    // A serial belongs to one job of a shop, blanks around it or not, when a job is made and
    // when one is changed; another shop may use it.
    void shouldKeepEachSerialToOneJob()
    {
        // The shop in the body follows the token, since a mismatch would be refused with 403
        // before the serial could matter.
        const auto post = [this](const QString& token, const Json& serial) {
            Json body = job("Ali", "100");
            body["serial"] = serial;
            body["user_id"] = token == shops_->ownToken ? "shop-a" : "shop-b";
            return shops_->callAs(token, "POST", "/api/repairing", body);
        };
        const HttpReply first = post(shops_->ownToken, " 7001 ");
        QCOMPARE(first.status, 201);
        QCOMPARE(first.json()["data"]["serial"], Json("7001"));
        // The stored serial is the trimmed "7001", and a trailing blank or the number 7001 instead
        // of the text still counts as the same one.
        for (const Json& again : {Json("7001"), Json("7001 "), Json(7001)}) {
            const HttpReply refused = post(shops_->ownToken, again);
            QCOMPARE(refused.status, 409);
            QCOMPARE(refused.json()["code"], Json("DUPLICATE_SERIAL"));
        }
        QCOMPARE(post(shops_->otherToken, "7001").status, 201);
        const HttpReply second = post(shops_->ownToken, "7002");
        const QString secondPath = "/api/repairing/" + QString::fromStdString(second.json()["id"].get<std::string>());
        // " 7001" trimmed is the first job's serial, so the change is refused. Sending the job's
        // own 7002 back must pass, so the check has to leave out the job being changed.
        QCOMPARE(shops_->callAs(shops_->ownToken, "PUT", secondPath, {{"serial", " 7001"}}).status, 409);
        QCOMPARE(shops_->callAs(shops_->ownToken, "PUT", secondPath, {{"serial", "7002"}, {"remarks", "hinge"}}).status,
            200);
    }

    // Amounts as texts or numbers; an empty one counts nothing. The ten newest come first.
    void shouldCountTodaysJobsAndTheirAmounts()
    {
        // These add up to 7 + 999.5 + 0 + 0 + 3 = 1009.5. The seven jobs after them take "0", so
        // they raise the count to 12 but not the amount.
        const Json totals = {"7", 999.5, "0", "", 3};
        for (std::size_t i = 0; i < 12; ++i)
            QCOMPARE(shops_->callAs(shops_->ownToken, "POST", "/api/repairing",
                                    job("job " + std::to_string(i), i < totals.size() ? totals[i] : Json("0")))
                         .status,
                201);
        // The other shop's 50 must stay out: counted in, the amount would be 1059.5 and the count
        // 13.
        shops_->callAs(shops_->otherToken, "POST", "/api/repairing", {{"name", "elsewhere"}, {"total_amount", "50"}});

        const HttpReply reply = shops_->callAs(shops_->ownToken, "GET", "/api/repairing/stats?user_id=shop-a");
        QCOMPARE(reply.status, 200);
        const Json stats = reply.json();
        QCOMPARE(stats.at("todayCount"), Json(12));
        QCOMPARE(stats.at("todayAmount").get<double>(), 1009.5);
        QCOMPARE(stats.at("recent").size(), std::size_t(10));
        // With twelve jobs made in order, place 0 is job 11 and place 9 is job 11 - 9 = 2; jobs 1
        // and 0 fall off the list.
        QCOMPARE(stats.at("recent").at(0).at("name"), Json("job 11"));
        QCOMPARE(stats.at("recent").at(9).at("name"), Json("job 2"));
    }

private:
    std::unique_ptr<ShopCalls> shops_;
};

// The Q_OBJECT class is declared in this source file, so its moc output has to be included here,
// after the class.
ZZ_TEST_GUILESS_MAIN(repair_routes_test, RepairRoutesTest)
#include "repair_routes_test.moc"
