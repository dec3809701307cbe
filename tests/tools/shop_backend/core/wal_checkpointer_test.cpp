// The backend's write-ahead log is copied into the database file off the requests'
// connection, as SQLite itself would have done on the commit that filled it.

#include "database.h"
#include "database_transaction.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include "test_entries.h"

namespace {

// One row a commit, each inserted by `insertSql` with the value `valueOf(i)` bound as ?1.
template <typename ValueOf>
void commitRowsOneByOne(shop_backend::Database& database, int commits, const char* insertSql, ValueOf valueOf)
{
    for (int i = 0; i < commits; ++i) {
        shop_backend::DatabaseTransaction transaction(database);
        auto insert = database.prepare(insertSql);
        insert.bind(1, std::int64_t {valueOf(i)});
        insert.step();
        transaction.commit();
    }
}

} // namespace

class WalCheckpointerTest : public QObject {
    Q_OBJECT

private slots:
    void shouldCopyAFullLogIntoTheFileWithoutAnotherWrite()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("copied.sqlite"));
        shop_backend::Database database(path.toStdString());
        database.execute("CREATE TABLE pages (body BLOB)");
        // A page of its own for each commit: the log passes the copy's threshold.
        constexpr int kCommits = 1500;
        constexpr int kPageBytes = 4000;
        commitRowsOneByOne(database, kCommits, "INSERT INTO pages VALUES (zeroblob(?1))", [](int) { return kPageBytes; });

        // Until a copy, the file holds the table's definition alone.
        QTRY_VERIFY(QFileInfo(path).size() >= std::int64_t {1000} * kPageBytes);
    }

    void shouldKeepTheLogBoundedUnderWritesThatNeverPause()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("busy.sqlite"));
        shop_backend::Database database(path.toStdString());
        database.execute("CREATE TABLE sales (serial INTEGER)");
        // A page or more a commit, more than twice the pages at which the writer copies.
        constexpr int kCommits = 25000;
        commitRowsOneByOne(database, kCommits, "INSERT INTO sales VALUES (?1)", [](int i) { return i; });

        // The log's file keeps the size of its longest run; a frame of it is a page of
        // 4 KiB and a header of 24 bytes. Never copied, it would hold a frame for each of
        // the 25,000 commits; the writer copies it at 10,000 frames, and on a busy machine
        // a copy of the thread may hold that off for a few thousand more.
        const qint64 longestLog = QFileInfo(path + QStringLiteral("-wal")).size();
        QVERIFY2(longestLog < std::int64_t {20000} * (4096 + 24), qPrintable(QString::number(longestLog)));
    }
};

ZZ_TEST_GUILESS_MAIN(wal_checkpointer_test, WalCheckpointerTest)
#include "wal_checkpointer_test.moc"
