/*
 * Drives the manager override dialog against a local backend and checks who may approve, what a
 * granted or failed approval leaves behind, and when the dialog may close. The staff list reaches
 * the dialog from the till's local store, while the PINs are checked at the backend, so init()
 * seeds both sides with the same staff ids before each data row. Most tests then take a dialog
 * from open(), enter a PIN through approveWith() and wait for the answer in the event loop. The
 * database file and sam's token are made once and shared by all rows.
 */
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/sales/till/manager_override_dialog.h"
#include "services/http/session_token.h"
#include "services/outbox/offline_queue.h"
#include "signed_in_owner.h"
#include "staff_pages.h"
#include "stopped_backend.h"
#include "test_entries.h"
#include "ui/kit_button.h"

using Json = nlohmann::ordered_json;

namespace {

// These ids and PINs are used both to seed the backend in init() and as input or expected values
// in the tests, so the two sides cannot drift apart.
const QString kTerminal = QStringLiteral("till-1");
const QString kStaff = QStringLiteral("sam");
const QString kApprover = QStringLiteral("erin");
const QString kApproverPin = QStringLiteral("5555");
const QString kOwnerPin = QStringLiteral("2468");

// The till's staff as the bootstrap caches them: the owner, sam and the approver erin.
const Json kStaffList = Json::array(
    {{{"staff_id", "owner-1"}, {"name", "Olivia"}, {"role", "owner"}, {"policy", Json::object()}},
     {{"staff_id", "erin"}, {"name", "Erin"}, {"role", "staff"}, {"policy", {{"is_approver", 1}}}},
     {{"staff_id", "sam"}, {"name", "Sam"}, {"role", "staff"}, {"policy", {{"max_cash_out_amount", 2000}}}}});

// userId is the shop and actorId the person at the till. The actor must be the same id that open()
// hands to approversFrom(), since the requester is left out of the approvers.
PosSession samAtTheTill() {
  return PosSession{.userId = SignedInOwner::kShop,
                    .actorId = kStaff,
                    .actorName = QStringLiteral("Sam"),
                    .accountType = QStringLiteral("staff"),
                    .terminalId = kTerminal,
                    .counterName = std::nullopt,
                    .counterNumber = std::nullopt,
                    .policy = PosSession::defaultPolicy(),
                    .settings = Json::object()};
}

}  // namespace

// The manager override against the local backend: staff member sam at terminal till-1 of
// the owner's shop asks erin (an approver with a PIN) or the owner to allow a cash-out.
class ManagerOverrideBackendTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once for the class. The staff token is made here and put back by each init(), so it has
  // to stay valid across owner_.reset().
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(folder_.isValid());
    database_ = std::make_unique<DatabaseHelper>(folder_.filePath(QStringLiteral("till.db")));
    staffToken_ = owner_.backend.createToken(kStaff, SignedInOwner::kShop, QStringLiteral("staff"));
  }

  // The reset comes first because everything after it is seeded into the fresh backend: sam's page
  // grant, the terminal, then the owner, erin and sam with their PINs or policy. If a check fails
  // here, Qt Test skips the test function for that row.
  void init() {
    owner_.reset();
    grantStaffPages(owner_.backend, owner_.token, kStaff, {QStringLiteral("POS")});
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QCOMPARE(owner_.send("POST", QStringLiteral("/api/device/register"),
                         {{"user_id", SignedInOwner::kShop.toStdString()}, {"device_id", kTerminal.toStdString()}})
                 .status,
             200);
    control({{"tenant_id", SignedInOwner::kShop.toStdString()}, {"user_id", "owner-1"}, {"role", "owner"},
             {"pin", kOwnerPin.toStdString()}});
    control({{"tenant_id", SignedInOwner::kShop.toStdString()}, {"user_id", "erin"}, {"name", "Erin"},
             {"policy", {{"is_approver", true}}}, {"pin", kApproverPin.toStdString()}});
    // Sam's limit of 20 lies below the 25 that open() asks for. The cached list writes the same
    // policies in another form: 2000 for this 20, and 1 for erin's true.
    control({{"tenant_id", SignedInOwner::kShop.toStdString()}, {"user_id", "sam"}, {"name", "Sam"},
             {"policy", {{"max_cash_out_amount", 20}}}});
    // Sam is signed in at the till.
    SettingsStore& settings = SettingsStore::instance();
    QVERIFY(settings.set(keys::uid, kStaff));
    QVERIFY(settings.set(keys::accountType, QStringLiteral("staff")));
    QVERIFY(settings.set(keys::deviceId, kTerminal));
    SessionToken::set(staffToken_);
    PosLocalStore store(*database_);
    // open() reads this cache back under the same shop id, so a list stored under another id would
    // leave the dialog without approvers.
    QVERIFY(store.cacheBootstrap(SignedInOwner::kShop, Json{{"staff", kStaffList}}).ok());
  }

  void shouldOfferTheOwnerAndTheApproverButNotTheRequester() {
    PosLocalStore store(*database_);
    // This dialog has no parent and deletes itself after closing. The QPointer turns null at that
    // moment, which is what the last check of the test waits for.
    const QPointer<ManagerOverrideDialog> dialog =
        ManagerOverrideDialog::open(nullptr, *owner_.api, store, samAtTheTill(), {.action = QStringLiteral("cash_out")});
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->approverBox()->count(), 2);
    // The cache holds the owner first, yet Erin is listed first. The data rows of the next test
    // rely on this order: index 0 is Erin, index 1 is Olivia.
    QCOMPARE(dialog->approverBox()->itemText(0), QStringLiteral("Erin  (Manager)"));
    QCOMPARE(dialog->approverBox()->itemText(1), QStringLiteral("Olivia  (Owner)"));
    dialog->cancelButton()->click();
    QTRY_VERIFY(dialog.isNull());
  }

  void shouldGrantWithTheApproversPin_data() {
    QTest::addColumn<int>("approverIndex");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("approvedBy");
    QTest::newRow("approver") << 0 << QStringLiteral("5555") << kApprover;
    // The typed text is six characters long, and erin's PIN is 5555: the blanks must be dropped
    // before the PIN is checked.
    QTest::newRow("approver, blanks around the PIN") << 0 << QStringLiteral(" 5555 ") << kApprover;
    QTest::newRow("owner") << 1 << kOwnerPin << QStringLiteral("owner-1");
  }
  void shouldGrantWithTheApproversPin() {
    QFETCH(int, approverIndex);
    QFETCH(QString, pin);
    QFETCH(QString, approvedBy);
    std::unique_ptr<ManagerOverrideDialog> dialog = open();
    QSignalSpy answered(dialog.get(), &ManagerOverrideDialog::answered);
    dialog->approverBox()->setCurrentIndex(approverIndex);
    dialog->pinField()->setText(pin);
    dialog->approveButton()->click();
    // Checked straight after the click, before the event loop has run again, so the dialog must
    // turn busy within the click itself. While it is busy the close button is hidden as well.
    QVERIFY(dialog->isBusy());
    QVERIFY(dialog->hero()->closeButton()->isHidden());
    QTRY_COMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(answered.count(), 1);
    const std::optional<OverrideResult>& outcome = dialog->outcome();
    QVERIFY(outcome && outcome->approved && !outcome->pending);
    QCOMPARE(outcome->approvedBy, approvedBy);
    // An approval without an id fails here just as one with an empty id does, because value_or()
    // turns the missing id into an empty string.
    QVERIFY(!outcome->approvalId.value_or(QString()).isEmpty());
    QCOMPARE(OfflineQueue::length(), 0);
  }

  // Each failure stays in the dialog as a sentence, with the PIN as typed, and nothing is
  // kept to be sent later.
  void shouldSayWhyTheApprovalFailed_data() {
    QTest::addColumn<int>("wrongTriesFirst");
    QTest::addColumn<bool>("backendDown");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong PIN") << 0 << false << QStringLiteral("1111") << QStringLiteral("pos_override_wrong_pin");
    // The last try uses erin's correct PIN and is still refused: after five wrong tries the count
    // decides, not the PIN.
    QTest::newRow("after five wrong PINs") << 5 << false << kApproverPin << QStringLiteral("pos_override_too_many");
    QTest::newRow("no network") << 0 << true << kApproverPin << QStringLiteral("pos_override_needs_internet");
  }
  void shouldSayWhyTheApprovalFailed() {
    QFETCH(int, wrongTriesFirst);
    QFETCH(bool, backendDown);
    QFETCH(QString, pin);
    QFETCH(QString, message);
    std::unique_ptr<ManagerOverrideDialog> dialog = open();
    for (int i = 0; i < wrongTriesFirst; ++i) {
      approveWith(*dialog, QStringLiteral("0000"));
      QCOMPARE(dialog->errorLine()->text(), Localizer::instance().text(QStringLiteral("pos_override_wrong_pin")));
    }
    // Stopped only now, so that the dialog was opened with the backend up. The object lives to the
    // end of the row and is gone before the next init() talks to the backend; the other rows hold
    // a null pointer.
    std::unique_ptr<StoppedBackend> down = backendDown ? std::make_unique<StoppedBackend>(owner_.backend) : nullptr;
    approveWith(*dialog, pin);
    QCOMPARE(dialog->errorLine()->text(), Localizer::instance().text(message));
    // The comparison above would also hold if both sides were the bare key, so this line makes
    // sure that a real sentence is shown.
    QVERIFY(!dialog->errorLine()->text().startsWith(QStringLiteral("pos_")));
    QVERIFY(dialog->errorLine()->isVisibleTo(dialog.get()));
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->outcome());
    QCOMPARE(dialog->pinField()->text(), pin);
    QVERIFY(dialog->approveButton()->isEnabled());
    QVERIFY(dialog->hero()->closeButton()->isVisible());
    QCOMPARE(OfflineQueue::length(), 0);
  }

  void shouldSendNothingForAPinTooShort() {
    std::unique_ptr<ManagerOverrideDialog> dialog = open();
    // The false tells approveWith() to expect that the dialog never turned busy; the request count
    // below confirms it from the backend's side.
    approveWith(*dialog, QStringLiteral("123"), false);
    QCOMPARE(dialog->errorLine()->text(), Localizer::instance().text(QStringLiteral("pos_override_enter_pin")));
    QCOMPARE(owner_.requestsTo("POST", QStringLiteral("/api/pos/approvals")), 0);
  }

  void shouldNotCloseWhileTheApproverIsChecked() {
    std::unique_ptr<ManagerOverrideDialog> dialog = open();
    dialog->pinField()->setText(kApproverPin);
    dialog->approveButton()->click();
    // Both ways of dismissing a dialog are tried while the request is under way, the Escape key
    // and a direct reject(). Neither may end it, and the approval that arrives afterwards must
    // still be accepted.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    dialog->reject();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->cancelButton()->isEnabled());
    QTRY_COMPARE(dialog->result(), int(QDialog::Accepted));
  }

 private:
  // A failed QCOMPARE returns from this helper alone: the failure is recorded, but the caller goes
  // on with its next line.
  void control(const Json& body) {
    QCOMPARE(owner_.send("POST", QStringLiteral("/__test/till/staff"), body).status, 200);
  }

  // Builds the dialog by its constructor instead of ManagerOverrideDialog::open(), so that the
  // test owns it and can still read result() and outcome() after it has closed.
  std::unique_ptr<ManagerOverrideDialog> open() {
    PosLocalStore store(*database_);
    const DbResult<std::vector<PosLocalStore::Row>> staff = store.cachedStaff(SignedInOwner::kShop);
    auto dialog = std::make_unique<ManagerOverrideDialog>(
        *owner_.api, samAtTheTill(),
        OverrideRequest{.action = QStringLiteral("cash_out"), .reason = QStringLiteral("Above the limit"), .amount = 25},
        ManagerOverrideModel::approversFrom(staff.value(), kStaff));
    dialog->show();
    return dialog;
  }

  // Enters the PIN for the first approver and waits for the answer.
  static void approveWith(ManagerOverrideDialog& dialog, const QString& pin, bool sent = true) {
    dialog.pinField()->setText(pin);
    // Return in the PIN field takes the place of the approve button, so the tests using this
    // helper cover the keyboard path. With sent false the wait below ends at once.
    QTest::keyClick(dialog.pinField(), Qt::Key_Return);
    QCOMPARE(dialog.isBusy(), sent);
    QTRY_VERIFY(!dialog.isBusy());
  }

  SignedInOwner owner_;
  QTemporaryDir folder_;
  // Declared after folder_, and so destroyed before it: the database is closed before the
  // temporary folder that holds its file is removed.
  std::unique_ptr<DatabaseHelper> database_;
  QString staffToken_;
};

// The private folders are set up before QApplication and outlive it, since locals are destroyed in
// reverse order.
ZZ_TEST_ENTRY(manager_override_backend_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ManagerOverrideBackendTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "manager_override_backend_test.moc"
