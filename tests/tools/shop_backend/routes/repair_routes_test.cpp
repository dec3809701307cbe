// A shop's repair jobs: stored as sent, read back one by one, and today's figures.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

Json job(const std::string& name, const Json& total)
{
    return {{"user_id", "shop-a"}, {"name", name}, {"serial", "1001"}, {"total_amount", total}, {"date", "2024-03-05"}};
}

} // namespace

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
        const std::string id = created.json().at("id").get<std::string>();

        const Json stored = shops_->callAs(shops_->ownToken, "GET", QString::fromStdString("/api/repairing/" + id)).json();
        QCOMPARE(stored.at("id"), Json(id));
        QCOMPARE(stored.at("name"), Json("Ali"));
        QCOMPARE(stored.at("total_amount"), Json("1500"));
        QVERIFY(stored.at("created_at").is_string());
        QVERIFY(!stored.contains("status"));
        QVERIFY(!stored.contains("success"));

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
        QCOMPARE(shops_->callAs(shops_->ownToken, "POST", "/api/repairing", job("Ali", "1")).status, 201);

        const QString& caller = token == QLatin1String("own") ? shops_->ownToken : shops_->otherToken;
        const Json body = method == "POST" ? job("Bob", "1") : Json();
        QCOMPARE(shops_->callAs(caller, method, path, body).status, status);
    }

    // Amounts as texts or numbers; an empty one counts nothing. The ten newest come first.
    void shouldCountTodaysJobsAndTheirAmounts()
    {
        const Json totals = {"7", 999.5, "0", "", 3};
        for (std::size_t i = 0; i < 12; ++i)
            QCOMPARE(shops_->callAs(shops_->ownToken, "POST", "/api/repairing",
                                    job("job " + std::to_string(i), i < totals.size() ? totals[i] : Json("0")))
                         .status,
                201);
        shops_->callAs(shops_->otherToken, "POST", "/api/repairing", {{"name", "elsewhere"}, {"total_amount", "50"}});

        const HttpReply reply = shops_->callAs(shops_->ownToken, "GET", "/api/repairing/stats?user_id=shop-a");
        QCOMPARE(reply.status, 200);
        const Json stats = reply.json();
        QCOMPARE(stats.at("todayCount"), Json(12));
        QCOMPARE(stats.at("todayAmount").get<double>(), 1009.5);
        QCOMPARE(stats.at("recent").size(), std::size_t(10));
        QCOMPARE(stats.at("recent").at(0).at("name"), Json("job 11"));
        QCOMPARE(stats.at("recent").at(9).at("name"), Json("job 2"));
    }

private:
    std::unique_ptr<ShopCalls> shops_;
};

ZZ_TEST_GUILESS_MAIN(repair_routes_test, RepairRoutesTest)
#include "repair_routes_test.moc"
