// The ledger without widgets against the local backend: the query of each load, the
// balance it keeps as entries are added and deleted (a read that overlaps a save
// included), a deletion or a save that fails, and the newest load's answer winning.

#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "ledger_fixture.h"
#include "screens/vendors/ledger/vendor_ledger_controller.h"
#include "screens/vendors/model/vendor_fields.h"
#include "signed_in_owner.h"
#include "stopped_backend.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using BalanceStatus = LedgerBalance::Status;
using ledger_fixture::addEntry;
using ledger_fixture::addVendor;
using ledger_fixture::ledgerPath;
using ledger_fixture::listed;

// Reads the first argument of each recorded emission, in the order they were emitted. It suits
// only signals that carry at least one argument convertible to text, since at(0) needs one to be
// there.
QStringList signalTexts(const QSignalSpy& spy) {
  QStringList found;
  for (const QList<QVariant>& call : spy) {
    found << call.at(0).toString();
  }
  return found;
}

// Keeps the order of the rows, so comparing the result with an expected list checks how many lines
// are shown and in what order, not just which types occur.
QStringList lineTypes(const QList<LedgerLine>& rows) {
  QStringList found;
  for (const LedgerLine& line : rows) {
    found << line.type;
  }
  return found;
}

}  // namespace

// Drives one VendorLedgerController at a time against the backend of a shared SignedInOwner. Qt
// Test runs init() before each test and each data row, and cleanup() after it. A typical test
// stores a vendor through the fixture, calls open() to load its ledger, injects a backend rule if
// an answer must fail or come late, then awaits the controller's task and compares rows, balance
// and signals. Amounts given to the fixture are whole units, while the controller counts minor
// units, so 500 there is 50000 here.
class VendorLedgerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    // The path has to be set before load(), which reads the language from it. English is needed
    // because some tests compare finished messages.
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void init() { owner_->reset(); }

  // The controller is built on the owner's api, so it goes before the next init() resets the owner
  // and before cleanupTestCase() destroys it.
  void cleanup() { ledger_.reset(); }

  void cleanupTestCase() { owner_.reset(); }

  // Each value as text; "type" even for "All"; a date only when set; never the shop.
  void shouldAskForThePageWithItsFilters_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("query");
    QTest::newRow("as the page opens") << "All" << QDate() << QDate()
                                       << QStringList{"page=1", "limit=15", "type=All"};
    QTest::newRow("a from day alone") << "All" << QDate(2024, 3, 5) << QDate()
                                      << QStringList{"page=1", "limit=15", "type=All", "dateFrom=2024-03-05"};
    QTest::newRow("payments to a day") << "Payment" << QDate() << QDate(2025, 1, 9)
                                       << QStringList{"page=1", "limit=15", "type=Payment", "dateTo=2025-01-09"};
    // The dates are sent as chosen: a start after the end is neither swapped nor dropped.
    QTest::newRow("a range the wrong way round")
        << "Purchase" << QDate(2025, 2, 1) << QDate(2025, 1, 1)
        << QStringList{"page=1", "limit=15", "type=Purchase", "dateFrom=2025-02-01", "dateTo=2025-01-01"};
  }

  void shouldAskForThePageWithItsFilters() {
    QFETCH(QString, type);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, query);
    const Json vendor = addVendor(*owner_, QStringLiteral("Lens Lab"), 0);
    open(vendor);
    QCoro::waitFor(ledger_->chooseType(type));
    // An unset QDate is invalid, so the choice is not made at all and the query must then lack
    // that key.
    if (from.isValid()) {
      QCoro::waitFor(ledger_->chooseFrom(from));
    }
    if (to.isValid()) {
      QCoro::waitFor(ledger_->chooseTo(to));
    }
    // Opening the page and choosing filters can each cause a read, so only the last query is
    // expected to hold the whole selection.
    const QStringList asked = owner_->queries("GET", ledgerPath(vendor));
    QVERIFY(!asked.isEmpty());
    QStringList items = asked.last().split(QLatin1Char('&'));
    // Sorting both sides makes the order of the parameters irrelevant, while a missing, extra or
    // repeated one still fails.
    items.sort();
    query.sort();
    QCOMPARE(items, query);
  }

  // Follows one balance through its signs: 50000 less a payment of 20000 is 30000, still payable;
  // deleting that payment restores 50000; a payment of 60000 then leaves -10000, an advance.
  void shouldMoveTheBalanceWithTheEntriesMadeHere() {
    const Json vendor = addVendor(*owner_, QStringLiteral("Frame House"), 500);
    open(vendor);
    QCOMPARE(ledger_->balance().minorUnits(), 50000);

    QCOMPARE(QCoro::waitFor(ledger_->addEntry(QStringLiteral("Payment"), 20000, QStringLiteral(" R-1 "),
                                              QStringLiteral(" cash "))),
             std::nullopt);
    QCOMPARE(ledger_->balance().minorUnits(), 30000);
    QCOMPARE(int(ledger_->balance().status()), int(BalanceStatus::Payable));
    // The body carries whole units, 200.0 for the 20000 passed in, and the blanks around the
    // tracking id and description are gone.
    const Json posted = Json::parse(owner_->lastRequest("POST").at("body").get<std::string>());
    QCOMPARE(posted, (Json{{"user_id", "shop-1"},
                           {"vendor_id", vendor.at("id")},
                           {"transaction_type", "Payment"},
                           {"amount", 200.0},
                           {"tracking_id", "R-1"},
                           {"description", "cash"}}));
    // The new row may arrive after addEntry() has finished, so this polls. The deletion below
    // needs the row to be there.
    QTRY_COMPARE(ledger_->rows().size(), 1);

    QCoro::waitFor(ledger_->deleteEntry(ledger_->rows().at(0)));
    QCOMPARE(ledger_->balance().minorUnits(), 50000);
    QCOMPARE(ledger_->rows().size(), 0);

    QCOMPARE(QCoro::waitFor(ledger_->addEntry(QStringLiteral("Payment"), 60000, {}, {})), std::nullopt);
    QCOMPARE(ledger_->balance().minorUnits(), -10000);
    QCOMPARE(int(ledger_->balance().status()), int(BalanceStatus::Advance));
  }

  // Two screens of one vendor: each shows the backend's balance after its save or load,
  // not only the entries made on it.
  void shouldShowTheBackendsBalanceAfterEachSaveAndLoad() {
    const Json vendor = addVendor(*owner_, QStringLiteral("Twin Lab"), 100);
    open(vendor);
    VendorLedgerController other(*owner_->api, vendor);
    QCoro::waitFor(other.fetchLedger());

    QCOMPARE(QCoro::waitFor(ledger_->addEntry(QStringLiteral("Purchase"), 50, {}, {})), std::nullopt);
    QCOMPARE(QCoro::waitFor(other.addEntry(QStringLiteral("Payment"), 30, {}, {})), std::nullopt);

    // 10000 + 50 - 30 = 10020. This controller loaded before the purchase was made on the other
    // one, so counting only its own payment would give 9970.
    QTRY_COMPARE(other.balance().minorUnits(), 10020);
    QCoro::waitFor(ledger_->fetchLedger());
    QCOMPARE(ledger_->balance().minorUnits(), 10020);
    QCOMPARE(ledger_->rows().size(), 2);
  }

  void shouldLeaveNothingOwedAfterCentsThatCancelOut() {
    open(addVendor(*owner_, QStringLiteral("Cases Co"), 0));
    // In doubles 0.1 + 0.2 - 0.3 leaves a tiny remainder that would still look like a debt. In
    // minor units 10 + 20 - 30 is exactly 0, which gives the Clear status.
    for (const auto& [type, amount] : {std::pair{"Purchase", 10}, std::pair{"Purchase", 20}, std::pair{"Payment", 30}}) {
      QCOMPARE(QCoro::waitFor(ledger_->addEntry(QString::fromLatin1(type), amount, {}, {})), std::nullopt);
    }
    QCOMPARE(ledger_->balance().minorUnits(), 0);
    QCOMPARE(int(ledger_->balance().status()), int(BalanceStatus::Clear));
  }

  // A read that the backend answers while an entry is on its way may count it already;
  // the entry's own answer must not count it a second time.
  void shouldCountAnEntryOnceWhenAReadOverlapsItsSave() {
    const QString name = QStringLiteral("Slow Lab");
    open(addVendor(*owner_, name, 0));
    owner_->backend.inject(
        {{"path", "/api/vendors/ledger"}, {"method", "POST"}, {"hold_answer_ms", 3000}, {"times", 1}});
    // The task starts running when it is created, and keeping it instead of awaiting it lets the
    // read below happen while the save is still open.
    QCoro::Task<std::optional<QString>> saving = ledger_->addEntry(QStringLiteral("Purchase"), 1000, {}, {});
    // Stored, with its answer still held back.
    QTRY_COMPARE(VendorFields::balance(listed(*owner_, name)), 1000);
    QCoro::waitFor(ledger_->fetchLedger());
    QCOMPARE(ledger_->rows().size(), 1);

    // The task can only be moved, not copied, hence the move. Counting the entry from both the
    // read and this answer would show 2000.
    QCOMPARE(QCoro::waitFor(std::move(saving)), std::nullopt);
    QCOMPARE(ledger_->balance().minorUnits(), 1000);
  }

  // A refusal, or no answer at all: the entry and the balance (the backend's, with the
  // bill) stay, and the page says so.
  void shouldKeepTheBalanceWhenADeletionFails_data() {
    QTest::addColumn<Json>("rule");
    QTest::newRow("refused") << Json{{"status", 500}, {"body", {{"message", "Ledger locked"}}}};
    QTest::newRow("no answer") << Json{{"drop", true}};
  }

  void shouldKeepTheBalanceWhenADeletionFails() {
    QFETCH(Json, rule);
    const Json vendor = addVendor(*owner_, QStringLiteral("Optic Lab"), 100);
    addEntry(*owner_, vendor, "Purchase", 40);
    open(vendor);
    QCOMPARE(ledger_->rows().size(), 1);
    // A copy, because the deletion may replace the rows that a reference would point into.
    const LedgerLine bill = ledger_->rows().at(0);
    rule["method"] = "DELETE";
    // The path needs the id of the stored entry, so the rule can be completed only after the
    // ledger has loaded.
    rule["path"] = ("/api/vendors/ledger/" + bill.id->toStdString());
    owner_->backend.inject(rule);
    // Both spies are attached after open(), so they record only what the deletion emits.
    QSignalSpy failed(ledger_.get(), &VendorLedgerController::failed);
    QSignalSpy succeeded(ledger_.get(), &VendorLedgerController::succeeded);

    QCOMPARE(ledger_->balance().minorUnits(), 14000);

    QCoro::waitFor(ledger_->deleteEntry(bill));

    QCOMPARE(ledger_->balance().minorUnits(), 14000);
    QCOMPARE(ledger_->rows().size(), 1);
    QVERIFY(!ledger_->loading());
    QCOMPARE(succeeded.size(), 0);
    QCOMPARE(failed.size(), 1);
    // Filling the message with an empty argument leaves its fixed beginning, which holds for both
    // rows although the detail after it differs.
    QVERIFY2(signalTexts(failed).at(0).startsWith(Localizer::instance().text(QStringLiteral("error_deleting_entry"),
                                                                         QStringList{QString()})),
             qPrintable(signalTexts(failed).at(0)));
  }

  void shouldKeepTheBalanceWhenTheBackendRefusesAnEntry() {
    open(addVendor(*owner_, QStringLiteral("Drops Ltd"), 50));
    owner_->backend.inject({{"path", "/api/vendors/ledger"},
                            {"method", "POST"},
                            {"status", 400},
                            {"body", {{"message", "Amount too large"}}}});
    // addEntry() returns the message to show, and nullopt stands for success, so a refusal is read
    // from the result here. The balance stays at 5000 instead of rising to 5100.
    const std::optional<QString> failure =
        QCoro::waitFor(ledger_->addEntry(QStringLiteral("Purchase"), 100, {}, {}));
    QCOMPARE(failure, QStringLiteral("Error: Amount too large"));
    QCOMPARE(ledger_->balance().minorUnits(), 5000);
  }

  // A write the backend cannot take now waits in the outbox and counts as made.
  void shouldCountAnEntryKeptForLaterAsAdded() {
    open(addVendor(*owner_, QStringLiteral("Late Lab"), 10));
    owner_->backend.inject({{"path", "/api/vendors/ledger"}, {"method", "POST"}, {"status", 503}, {"times", 1}});
    QSignalSpy succeeded(ledger_.get(), &VendorLedgerController::succeeded);
    QCOMPARE(QCoro::waitFor(ledger_->addEntry(QStringLiteral("Payment"), 400, {}, {})), std::nullopt);
    // 1000 - 400 = 600, although the backend answered 503 and has not taken the payment.
    QCOMPARE(ledger_->balance().minorUnits(), 600);
    QCOMPARE(signalTexts(succeeded), QStringList{l10n::text("entry_added_success")});
  }

  // Offline, the reload comes from the cache, whose balance is from before the entry that
  // now waits in the outbox.
  void shouldKeepAnEntryMadeOfflineInTheBalance() {
    open(addVendor(*owner_, QStringLiteral("Far Lab"), 10));
    // It needs a name to live until the end of the test; a temporary would be destroyed before the
    // entry is made.
    const StoppedBackend stopped(owner_->backend);
    QCOMPARE(QCoro::waitFor(ledger_->addEntry(QStringLiteral("Purchase"), 500, {}, {})), std::nullopt);
    QCoro::waitFor(ledger_->fetchLedger(true));
    // The waiting entry is not listed as a row, yet the balance includes it: 1000 + 500 = 1500.
    QCOMPARE(ledger_->rows().size(), 0);
    QCOMPARE(ledger_->balance().minorUnits(), 1500);
  }

  void shouldShowOnlyTheNewestLoadsAnswer() {
    const Json vendor = addVendor(*owner_, QStringLiteral("Mixed Lab"), 0);
    addEntry(*owner_, vendor, "Purchase", 10);
    addEntry(*owner_, vendor, "Payment", 5);
    open(vendor);
    // The delay applies to one read only, so the older choice is answered after the newer one.
    owner_->backend.inject({{"path", ledgerPath(vendor).toStdString()}, {"delay_ms", 700}, {"times", 1}});
    QCoro::Task<> older = ledger_->chooseType(QStringLiteral("Purchase"));
    // The older read is the one held back: it must reach the backend first.
    QTRY_COMPARE(owner_->requestsTo("GET", ledgerPath(vendor)), 2);
    QCoro::waitFor(ledger_->chooseType(QStringLiteral("Payment")));
    // Waiting for the late answer as well proves that it is dropped: if it were applied, the page
    // would show the purchase of 1000 and no payment.
    QCoro::waitFor(std::move(older));
    QCOMPARE(lineTypes(ledger_->rows()), QStringList{"Payment"});
    QCOMPARE(ledger_->paymentsOnPage(), 500);
    QCOMPARE(ledger_->purchasesOnPage(), 0);
    QVERIFY(!ledger_->loading());
  }

  // The same page loads again, empty, under a pager that still counts the rest; a filter
  // goes back to page 1.
  void shouldStayOnTheSecondPageAfterDeletingItsOnlyEntry() {
    const Json vendor = addVendor(*owner_, QStringLiteral("Busy Lab"), 0);
    // Sixteen entries at 15 a page leave exactly one on page 2.
    for (int bill = 1; bill <= 16; ++bill) {
      addEntry(*owner_, vendor, "Purchase", bill);
    }
    open(vendor);
    QCOMPARE(ledger_->pager().pages, 2);
    QCoro::waitFor(ledger_->nextPage());
    QCOMPARE(ledger_->page(), 2);
    QCOMPARE(ledger_->rows().size(), 1);

    QCoro::waitFor(ledger_->deleteEntry(ledger_->rows().at(0)));

    QCOMPARE(ledger_->page(), 2);
    QCOMPARE(ledger_->rows().size(), 0);
    QCOMPARE(ledger_->total(), 15);
    // The first row number comes from the page, (2 - 1) * 15 + 1 = 16, even though only 15 entries
    // remain. The previous page stays reachable.
    QCOMPARE(ledger_->pager().from, 16);
    QVERIFY(ledger_->pager().hasPrevious);
    QCoro::waitFor(ledger_->chooseType(QStringLiteral("Purchase")));
    QCOMPARE(ledger_->page(), 1);
    QCOMPARE(ledger_->rows().size(), 15);
  }

  void shouldFailTheLoadOfAVendorWithoutATextId() {
    // The id is a number, not text, so the load must fail once and end its loading state. The
    // balance still comes from the vendor record: 3 becomes 300.
    ledger_ = std::make_unique<VendorLedgerController>(*owner_->api, Json{{"id", 12}, {"current_balance", 3}});
    QSignalSpy failed(ledger_.get(), &VendorLedgerController::failed);
    QCoro::waitFor(ledger_->fetchLedger());
    QCOMPARE(failed.size(), 1);
    QVERIFY(!ledger_->loading());
    QCOMPARE(ledger_->balance().minorUnits(), 300);
  }

 private:
  // Replaces the current controller and waits for its first load, so rows and balance are filled
  // in when it returns. Spies must be attached afterwards, as they would otherwise watch the
  // controller that was replaced.
  void open(const Json& vendor) {
    ledger_ = std::make_unique<VendorLedgerController>(*owner_->api, vendor);
    QCoro::waitFor(ledger_->fetchLedger());
  }

  // Members are destroyed in reverse order, so the controller declared after the owner goes first
  // and does not outlive the api it was given.
  std::unique_ptr<SignedInOwner> owner_;
  std::unique_ptr<VendorLedgerController> ledger_;
};

ZZ_TEST_GUILESS_MAIN(vendor_ledger_test, VendorLedgerTest)

#include "vendor_ledger_test.moc"
