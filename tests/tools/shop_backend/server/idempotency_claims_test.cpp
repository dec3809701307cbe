// A key's claim answers for it until the write that holds it has ended: its answer is
// kept with the write's own transaction, so another request with the key must neither
// run the write again while that transaction is open, nor wait for it.

#include "database.h"
#include "database_transaction.h"
#include "idempotency_store.h"

#include <QTemporaryDir>
#include <QTest>
#include "test_entries.h"

#include <chrono>
#include <future>

namespace {

using Outcome = shop_backend::IdempotencyStore::Outcome;

// The claim of another request thread, as the server's requests each have their own.
shop_backend::IdempotencyStore::Claim claimElsewhere(shop_backend::IdempotencyStore& store,
    const shop_backend::IdempotencyStore::KeyUse& use)
{
    auto claim = std::async(std::launch::async, [&] { return store.claim(use); });
    if (claim.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        qFatal("a claim waited for the write that holds the key");
    return claim.get();
}

} // namespace

class IdempotencyClaimsTest : public QObject {
    Q_OBJECT

private slots:
    void shouldAnswerForAKeyUntilItsWriteHasEnded_data()
    {
        QTest::addColumn<bool>("committed");
        QTest::addColumn<Outcome>("afterwards");
        QTest::newRow("committed: the first answer again") << true << Outcome::Replay;
        QTest::newRow("rolled back: free for the retry") << false << Outcome::Claimed;
    }

    void shouldAnswerForAKeyUntilItsWriteHasEnded()
    {
        QFETCH(bool, committed);
        QFETCH(Outcome, afterwards);
        const QTemporaryDir folder;
        shop_backend::Database database(folder.filePath(QStringLiteral("keys.sqlite")).toStdString());
        shop_backend::IdempotencyStore store(database);
        const shop_backend::IdempotencyStore::KeyUse use {"shop-1", "key-1", "owner-1", "POST", "/api/sales",
            R"({"total": 1250})"};
        const auto answer = shop_backend::Answer::success(201, {{"id", "sale-1"}});
        QCOMPARE(store.claim(use).outcome, Outcome::Claimed);
        {
            shop_backend::DatabaseTransaction write(database);
            store.record(use, answer);
            QCOMPARE(claimElsewhere(store, use).outcome, Outcome::InProgress);
            if (committed)
                write.commit();
            else
                write.rollback();
            QCOMPARE(claimElsewhere(store, use).outcome, Outcome::InProgress);
        }
        store.release(use);

        const auto claim = claimElsewhere(store, use);
        QCOMPARE(claim.outcome, afterwards);
        if (afterwards == Outcome::Replay) {
            QCOMPARE(claim.answer.status, 201);
            QCOMPARE(claim.answer.body, answer.body);
        }
        // Another request never takes over the key, held or kept.
        auto other = use;
        other.body = R"({"total": 990})";
        QCOMPARE(claimElsewhere(store, other).outcome, Outcome::OtherRequest);
    }
};

ZZ_TEST_GUILESS_MAIN(idempotency_claims_test, IdempotencyClaimsTest)
#include "idempotency_claims_test.moc"
