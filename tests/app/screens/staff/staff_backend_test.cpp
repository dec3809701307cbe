// Staff logins and till policies through the application's own clients and screens,
// against the local backend: a login made on the staff page signs in, a new password or a
// deletion ends its sessions, refusals and an unreachable backend say why and keep
// nothing for later, the audit client's failures, and the staff page, its form, details
// and the policies dialog photographed in English and Arabic.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/audit/audit_api.h"
#include "screens/audit/audit_filters.h"
#include "screens/audit/widgets/staff_policies_dialog.h"
#include "screens/staff/staff_details_dialog.h"
#include "screens/staff/staff_form_dialog.h"
#include "screens/staff/staff_login_save.h"
#include "screens/staff/staff_management_screen.h"
#include "screenshot.h"
#include "services/http/session_token.h"
#include "shop_fixture.h"
#include "test_entries.h"
#include "ui/decorated_field.h"
#include "ui/icon_badge.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "ui/message_dialog.h"
#include "utils/shell_zoom.h"
#include "widgets/app_dialog.h"

namespace {

using Json = nlohmann::ordered_json;

// Faults are tied to a request by its path, so the tests inject them under the same address that
// the audit client asks for.
const QString kSummary = QStringLiteral("/api/pos/audit/staff-summary");
const QString kPolicies = QStringLiteral("/api/pos/staff/policies");

// Accounts outlive a reset of the backend: each login gets an address of its own.
int loginNumber = 0;

// Two calls give two addresses, such as kim1 and then kim2, so a test that needs the address again
// must keep the returned value.
QString newEmail() { return QStringLiteral("kim%1@my-shop.co.uk").arg(++loginNumber); }

// Every text a widget shows that is a translation key left untranslated.
QStringList untranslatedKeys(QWidget* root) {
  QStringList keys;
  const auto labels = root->findChildren<QLabel*>();
  for (const QLabel* label : labels) {
    const QString text = label->text();
    // A key is recognised by its shape: lower case, with an underscore and no space. So
    // "pos_no_limit" is reported, while a one-word key such as "required" passes unnoticed. Only
    // label texts are looked at, not those of buttons or fields.
    if (!text.isEmpty() && !text.contains(QLatin1Char(' ')) && text.contains(QLatin1Char('_')) &&
        text == text.toLower()) {
      keys << text;
    }
  }
  return keys;
}

}  // namespace

class StaffBackendTest : public QObject {
  Q_OBJECT

 public:
  // The fixture is held by reference and must outlive the test object; the entry point declares it
  // first for that reason.
  explicit StaffBackendTest(ShopFixture& fixture) : fixture_(fixture) {}

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }
  // Qt Test runs this before each test and each data row, so a row starts with a reset backend and
  // the shop signed in, whatever session the row before it left behind.
  void init() {
    fixture_.reset();
    fixture_.signIn();
  }
  // Runs after a failed row too. Without it, a row that stopped at zoom 1.5 or in Arabic would
  // change the sizes and texts that the next tests compare.
  void cleanup() {
    Look::setZoom(1.0);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldSignInWithALoginMadeHereUntilItsPasswordChangesOrItGoes() {
    const QString email = newEmail();
    StaffForm form;
    form.setPermission("Stock Control", true);
    // The texts go in the order of the form's fields: name, phone, e-mail, password.
    QVERIFY(save(form, {QStringLiteral("Kim"), QStringLiteral("0300"), email, QStringLiteral("secret1")}).saved);
    const Json record = onlyStaffRecord();
    QCOMPARE(record["email"], Json(email.toStdString()));

    // Signing in as staff replaces the current session, so the token is kept here to be tried
    // again later, and the shop has to sign in once more before it can edit the login.
    const QString firstToken = signInAsStaff(email, QStringLiteral("secret1"));
    const Json permissions = Json::parse(fixture_.stored(QStringLiteral("staff_permissions")).value_or("").toStdString());
    QCOMPARE(permissions["Stock Control"], Json(true));
    QCOMPARE(permissions["Repairing"], Json(false));
    // The stored user id is the shop's and not that of the staff record: a staff session works on
    // the shop's data.
    QCOMPARE(fixture_.stored(QStringLiteral("user_id")), std::optional<QString>(QLatin1String(ShopFixture::kShop)));

    fixture_.signIn();
    const QString path = QStringLiteral("/api/users/") + QString::fromStdString(record["id"].get<std::string>());
    // A password of one character is refused, and the old token still answers 200 afterwards. Only
    // the accepted change to "secret2" turns it into 401, which shows that it is the saved
    // password that ends the session and not the attempt.
    QCOMPARE(save(StaffForm(record), {QStringLiteral("Kim"), QStringLiteral("0300"), email, QStringLiteral("1")}).saved,
             false);
    QCOMPARE(fixture_.apiStatus(path, firstToken), 200);
    QVERIFY(save(StaffForm(record), {QStringLiteral("Kim"), QStringLiteral("0300"), email, QStringLiteral("secret2")}).saved);
    QCOMPARE(fixture_.apiStatus(path, firstToken), 401);

    const QString secondToken = signInAsStaff(email, QStringLiteral("secret2"));
    fixture_.signIn();
    QVERIFY(QCoro::waitFor(fixture_.api->remove(path)).ok());
    QCOMPARE(fixture_.apiStatus(path, secondToken), 401);
    // A null value is how the fixture answers for a record that is not there.
    QCOMPARE(fixture_.findRecord(QLatin1String(ShopFixture::kShop), QString::fromStdString(record["id"].get<std::string>())),
             Json());
  }

  void shouldSayWhyALoginWasNotSavedAndKeepNothing_data() {
    // A null fault means the backend is left to answer by itself, as in the row where the refusal
    // comes from a login that really exists. The expected messages are translated while this table
    // is built, so the rows must run in that same language.
    QTest::addColumn<Json>("fault");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QString>("message");
    QTest::newRow("e-mail taken") << Json() << true << l10n::text("email_already_registered");
    QTest::newRow("no answer") << Json{{"drop", true}} << false << l10n::text("staff_needs_connection");
    // With an answer that carries a message, the server's own words are expected as they stand
    // instead of a translated text.
    QTest::newRow("server failing") << Json{{"status", 503}, {"body", {{"message", "Busy"}}}} << false << "Busy";
  }
  void shouldSayWhyALoginWasNotSavedAndKeepNothing() {
    QFETCH(Json, fault);
    QFETCH(bool, duplicate);
    QFETCH(QString, message);
    const QString email = newEmail();
    if (duplicate) {
      QVERIFY(save(StaffForm(), {QStringLiteral("Kim"), QStringLiteral("0300"), email, QStringLiteral("secret1")}).saved);
    }
    // The path is the same for every faulty row, so it is filled in here. The fault goes in after
    // the set-up save, so that it can only meet the save under test.
    if (!fault.is_null()) {
      fault["path"] = "/api/users";
      fixture_.backend.inject(fault);
    }

    // The address is sent in capitals: after kim4@my-shop.co.uk has been registered,
    // KIM4@MY-SHOP.CO.UK must count as the same one and be refused.
    const StaffLoginSave::Outcome outcome =
        save(StaffForm(), {QStringLiteral("Sam"), QStringLiteral("0301"), email.toUpper(), QStringLiteral("secret1")});

    QVERIFY(!outcome.saved);
    QCOMPARE(outcome.message, message);
    QCOMPARE(ShopFixture::outbox().size(), std::size_t{0});
  }

  // An edit offline fails whole: neither the record nor the password waits for later.
  void shouldNotKeepAnEditForLater() {
    QVERIFY(save(StaffForm(), {QStringLiteral("Kim"), QStringLiteral("0300"), newEmail(), QStringLiteral("secret1")}).saved);
    const Json record = onlyStaffRecord();
    // The fault sits on this record's own address, which the edit goes to; the list read at the
    // end uses another one.
    fixture_.backend.inject({{"path", "/api/users/" + record["id"].get<std::string>()}, {"drop", true}});

    // Name and password change in one save, so a half-done edit would show up either as a new name
    // in the record or as an entry in the outbox.
    const StaffLoginSave::Outcome outcome =
        save(StaffForm(record), {QStringLiteral("Kim L"), QStringLiteral("0300"), QString(), QStringLiteral("secret2")});

    QVERIFY(!outcome.saved);
    QCOMPARE(ShopFixture::outbox().size(), std::size_t{0});
    QCOMPARE(onlyStaffRecord()["shop_name"], Json("Kim"));
  }

  // The order of the steps matters, because the client keeps the last good summary and answers
  // with it when the server fails. The 503 therefore comes before any good answer, and each fault
  // is limited to one call so that the next step meets its own.
  void shouldFailAuditCallsAsValues() {
    const AuditApi audit(*fixture_.api);
    const AuditFilters today;
    fixture_.backend.inject({{"path", kSummary.toStdString()}, {"status", 404}, {"times", 1}});
    const AuditApi::Answer missing = QCoro::waitFor(audit.staffSummary(today));
    QCOMPARE(missing.error().kind, AuditFailure::Kind::Http);
    QCOMPARE(missing.error().status, std::optional<int>(404));

    // The status is 200 but the body is the list [1]; a reply that is not a JSON object has to be
    // a failure of its own kind.
    fixture_.backend.inject(
        {{"path", "/api/pos/audit/filters"}, {"status", 200}, {"body", Json::array({1})}, {"times", 1}});
    QCOMPARE(QCoro::waitFor(audit.filters()).error().kind, AuditFailure::Kind::NotAnObject);

    // No summary has been received yet, so there is no copy to fall back on and the failure reads
    // as offline.
    fixture_.backend.inject({{"path", kSummary.toStdString()}, {"status", 503}, {"times", 1}});
    QVERIFY(QCoro::waitFor(audit.staffSummary(today)).error().isOffline());

    fixture_.backend.inject({{"path", kSummary.toStdString()}, {"status", 200}, {"body", {{"kpis", {{"bills", 3}}}}}, {"times", 1}});
    QCOMPARE(QCoro::waitFor(audit.staffSummary(today)).value()["kpis"]["bills"], Json(3));
    // The same kind of server failure now gives a value: the 3 bills come from the copy kept by
    // the call before.
    fixture_.backend.inject({{"path", kSummary.toStdString()}, {"status", 502}, {"times", 1}});
    QCOMPARE(QCoro::waitFor(audit.staffSummary(today)).value()["kpis"]["bills"], Json(3));

    // A right taken away: the refusal is told, and the copy never shows again.
    fixture_.backend.inject({{"path", kSummary.toStdString()}, {"status", 403}, {"body", {{"message", "No"}}}, {"times", 1}});
    const AuditApi::Answer refused = QCoro::waitFor(audit.staffSummary(today));
    QCOMPARE(refused.error().status, std::optional<int>(403));
    QCOMPARE(refused.error().message, QStringLiteral("No"));
    // The same 502 that was answered with 3 bills a moment ago is offline now, which proves that
    // the 403 dropped the kept copy.
    fixture_.backend.inject({{"path", kSummary.toStdString()}, {"status", 502}, {"times", 1}});
    QVERIFY(QCoro::waitFor(audit.staffSummary(today)).error().isOffline());

    QCOMPARE(QCoro::waitFor(audit.decideDiscount(QString(), true)).error().kind, AuditFailure::Kind::NoId);
    QCOMPARE(QCoro::waitFor(audit.savePolicy(QString(), Json{{"blind_close", 0}})).error().kind,
             AuditFailure::Kind::NoId);
    // Without a shop id the client has no session to act for. The request record is emptied first,
    // so the count of zero at the end shows that these calls were turned down before anything was
    // sent. The discount call carries an id here, so a missing id cannot be the reason for its
    // refusal.
    SettingsStore::instance().remove(keys::shopId);
    fixture_.forgetRequestsSoFar();
    QCOMPARE(QCoro::waitFor(audit.policies()).error().kind, AuditFailure::Kind::NoSession);
    QCOMPARE(QCoro::waitFor(audit.decideDiscount(QStringLiteral("s1"), true)).error().kind,
             AuditFailure::Kind::NoSession);
    QCOMPARE(fixture_.receivedRequests().size(), std::size_t{0});
  }

  // A change of what staff may do fails offline rather than waiting as if saved; a
  // discount decision waits in the outbox.
  void shouldSendPoliciesNowOrFail_data() {
    QTest::addColumn<Json>("change");
    QTest::newRow("PIN") << Json{{"pin", "2468"}};
    QTest::newRow("limit") << Json{{"max_discount_pct", 20}};
  }
  void shouldSendPoliciesNowOrFail() {
    QFETCH(Json, change);
    const AuditApi audit(*fixture_.api);
    const QString path = QStringLiteral("/api/pos/staff/%1/policy").arg(QLatin1String(ShopFixture::kUser));
    fixture_.backend.inject({{"path", path.toStdString()}, {"drop", true}});

    QVERIFY(!QCoro::waitFor(audit.savePolicy(QLatin1String(ShopFixture::kUser), change)).ok());

    QCOMPARE(ShopFixture::outbox().size(), std::size_t{0});
    fixture_.backend.inject({{"path", "/api/pos/audit/approvals/s1"}, {"status", 503}});
    // The server answers 503 and the call still counts as ok, because the decision has been put in
    // the outbox. The false passed here is what becomes "reject" in the queued body.
    QVERIFY(QCoro::waitFor(audit.decideDiscount(QStringLiteral("s1"), false)).ok());
    QCOMPARE(ShopFixture::outbox().size(), std::size_t{1});
    QCOMPARE(ShopFixture::outbox().front()["body"]["decision"], Json("reject"));
  }

  void shouldSayOfflineInsteadOfNoStaffAndNoPin() {
    fixture_.backend.inject({{"path", kPolicies.toStdString()}, {"drop", true}});
    StaffPoliciesDialog dialog(*fixture_.api);
    // The dialog starts loading by itself. The spy is attached before the event loop runs again,
    // so the signal that ends the first load is not missed.
    QSignalSpy loaded(&dialog, &StaffPoliciesDialog::loaded);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(dialog.errorKey(), std::optional<QString>(QStringLiteral("pos_err_generic")));
    // The "no staff" label must be absent, since an empty list and a list that could not be read
    // would otherwise look alike.
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("noStaff")));
  }

  void shouldOfferTheOwnersPinOnlyWithTheOwnersId() {
    // The owner comes without an id and the fault lasts for one answer. The first load therefore
    // disables the PIN button, and the second, answered by the backend itself, enables it.
    fixture_.backend.inject({{"path", kPolicies.toStdString()}, {"status", 200},
                             {"body", {{"owner", Json::object()}, {"staff", Json::array()}}}, {"times", 1}});
    StaffPoliciesDialog dialog(*fixture_.api);
    QSignalSpy loaded(&dialog, &StaffPoliciesDialog::loaded);
    QVERIFY(loaded.wait(10000));
    QVERIFY(!dialog.findChild<KitButton*>(QStringLiteral("ownerPin"))->isEnabled());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("noStaff"))->text(), l10n::text("pos_policies_no_staff"));

    dialog.load();
    QVERIFY(loaded.wait(10000));
    QVERIFY(dialog.findChild<KitButton*>(QStringLiteral("ownerPin"))->isEnabled());
  }

  void shouldRefuseALimitThatDoesNotReadAndSendNothing() {
    QVERIFY(save(StaffForm(), {QStringLiteral("Kim"), QStringLiteral("0300"), newEmail(), QStringLiteral("secret1")}).saved);
    const QString id = QString::fromStdString(onlyStaffRecord()["id"].get<std::string>());
    QWidget window;
    window.resize(1000, 700);
    auto* dialog = new StaffPoliciesDialog(*fixture_.api, &window);
    window.show();
    QSignalSpy loaded(dialog, &StaffPoliciesDialog::loaded);
    QVERIFY(loaded.wait(10000));
    // Drops the requests made while loading, so that the later count covers the edits alone.
    fixture_.forgetRequestsSoFar();

    // A negative number, one above a hundred and a word: none of them may reach the server. The
    // edit call returns with its value dialog still open, which is why the answer can be given on
    // the next line.
    for (const char* typed : {"-5", "150", "ten"}) {
      dialog->editNumber(id, QStringLiteral("max_discount_pct"), QStringLiteral("pos_policy_max_discount"), Json(10));
      answerTheValueDialog(QString::fromLatin1(typed));
    }
    // An empty answer is valid and means no limit, unlike the three before it. It replaces the 500
    // shown until now.
    dialog->editNumber(id, QStringLiteral("max_cash_out_amount"), QStringLiteral("pos_policy_cash_out_limit"),
                       Json(500));
    answerTheValueDialog(QString());
    // Saved, then read again.
    QTRY_COMPARE(loaded.size(), 2);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("max_cash_out_amount_") + id)->text(),
             l10n::text("pos_no_limit"));

    // Only the empty limit was sent.
    const Json sent = fixture_.requestsTo("PUT", QStringLiteral("/api/pos/staff/") + id + QStringLiteral("/policy"));
    QCOMPARE(sent.size(), std::size_t{1});
    // The recorded body is JSON text and not a parsed object, so the field names are looked for as
    // plain text.
    const std::string body = sent[0]["body"].get<std::string>();
    QVERIFY(body.find("max_cash_out_amount") != std::string::npos);
    QVERIFY(body.find("max_discount_pct") == std::string::npos);
  }

  // A login made by keyboard alone, Tab from field to field and Enter to save; what says
  // it was made wears the success look (a green check), an error the brand's red.
  void shouldSayALoginWasMadeInTheSuccessLook() {
    auto* page = new StaffManagementScreen(*fixture_.api);
    ShellZoom window(page);
    window.resize(1180, 760);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    page->showStaffFormDialog();
    AppDialog* form = nullptr;
    // The form is waited for and not fetched at once, as it may not be showing yet when the call
    // returns.
    QTRY_VERIFY((form = lastDialog(&window, QStringLiteral("staffFormDialog"))) != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QString email = newEmail();
    // The texts follow the Tab order of the fields. The focused widget is asked for anew on each
    // turn, so a field that is skipped, or something other than a line edit in between, fails the
    // test.
    for (const QString& typed : {QStringLiteral("Ayesha Khan"), QStringLiteral("0300 1234567"), email,
                                 QStringLiteral("secret1")}) {
      QWidget* field = form->focusWidget();
      QVERIFY(qobject_cast<QLineEdit*>(field) != nullptr);
      QTest::keyClicks(field, typed);
      QTest::keyClick(field, Qt::Key_Tab);
    }
    // Tab has already left the password field, so Enter goes to whatever holds the focus next and
    // must still save the form.
    QTest::keyClick(form->focusWidget(), Qt::Key_Return);
    MessageDialog* told = nullptr;
    // The message appears only after the login has gone to the backend and come back, hence the
    // longer limit of ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT((told = window.findChild<MessageDialog*>(QStringLiteral("staffInfoMessage"))) != nullptr,
                             10000);
    QCOMPARE(onlyStaffRecord()["email"], Json(email.toStdString()));
    QCOMPARE(told->findChild<IconBadge*>()->property("tone").toString(), QStringLiteral("success"));
    QCOMPARE(told->closeButton()->property("look").toString(), QStringLiteral("success"));
    // Both names lead to one button: the message has nothing to choose, only to close.
    QCOMPARE(told->confirmButton(), told->closeButton());
  }

  void shouldShowTheStaffPageAndItsDialogsWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }
  void shouldShowTheStaffPageAndItsDialogsWhole() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    StaffForm manager;
    manager.setPermission("Stock Control", true);
    QVERIFY(save(manager, {QStringLiteral("Kim Lee"), QStringLiteral("+1 555 0101"), newEmail(), QStringLiteral("secret1")}).saved);
    QVERIFY(save(StaffForm(), {QStringLiteral("Sam Noor"), QStringLiteral("+1 555 0102"), newEmail(), QStringLiteral("secret1")}).saved);
    const AuditApi audit(*fixture_.api);
    // Kim was made first and is expected first in the list. The checks further down on the first
    // staff member, such as the ticked "Stock Control", rest on the same order.
    const QString kim = QString::fromStdString(staffRecords()[0]["id"].get<std::string>());
    QVERIFY(QCoro::waitFor(audit.savePolicy(kim, Json{{"is_approver", 1}})).ok());
    // A null amount is sent for a limit that is lifted, which has to be told apart from a limit of
    // 0.
    QVERIFY(QCoro::waitFor(audit.savePolicy(kim, Json{{"max_cash_out_amount", nullptr}})).ok());

    auto* page = new StaffManagementScreen(*fixture_.api);
    // As the home shell shows its pages.
    ShellZoom window(page);
    window.resize(1180, 760);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The page fills itself from the backend; a picture taken earlier could show it without its
    // two staff members.
    QTRY_COMPARE(page->staff().size(), std::size_t{2});
    QTest::qWait(100);
    QCOMPARE(untranslatedKeys(&window), QStringList());
    QVERIFY(!saveScreenshot(&window, QStringLiteral("staff_page_%1").arg(language)).isEmpty());
    // The largest zoom: fewer columns, nothing cut off.
    Look::setZoom(1.5);
    QTest::qWait(150);
    QVERIFY(!saveScreenshot(&window, QStringLiteral("staff_page_%1_150").arg(language)).isEmpty());
    // Back to normal size before any dialog opens, so the dialog pictures do not depend on the
    // zoom step above.
    Look::setZoom(1.0);
    QTest::qWait(50);

    page->showStaffFormDialog();
    auto* form = window.findChild<AppDialog*>(QStringLiteral("staffFormDialog"));
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Saving the untouched form must leave it open with the first field marked as required, and
    // that is the state photographed.
    QTest::mouseClick(form->findChild<KitButton*>(QStringLiteral("saveStaff")), Qt::LeftButton);
    QCOMPARE(form->findChild<DecoratedField*>(QStringLiteral("staffField0"))->error(), l10n::text("required"));
    QTest::qWait(50);
    QCOMPARE(untranslatedKeys(form), QStringList());
    QVERIFY(!saveScreenshot(form, QStringLiteral("staff_form_new_%1").arg(language)).isEmpty());
    form->reject();

    page->showStaffFormDialog(page->staff()[0]);
    // The pointer still names the rejected form, so it is cleared before waiting; the search then
    // takes only a dialog that is visible.
    form = nullptr;
    QTRY_VERIFY((form = lastDialog(&window, QStringLiteral("staffFormDialog"))) != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(form->findChild<QCheckBox*>(QStringLiteral("Stock Control"))->isChecked());
    // Field 2 is the e-mail, counted from 0 after name and phone. It can be read but not changed
    // once the login exists.
    QVERIFY(qobject_cast<QLineEdit*>(form->findChild<DecoratedField*>(QStringLiteral("staffField2"))->editor())->isReadOnly());
    QVERIFY(!saveScreenshot(form, QStringLiteral("staff_form_edit_%1").arg(language)).isEmpty());
    form->reject();

    AppDialog* details = StaffDetailsDialog::open(&window, page->staff()[0]);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    QVERIFY(details->findChild<QWidget*>(QStringLiteral("Stock Control"))->property("granted").toBool());
    QCOMPARE(untranslatedKeys(details), QStringList());
    QVERIFY(!saveScreenshot(details, QStringLiteral("staff_details_%1").arg(language)).isEmpty());
    details->reject();

    StaffPoliciesDialog::open(&window, *fixture_.api);
    AppDialog* policies = nullptr;
    QTRY_VERIFY((policies = lastDialog(&window, QStringLiteral("staffPoliciesDialog"))) != nullptr);
    // The named dialog is only the frame; the policies widget sits inside it and knows whether its
    // list is still loading.
    auto* body = policies->findChild<StaffPoliciesDialog*>();
    QTRY_VERIFY(!body->isLoading());
    QVERIFY(QTest::qWaitForWindowExposed(policies));
    QTest::qWait(100);
    QVERIFY(body->findChild<KitButton*>(QStringLiteral("pin_") + kim));
    QCOMPARE(untranslatedKeys(policies), QStringList());
    QVERIFY(!saveScreenshot(policies, QStringLiteral("staff_policies_%1").arg(language)).isEmpty());
    policies->reject();
  }

 private:
  // Runs the same save as the form without opening it, and waits for the answer. A form built from
  // nothing makes a new login, while one built from a record edits that record.
  StaffLoginSave::Outcome save(const StaffForm& form, const StaffForm::Texts& texts) {
    return QCoro::waitFor(
        StaffLoginSave::run(*fixture_.api, form, texts, std::optional<QString>(QLatin1String(ShopFixture::kShop))));
  }

  Json staffRecords() {
    const ApiResult listed = QCoro::waitFor(
        fixture_.api->get(QStringLiteral("/api/users"), Json{{"parent_id", ShopFixture::kShop}}));
    // A failed request gives an empty list, so the caller sees it as a wrong number of records and
    // not as a crash.
    return listed.ok() ? listed.value().body["data"] : Json::array();
  }

  Json onlyStaffRecord() {
    const Json records = staffRecords();
    // On failure QCOMPARE returns without a value, which does not compile in a function that has a
    // result, so a lambda takes that return. The failure is recorded but the code runs on, hence
    // the fallback for an empty list below.
    [&] { QCOMPARE(records.size(), std::size_t{1}); }();
    return records.empty() ? Json::object() : records[0];
  }

  // Signs in through the sign-in flow; answers the staff session's token.
  QString signInAsStaff(const QString& email, const QString& password) {
    std::unique_ptr<SignInFlow> flow = fixture_.makeSignInFlow();
    const SignInOutcome outcome = QCoro::waitFor(flow->signIn(email, password));
    [&] { QCOMPARE(outcome.kind, SignInOutcome::Kind::StaffSignedIn); }();
    // The token belongs to the session just opened and is read straight away, since the next
    // sign-in replaces it.
    return SessionToken::current();
  }

  // Gives the first visible dialog with this name, or null. A closed dialog may still be a child
  // of the window under the same name, so visibility decides between them.
  static AppDialog* lastDialog(QWidget* window, const QString& name) {
    const QList<AppDialog*> dialogs = window->findChildren<AppDialog*>(name);
    for (AppDialog* dialog : dialogs) {
      if (dialog->isVisible()) {
        return dialog;
      }
    }
    return nullptr;
  }

  // The value dialog is looked for among the application's top-level widgets, not under the
  // window. The text is set directly and the dialog accepted as if confirmed; with no such dialog
  // visible, nothing happens.
  static void answerTheValueDialog(const QString& typed) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QLatin1String("policyValueDialog") && widget->isVisible()) {
        widget->findChild<QLineEdit*>(QStringLiteral("policyValue"))->setText(typed);
        static_cast<AppDialog*>(widget)->accept();
        return;
      }
    }
  }

  ShopFixture& fixture_;
};

ZZ_TEST_ENTRY(staff_backend_test) {
  // Declared first and so destroyed last: the private folders are in place for the whole life of
  // the application and the fixture, which keep their settings and sessions there.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShopFixture fixture;
  StaffBackendTest test(fixture);
  // The result is not zero when a test fails, and it is passed on as the result of the entry.
  return QTest::qExec(&test, argc, argv);
}

#include "staff_backend_test.moc"
