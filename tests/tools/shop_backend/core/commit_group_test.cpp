// Writes that come together share one commit, yet each ends as it would alone: a write
// that fails or rolls back loses only its own rows, and a caller hears of success only
// once its rows are committed.

#include "commit_group.h"
#include "database.h"
#include "database_transaction.h"
#include "read_connection.h"

#include <QTemporaryDir>
#include <QTest>
#include "test_entries.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class GroupedWrite {
    Commits,
    Throws, // after its insert
    RollsBack, // its own savepoint, as a write with a transient answer does
    LosesTheTransaction, // SQLite ends the whole transaction, as on a full disk
};

struct GroupedOutcome {
    bool threw = false;
    // Seen on another connection as soon as run() returned.
    bool committedOnReturn = false;
};

void groupedInsert(shop_backend::Database& database, int row)
{
    auto insert = database.prepare("INSERT INTO rows VALUES (?1)");
    insert.bind(1, std::int64_t {row});
    insert.step();
}

void groupedWrite(shop_backend::Database& database, shop_backend::DatabaseTransaction& own, GroupedWrite kind,
    int row)
{
    groupedInsert(database, row);
    switch (kind) {
    case GroupedWrite::Commits:
        own.commit();
        return;
    case GroupedWrite::Throws:
        throw std::runtime_error("the write failed");
    case GroupedWrite::RollsBack:
        own.rollback();
        return;
    case GroupedWrite::LosesTheTransaction:
        database.execute("ROLLBACK");
        return;
    }
}

bool groupedRowCommitted(shop_backend::ReadConnection& reads, int row)
{
    auto guard = reads.lock();
    auto select = reads.prepare("SELECT 1 FROM rows WHERE id = ?1");
    select.bind(1, std::int64_t {row});
    return select.step();
}

} // namespace

Q_DECLARE_METATYPE(std::vector<GroupedWrite>)

class CommitGroupTest : public QObject {
    Q_OBJECT

private slots:
    void shouldEndEachWriteOfASharedCommitAsItWouldAlone_data()
    {
        QTest::addColumn<std::vector<GroupedWrite>>("writes");
        using W = GroupedWrite;
        QTest::newRow("all commit") << std::vector {W::Commits, W::Commits, W::Commits, W::Commits, W::Commits};
        QTest::newRow("one throws") << std::vector {W::Commits, W::Throws, W::Commits, W::Commits};
        QTest::newRow("one rolls back") << std::vector {W::Commits, W::RollsBack, W::Commits, W::Commits};
        QTest::newRow("one loses the transaction")
            << std::vector {W::Commits, W::Commits, W::LosesTheTransaction, W::Commits, W::Commits};
    }

    void shouldEndEachWriteOfASharedCommitAsItWouldAlone()
    {
        QFETCH(std::vector<GroupedWrite>, writes);
        const QTemporaryDir folder;
        const std::string path = folder.filePath(QStringLiteral("grouped.sqlite")).toStdString();
        shop_backend::Database database(path);
        database.execute("CREATE TABLE rows (id INTEGER PRIMARY KEY)");
        shop_backend::ReadConnection reads(path);
        shop_backend::CommitGroup commits(database);

        std::vector<GroupedOutcome> outcomes(writes.size());
        std::vector<std::thread> writers;
        std::atomic<std::size_t> started = 0;
        {
            // Held as a reader would: the writes meanwhile wait and then go as one group.
            auto reader = database.lock();
            for (std::size_t i = 0; i < writes.size(); ++i) {
                writers.emplace_back([&, i] {
                    const int row = static_cast<int>(i);
                    ++started;
                    try {
                        commits.run([&](shop_backend::DatabaseTransaction& own) {
                            groupedWrite(database, own, writes[i], row);
                        });
                        outcomes[i].committedOnReturn = groupedRowCommitted(reads, row);
                    } catch (const std::exception&) {
                        outcomes[i].threw = true;
                    }
                });
            }
            QTRY_COMPARE(started.load(), writes.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        for (std::thread& writer : writers)
            writer.join();

        for (std::size_t i = 0; i < writes.size(); ++i) {
            const int row = static_cast<int>(i);
            const bool kept = groupedRowCommitted(reads, row);
            switch (writes[i]) {
            case GroupedWrite::Commits:
                // Committed, or failed with a transaction that SQLite ended: never lost in silence.
                QCOMPARE(kept, !outcomes[i].threw);
                QCOMPARE(outcomes[i].committedOnReturn, kept);
                break;
            case GroupedWrite::Throws:
            case GroupedWrite::LosesTheTransaction:
                QVERIFY(outcomes[i].threw);
                QVERIFY(!kept);
                break;
            case GroupedWrite::RollsBack:
                QVERIFY(!outcomes[i].threw);
                QVERIFY(!kept);
                break;
            }
        }
        // Only a lost transaction takes the other writes with it.
        const bool anyLost = std::find(writes.begin(), writes.end(), GroupedWrite::LosesTheTransaction) != writes.end();
        for (std::size_t i = 0; i < writes.size(); ++i) {
            if (writes[i] == GroupedWrite::Commits && !anyLost)
                QVERIFY2(!outcomes[i].threw, qPrintable(QString::number(i)));
        }
        // The database goes on: a later write commits on its own.
        commits.run([&](shop_backend::DatabaseTransaction& own) { groupedWrite(database, own, GroupedWrite::Commits, 99); });
        QVERIFY(groupedRowCommitted(reads, 99));
    }
};

ZZ_TEST_GUILESS_MAIN(commit_group_test, CommitGroupTest)
#include "commit_group_test.moc"
