// Every list answers at most 10,000 rows a page, however many "limit" asks for and when it
// is absent, with the whole count in its total: a shop of 10,001 frames, sales and orders,
// written straight into the database, asked for its lists.

#include "database.h"
#include "database_transaction.h"
#include "json_qtest.h"
#include "shop_calls.h"

#include <QTest>

#include "test_entries.h"
#include <memory>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kRecords = 10001;
constexpr int kMostRows = 10000;

// A record of the list `collection`, as its route would have stored it.
Json recordOf(const std::string& collection, int i)
{
    const std::string number = std::to_string(i);
    Json record {{"user_id", "shop-a"}, {"id", "rec-" + number}, {"name", "Customer " + number},
        {"createdAt", "2026-01-01T10:00:00.000Z"}};
    if (collection == "/api/sales") {
        record.update({{"type", "product"}, {"amount", 10}, {"payment_method", "Cash"},
            {"date", "2026-01-01T10:00:00.000"}, {"products_json", "[]"}});
    } else if (collection == "/api/prescriptions") {
        record.update({{"status", "pending"}, {"serial", number}, {"total_amount", 10}});
    } else {
        record.update({{"brand", "Brand"}, {"stock_quantity", 1}});
    }
    return record;
}

void writeRecords(const QString& databasePath, const std::string& collection)
{
    shop_backend::Database database(databasePath.toStdString());
    shop_backend::DatabaseTransaction transaction(database);
    for (int i = 0; i < kRecords; ++i) {
        auto insert = database.prepare("INSERT INTO documents (tenant_id, collection, body) VALUES (?1, ?2, ?3)");
        insert.bind(1, "shop-a").bind(2, collection).bind(3, recordOf(collection, i).dump());
        insert.step();
    }
    transaction.commit();
}

} // namespace

class ListPageCapTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        shops_ = std::make_unique<ShopCalls>();
        shops_->backend.reset();
        for (const char* collection : {"/api/inventory/frames", "/api/sales", "/api/prescriptions"})
            writeRecords(shops_->backend.databasePath(), collection);
    }
    void cleanupTestCase() { shops_.reset(); }

    void shouldAnswerAtMostTheLargestPageWithTheWholeCount_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("page");
        // A list of the common step, the sales and the register, which read their pages each
        // their own way.
        for (const char* list : {"/api/inventory/frames?", "/api/sales?type=all&", "/api/register?"}) {
            const QString path = QString::fromLatin1(list) + "user_id=shop-a";
            QTest::addRow("%s without a limit", list) << path << kMostRows << 1;
        }
        QTest::newRow("the second page without a limit") << QStringLiteral("/api/inventory/frames?user_id=shop-a&page=2") << 1 << 2;
        // The lists whose own most is above the largest page.
        for (const char* list : {"/api/sales?type=all&", "/api/register?"}) {
            QTest::addRow("%s asked for more", list)
                << QString::fromLatin1(list) + "user_id=shop-a&limit=50000" << kMostRows << 1;
        }
        QTest::newRow("the second page of more") << QStringLiteral("/api/register?user_id=shop-a&limit=50000&page=2") << 1
                                           << 2;
    }
    void shouldAnswerAtMostTheLargestPageWithTheWholeCount()
    {
        QFETCH(QString, path);
        QFETCH(int, rows);
        QFETCH(int, page);
        const HttpReply reply = shops_->call("GET", path);
        QCOMPARE(reply.status, 200);
        const Json answer = reply.json();
        QCOMPARE(answer.at("data").size(), std::size_t(rows));
        QCOMPARE(answer.at("pageInfo"), Json({{"page", page}, {"limit", kMostRows}, {"total", kRecords}}));
    }

private:
    std::unique_ptr<ShopCalls> shops_;
};

ZZ_TEST_GUILESS_MAIN(list_page_cap_test, ListPageCapTest)
#include "list_page_cap_test.moc"
