// The outbox's promise: writes sent with an Idempotency-Key are done exactly once even
// when the backend is killed in the middle of them and the client, once it is back, sends
// every one of them again with the same key.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <csignal>
#include <memory>
#include <set>
#include <vector>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kSaleCount = 50;
// The frame starts with no stock and each of these writes adds 1, so the final stock counts how
// often additions ran: 49 would mean one was lost, 51 that one ran twice.
constexpr int kStockAdditions = 50;
constexpr int kTrials = 20;

struct KeyedWrite {
    QString path;
    Json body;
    QByteArray key;
};

// Builds the same list for the same frame each time, with keys "sale-0" to "sale-49" and "stock-0"
// to "stock-49". The caller sends one list in both rounds, so each write meets its own key again.
// Each sale has its own note, which lets the final check tell sales apart.
std::vector<KeyedWrite> writesFor(const QString& frameId)
{
    std::vector<KeyedWrite> writes;
    for (int i = 0; i < kSaleCount; ++i)
        writes.push_back({"/api/sales", {{"amount", 10 + i}, {"note", "sale-" + std::to_string(i)}},
            "sale-" + QByteArray::number(i)});
    for (int i = 0; i < kStockAdditions; ++i)
        writes.push_back({kFrames + "/adjust-stock", {{"frameId", frameId.toStdString()}, {"delta", 1}},
            "stock-" + QByteArray::number(i)});
    return writes;
}

// Returns the first row of SQLite's own check, which is "ok" for a sound file. The text "cannot
// open" stays when the file does not open or the check yields no row, so either case fails the
// caller's comparison.
QString integrityOf(const QString& databasePath)
{
    sqlite3* connection = nullptr;
    QString verdict = QStringLiteral("cannot open");
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(connection, "PRAGMA integrity_check", -1, &check, nullptr);
        if (check && sqlite3_step(check) == SQLITE_ROW)
            verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        sqlite3_finalize(check);
    }
    // Outside the if because SQLite can hand back a connection even when opening fails; closing a
    // null one does nothing.
    sqlite3_close(connection);
    return verdict;
}

} // namespace

class CrashReplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(); }
    void cleanupTestCase() { shops_.reset(); }

    void shouldDoEachKeyedWriteOnceAcrossAKillAndAReplay_data()
    {
        QTest::addColumn<int>("killAfter"); // answers received before the kill
        const int writes = kSaleCount + kStockAdditions;
        for (int trial = 0; trial < kTrials; ++trial) {
            // Spreads the kills over the run with integer division: trial 0 gives 1, trial 1 gives
            // 1 + 90 / 20 = 5, and trial 19 gives 1 + 1710 / 20 = 86. At least 14 of the 100
            // writes are thus still unanswered at the chosen moment.
            const int killAfter = 1 + trial * (writes - 10) / kTrials;
            QTest::addRow("killed after %d answers", killAfter) << killAfter;
        }
    }

    void shouldDoEachKeyedWriteOnceAcrossAKillAndAReplay()
    {
        QFETCH(int, killAfter);
        // All rows use the same keys and notes, so the exact counts below hold only if nothing
        // remains from the row before.
        shops_->backend.reset();
        const QString frameId = shops_->created(shops_->ownToken, kFrames,
            {{"brand", "Lumen"}, {"model_number", "LM-1"}, {"purchase_price", 40.0}, {"selling_price", 110.0},
                {"stock_quantity", 0}});
        QVERIFY(!frameId.isEmpty());
        const std::vector<KeyedWrite> writes = writesFor(frameId);

        const std::vector<QNetworkReply*> cutOff = sendAll(writes, killAfter);
        QCOMPARE(shops_->backend.stop(SIGKILL), -1);
        // The outcome is ignored, since some of these replies were answered and others were cut
        // off by the kill.
        for (QNetworkReply* reply : cutOff)
            (void)HttpTestClient::finish(reply);
        shops_->backend.restart();
        QVERIFY(shops_->backend.isRunning());
        for (QNetworkReply* reply : sendAll(writes, static_cast<int>(writes.size()))) {
            const HttpReply replayed = HttpTestClient::finish(reply);
            QVERIFY2(replayed.status == 200 || replayed.status == 201, replayed.body.constData());
        }

        const Json sales = shops_->call("GET", "/api/sales").json()["data"];
        std::set<std::string> notes;
        for (const Json& sale : sales)
            notes.insert(sale["note"].get<std::string>());
        // Both counts are needed: a lost sale and a doubled one would still make 50 sales, but
        // only 49 different notes.
        QCOMPARE(sales.size(), std::size_t {kSaleCount});
        QCOMPARE(notes.size(), std::size_t {kSaleCount});
        const Json frame = shops_->call("GET", kFrames + "/" + frameId).json()["data"];
        QCOMPARE(frame["stock_quantity"], Json(kStockAdditions));
        QCOMPARE(integrityOf(shops_->backend.databasePath()), QStringLiteral("ok"));
    }

private:
    // Starts every write at once and returns once `answers` of them have answered.
    std::vector<QNetworkReply*> sendAll(const std::vector<KeyedWrite>& writes, int answers)
    {
        std::vector<QNetworkReply*> replies;
        QEventLoop loop;
        int answered = 0;
        for (const KeyedWrite& write : writes) {
            HttpTestClient::Headers headers = ShopCalls::headers(shops_->ownToken);
            headers.append({"Idempotency-Key", write.key});
            QNetworkReply* reply = shops_->client.start("POST", shops_->backend.url(write.path),
                QByteArray::fromStdString(write.body.dump()), headers);
            // The loop is the context object, so its destruction drops these connections. Replies
            // still open when sendAll returns can then finish later without touching the local
            // counter and loop captured by reference.
            connect(reply, &QNetworkReply::finished, &loop, [&] {
                if (++answered == answers)
                    loop.quit();
            });
            replies.push_back(reply);
        }
        // Ends the wait after 30 seconds even when fewer answers came. The replies are returned
        // either way, and the caller has to judge them.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        return replies;
    }

    std::unique_ptr<ShopCalls> shops_;
};

ZZ_TEST_GUILESS_MAIN(crash_replay_test, CrashReplayTest)
#include "crash_replay_test.moc"
