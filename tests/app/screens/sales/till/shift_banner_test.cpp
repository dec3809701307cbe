/*
 * Runs the till's shift banner against a local backend and checks both what it shows and what it
 * reports to its host. A test first brings the till into a named state with prepare(), through the
 * local store, the repository or a direct request to the backend. showBanner() then makes the
 * banner and waits for two reported states, one from the local load and one after the backend has
 * been asked. The callbacks count into a Told, so later steps are checked as exact counts on top
 * of those two. The testbed and the currency provider are shared by all tests, while each test has
 * its own banner.
 */
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "db/database_helper.h"
#include "db/ledger_draft.h"
#include "db/pos_local_store.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/audit/audit_api.h"
#include "screens/audit/audit_filters.h"
#include "screens/audit/widgets/audit_filter_bar.h"
#include "screens/audit/widgets/audit_shifts_tab.h"
#include "screens/sales/till/cash_movement_dialog.h"
#include "screens/sales/till/counter_name_dialog.h"
#include "screens/sales/till/shift_banner.h"
#include "screens/sales/till/shift_banner_card.h"
#include "screens/sales/till/shift_open_dialog.h"
#include "screens/state/currency_provider.h"
#include "screenshot.h"
#include "test_entries.h"
#include "till_look_faults.h"
#include "till_testbed.h"
#include "ui/fit_label.h"
#include "ui/kit_button.h"
#include "ui/pill.h"
#include "backend_paths.h"

using Json = nlohmann::ordered_json;

namespace {


// What the banner told its host.
struct Told {
  int states = 0;
  int errors = 0;
  int changed = 0;
};

// The visible child of that name; the content a reload replaced may linger until deleted.
template <typename Widget>
Widget* shownChild(QWidget* banner, const char* name) {
  // The search covers all descendants, so a dialog opened from the banner is found too. Among
  // several children of the same name the first one not hidden wins, and null means that none is
  // shown.
  for (Widget* child : banner->findChildren<Widget*>(QString::fromLatin1(name))) {
    if (child->isVisibleTo(banner)) {
      return child;
    }
  }
  return nullptr;
}

// The tile's figure without the marks that keep it left to right.
QString bannerValueOf(QWidget* banner, const char* tile) {
  auto* shown = shownChild<PosStatTile>(banner, tile);
  // A missing tile gives an empty string, which lets the data rows write an empty expected value
  // for a till without that tile. The mark removed is U+200E.
  return shown != nullptr ? shown->valueLabel()->text().remove(QChar(0x200E)) : QString();
}

QString pillText(QWidget* banner, const char* name) {
  auto* pill = shownChild<Pill>(banner, name);
  return pill != nullptr ? pill->text() : QString();
}

QString labelText(QWidget* banner, const char* name) {
  auto* label = shownChild<QLabel>(banner, name);
  return label != nullptr ? label->text() : QString();
}

}  // namespace

// The till's status strip over a real shop_backend: the owner (or staff member sam) at
// terminal till-1 of shop-1.
class ShiftBannerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    till_ = std::make_unique<TillTestbed>();
    // The currency service is built on the testbed's api, so the testbed must exist first;
    // cleanupTestCase() lets go of the two in the opposite order.
    currency_ = std::make_unique<CurrencyProvider>(CurrencyService(*till_->api));
  }
  void init() {
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    till_->reset();
  }
  // The banner's callbacks refer to a Told on the test function's stack, so the banner is dropped
  // as soon as the test has returned.
  void cleanup() { banner_.reset(); }
  void cleanupTestCase() {
    currency_.reset();
    till_.reset();
  }

  // What each till shows once the banner has loaded it and asked the backend.
  void shouldShowTheTillAsLoaded_data() {
    QTest::addColumn<QString>("till");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<bool>("forceClosed");
    QTest::addColumn<QString>("openedBy");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three rows waiting, no shift") << "waiting" << false << "3 waiting to sync" << false << "" << "";
    QTest::newRow("nothing waiting, no shift") << "idle" << false << "" << false << "" << "";
    // The shift counts as open although the backend has closed it: the till's own row is still
    // open and gets a badge. It was opened with 10000, which the tile shows as 100.00.
    QTest::newRow("closed at the backend") << "force closed" << true << "" << true << "" << "\u20A8 100.00";
    QTest::newRow("opened by the owner's e-mail, blind")
        << "opened by owner" << true << "" << false << "Opened by Owner" << ShiftBannerCard::kBlindFigure;
  }
  void shouldShowTheTillAsLoaded() {
    QFETCH(QString, till);
    QFETCH(bool, open);
    QFETCH(QString, pending);
    QFETCH(bool, forceClosed);
    QFETCH(QString, openedBy);
    QFETCH(QString, expected);
    prepare(till);

    Told told;
    showBanner(told);

    QCOMPARE(banner_->state()->shift.has_value(), open);
    QCOMPARE(labelText(banner_.get(), "bannerStatus"),
             open ? QStringLiteral("SHIFT OPEN") : QStringLiteral("SHIFT CLOSED"));
    QCOMPARE(pillText(banner_.get(), "bannerPendingBadge"), pending);
    QCOMPARE(shownChild<Pill>(banner_.get(), "bannerForceClosedBadge") != nullptr, forceClosed);
    QCOMPARE(labelText(banner_.get(), "bannerOpenedBy"), openedBy);
    QCOMPARE(bannerValueOf(banner_.get(), "bannerExpected"), expected);
    // Loading and refreshing report states but never a change; that callback is kept for what the
    // user saves.
    QCOMPARE(told.changed, 0);
  }

  void shouldShowTheBannerWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("till");
    // Two languages by three tills give six rows. The idle till is left out.
    for (const char* language : {"en", "ar"}) {
      for (const char* till : {"waiting", "force closed", "opened by owner"}) {
        QTest::addRow("%s, %s", till, language) << QString::fromLatin1(language) << QString::fromLatin1(till);
      }
    }
  }
  void shouldShowTheBannerWhole() {
    QFETCH(QString, language);
    QFETCH(QString, till);
    // Loaded before the banner is made, replacing the English that init() has set.
    QVERIFY(Localizer::instance().load(language));
    prepare(till);
    Told told;
    showBanner(told);
    banner_->resize(1100, banner_->sizeHint().height());
    // The layout settles, and the window follows its content, as the event loop turns.
    QTest::qWait(80);
    // Polled because the layout may still be moving after the wait above. If it never settles, the
    // message lists the remaining faults.
    QTRY_VERIFY2(tillLookFaults(banner_.get()).isEmpty(),
                 qPrintable(tillLookFaults(banner_.get()).join(QStringLiteral("\n"))));

    // The name is made from till and language with blanks replaced: "force closed" in "en" gives
    // shift_banner_force_closed_en.
    QVERIFY(!saveScreenshot(banner_.get(), QStringLiteral("shift_banner_%1_%2").arg(till, language).replace(' ', '_'))
                 .isEmpty());
  }

  // A cancelled dialog saved nothing: no reload and nothing to tell. A saved open reloads
  // and then tells the host; a saved movement only reloads.
  void shouldReloadOnlyAfterASave() {
    // The state count runs 2 after showBanner(), still 2 after the cancelled dialog, 3 after the
    // saved open and 4 after the saved movement. The change count goes from 0 to 1 at the open and
    // stays there.
    Told told;
    showBanner(told);

    banner_->_open();
    auto* cancelled = banner_->findChild<ShiftOpenDialog*>();
    QVERIFY(cancelled != nullptr && cancelled->isVisible());
    cancelled->cancelButton()->click();
    // That nothing happens cannot be polled for, so the test gives an unwanted reload 200 ms to
    // show itself before it compares the counts.
    QTest::qWait(200);
    QCOMPARE(told.states, 2);
    QCOMPARE(told.changed, 0);

    shownChild<KitButton>(banner_.get(), "bannerOpen")->click();
    // Looked up by visibility, because the cancelled dialog may still be among the banner's
    // children.
    auto* opening = shownChild<ShiftOpenDialog>(banner_.get(), "shiftOpenDialog");
    QVERIFY(opening != nullptr);
    opening->floatField()->setText(QStringLiteral("100"));
    // The owner names the unnamed counter as the shift opens.
    QVERIFY(opening->counterField() != nullptr);
    opening->counterField()->setText(QStringLiteral("Front"));
    opening->openButton()->click();
    QTRY_COMPARE(told.changed, 1);
    // Compared without waiting: the change is told after the reload, so the third state must
    // already be counted by now.
    QCOMPARE(told.states, 3);
    QVERIFY(banner_->state()->shift.has_value());

    // The movement button belongs to the content of an open shift, so the test waits until the
    // reloaded content shows it.
    QTRY_VERIFY(shownChild<KitButton>(banner_.get(), "bannerMovement") != nullptr);
    shownChild<KitButton>(banner_.get(), "bannerMovement")->click();
    auto* movement = shownChild<CashMovementDialog>(banner_.get(), "cashMovementDialog");
    QVERIFY(movement != nullptr);
    movement->amountField()->setText(QStringLiteral("50"));
    movement->saveButton()->click();
    QTRY_COMPARE(told.states, 4);
    QCOMPARE(told.changed, 1);
    // The 50 typed is held as 5000. The sign depends on whether the movement takes cash out or
    // puts it in, which this test leaves at the dialog's default, hence the absolute value.
    QCOMPARE(std::abs(banner_->state()->summary->cashNet), qint64(5000));
  }

  // Only a manager renames the counter; the new name shows once saved.
  void shouldOfferTheCounterNameToManagersOnly_data() {
    QTest::addColumn<bool>("staff");
    QTest::newRow("owner") << false;
    QTest::newRow("staff") << true;
  }
  void shouldOfferTheCounterNameToManagersOnly() {
    QFETCH(bool, staff);
    if (staff) {
      // Staff must be signed in before showBanner(), so that the banner loads with sam's rights
      // from the start.
      till_->signInAsStaff();
    }
    Told told;
    showBanner(told);

    shownChild<KitButton>(banner_.get(), "bannerCounter")->click();

    auto* naming = shownChild<CounterNameDialog>(banner_.get(), "counterNameDialog");
    // For staff the button is still there and is clicked, but no dialog may come of it.
    QCOMPARE(naming != nullptr, !staff);
    if (naming != nullptr) {
      naming->nameField()->setText(QStringLiteral("Front"));
      naming->saveButton()->click();
      // The third state is the reload after the rename. The host hears of no change, because the
      // shift itself is as it was.
      QTRY_COMPARE(told.states, 3);
      QCOMPARE(shownChild<KitButton>(banner_.get(), "bannerCounter")->text(), QStringLiteral("Front"));
      QCOMPARE(told.changed, 0);
    }
  }

  // As at the demo shop: the till at the shop's second counter, which has no name, is
  // called what the owner's audit calls that counter, in its terminal list and its shifts.
  void shouldNameTheCounterAsTheAuditDoes_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QStringLiteral("en");
    QTest::newRow("ar") << QStringLiteral("ar");
  }
  void shouldNameTheCounterAsTheAuditDoes() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    // The first counter gets a name and the second is registered without one, so the till under
    // test has to fall back to its number.
    QCOMPARE(till_->owner.send("PUT", QStringLiteral("/api/pos/terminals/till-1"),
                               {{"user_id", "shop-1"}, {"label", "Front desk"}})
                 .status,
             200);
    QCOMPARE(till_->owner.send("POST", QStringLiteral("/api/device/register"),
                               {{"user_id", "shop-1"}, {"device_id", "till-2"}})
                 .status,
             200);
    // The device id decides which till the repository and the banner work for, so it is switched
    // before the shift is opened. That shift is the single row the audit history returns below.
    QVERIFY(SettingsStore::instance().set(keys::deviceId, QStringLiteral("till-2")));
    QVERIFY(QCoro::waitFor(till_->repository().openShift(std::nullopt, 5000)).ok());
    Told told;
    showBanner(told);
    const QString tillName = shownChild<KitButton>(banner_.get(), "bannerCounter")->text();

    const AuditApi audit(*till_->api);
    const AuditApi::Answer filters = QCoro::waitFor(audit.filters());
    const AuditApi::Answer shifts = QCoro::waitFor(audit.shiftHistory(AuditFilters()));
    QVERIFY(filters.ok() && shifts.ok());
    const Json& terminals = filters.value()["terminals"];
    AuditFilterBar bar({});
    bar.setState(AuditFilters(), Json::array(), terminals, false);
    // If the terminal were missing, findData() would give -1 and itemText() an empty string, so
    // the comparison below would fail.
    const int entry = bar.terminalBox()->findData(QStringLiteral("till-2"));
    QCOMPARE(bar.terminalBox()->itemText(entry), tillName);
    QCOMPARE(shifts.value()["data"].size(), std::size_t{1});
    QCOMPARE(AuditShiftsTab::counterOf(shifts.value()["data"][0], terminals), tillName);
    // The checks above prove only that banner and audit agree. This one pins the name itself: the
    // numbered counter text of the loaded language with 2 for n.
    QCOMPARE(tillName,
             l10n::text("pos_counter_numbered", QMap<QString, QString>{{QStringLiteral("n"), QStringLiteral("2")}}));
  }

  // The first load fails: the reason and a retry. A later failure keeps the figures.
  void shouldKeepTheLastStateWhenALoadFails() {
    SettingsStore& settings = SettingsStore::instance();
    // Without a shop id the till has no session, so the load fails before any state is told.
    QVERIFY(settings.remove(keys::shopId));
    Told told;
    // showBanner() is of no use here, since it insists on two states and no error.
    banner_ = makeBanner(told);
    banner_->show();
    QTRY_COMPARE(told.errors, 1);
    QCOMPARE(labelText(banner_.get(), "bannerErrorText"), Localizer::instance().text(QStringLiteral("pos_err_no_session")));

    QVERIFY(settings.set(keys::shopId, SignedInOwner::kShop));
    QVERIFY(QCoro::waitFor(till_->repository().openShift(std::nullopt, 12345)).ok());
    shownChild<KitButton>(banner_.get(), "bannerRetry")->click();
    // These are the first two states of this banner, as the failed load told none: the local load
    // and the one after the backend's answer. The float of 12345 must show as 123.45.
    QTRY_COMPARE(told.states, 2);
    const QString figure = bannerValueOf(banner_.get(), "bannerExpected");
    QCOMPARE(figure, QStringLiteral("\u20A8 123.45"));

    QVERIFY(settings.remove(keys::shopId));
    banner_->_reload();
    QTRY_COMPARE(told.errors, 2);
    // After the second failure the error and the last good state stand side by side, and the tile
    // keeps its figure.
    QVERIFY(banner_->error().has_value());
    QVERIFY(banner_->state()->shift.has_value());
    QCOMPARE(bannerValueOf(banner_.get(), "bannerExpected"), figure);
  }

  // The banner closed while its refresh is held at the backend: the refresh still writes
  // what the backend said, and neither it nor the load after it touches the banner or its
  // host (the sanitizer build would stop on it).
  void shouldEndARefreshWhoseBannerWasClosed() {
    // Within the testbed's time limit for an answer.
    constexpr int kHoldMs = 700;
    const QString bootstrap = QStringLiteral("/api/pos/bootstrap");
    prepare(QStringLiteral("force closed"));
    // prepare() has opened one shift, so the first row is the one the backend has closed.
    const QString shiftUuid = QString::fromStdString(TillTestbed::shiftRows().front()["shift_uuid"].get<std::string>());
    // One bootstrap request is held for 700 ms. The local load does not wait for it, which is why
    // a single state is told before the banner goes.
    till_->inject(bootstrap, {{"method", "GET"}, {"delay_ms", kHoldMs}, {"times", 1}});
    Told told;
    banner_ = makeBanner(told);
    banner_->show();
    // The count of one shows that the request has reached the backend. Closing the banner any
    // earlier might end it before there was a refresh to outlive it.
    QTRY_COMPARE(till_->owner.requestsTo("GET", bootstrap), 1);
    QCOMPARE(told.states, 1);
    banner_.reset();

    // Up to 2100 ms are allowed. The row can learn of the forced close only from the held answer,
    // so this proves that the refresh ran to its end without its banner.
    QTRY_COMPARE_WITH_TIMEOUT(TillTestbed::shiftRow(shiftUuid).value()["remote_state"], Json("force_closed"),
                              3 * kHoldMs);
    // Leaves time for the load that follows the refresh. Told is still alive here, so a late
    // callback would be counted and fail the checks below.
    QTest::qWait(kHoldMs);
    QCOMPARE(told.states, 1);
    QCOMPARE(told.errors, 0);
  }

 private:
  // Must run before the banner is made. A name without a branch, such as "idle", leaves the till
  // as the reset made it.
  void prepare(const QString& till) {
    PosShiftRepository repository = till_->repository();
    if (till == u"waiting") {
      PosLocalStore store(DatabaseHelper::instance());
      for (int row = 1; row <= 3; ++row) {
        LedgerDraft draft;
        // Each row has its own id and idempotency key, sale-1 with sale-key-1 and so on, so the
        // three count as separate entries waiting to be sent.
        draft.id = QStringLiteral("sale-%1").arg(row);
        draft.tenantId = SignedInOwner::kShop;
        draft.kind = QStringLiteral("sale");
        draft.endpoint = QStringLiteral("/api/sales");
        draft.method = QStringLiteral("POST");
        draft.idempotencyKey = QStringLiteral("sale-key-%1").arg(row);
        QVERIFY(store.insertLedger(draft).ok());
      }
    } else if (till == u"force closed") {
      const PosResult<ShiftState> opened = QCoro::waitFor(repository.openShift(std::nullopt, 10000));
      // Nothing pending means that the open has reached the backend, which must know the shift
      // before it can be asked to close it.
      QVERIFY(opened.ok() && opened->pending == 0);
      const Json shiftUuid = (*opened->shift)["shift_uuid"];
      // Sent straight to the backend, past the till's repository, so the local row stays open
      // until the banner refreshes. The counted cash of 100 equals the float of 10000 the shift
      // was opened with.
      QCOMPARE(till_->owner
                   .send("POST", kShiftClose,
                         {{"user_id", "shop-1"}, {"shift_uuid", shiftUuid}, {"terminal_id", "till-1"},
                          {"z_seq", 1}, {"counted_cash", 100}, {"z_snapshot", Json::object()}})
                   .status,
               200);
    } else if (till == u"opened by owner") {
      // This shift exists at the backend alone, so the banner can show it only after its refresh.
      QCOMPARE(till_->owner
                   .send("POST", kShiftOpen,
                         {{"user_id", "shop-1"}, {"shift_uuid", "server-shift"}, {"terminal_id", "till-1"},
                          {"opened_by_id", "owner-1"}, {"opened_by_name", "olive@shop.test"},
                          {"opening_float", 80}, {"client_opened_at", "2026-12-01T09:00:00+05:00"},
                          {"business_date", "2026-12-01"}})
                   .status,
               200);
      // Signed in after the shift stands, so that the person looking at the banner is not the one
      // who opened it.
      till_->signInAsStaff();
    }
  }

  std::unique_ptr<ShiftBanner> makeBanner(Told& told) {
    // The lambdas hold told by reference, so it has to live as long as the banner can still call
    // them.
    return std::make_unique<ShiftBanner>(
        ShiftBanner::Services{.api = *till_->api, .currency = *currency_},
        ShiftBanner::Callbacks{.onChanged = [&told] { ++told.changed; },
                               .onState = [&told](const ShiftState&) { ++told.states; },
                               .onError = [&told](const PosError&) { ++told.errors; }});
  }

  // Shown, loaded and brought in line with the backend: two states told.
  void showBanner(Told& told) {
    banner_ = makeBanner(told);
    banner_->show();
    // A failed check here or below returns from this helper alone, and the calling test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(banner_.get()));
    QTRY_COMPARE(told.states, 2);
    QCOMPARE(told.errors, 0);
    QVERIFY(!banner_->isLoading());
  }

  std::unique_ptr<TillTestbed> till_;
  std::unique_ptr<CurrencyProvider> currency_;
  // Declared last and so destroyed first, before the currency provider and the api it was given.
  std::unique_ptr<ShiftBanner> banner_;
};

ZZ_TEST_ENTRY(shift_banner_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  // Created after the application and destroyed before it, as widgets need a living QApplication.
  ShiftBannerTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shift_banner_test.moc"
