// The staff form's rules without a window: the record it writes, how it reads stored
// permissions (as the sidebar does), its e-mail and password checks, and the details'
// permission map.

#include <QtTest>

#include "json_qtest.h"
#include "screens/staff/staff_card.h"
#include "screens/staff/staff_details_dialog.h"
#include "screens/staff/staff_form.h"
#include "services/session/staff_permissions.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Field = StaffForm::Field;

// One-digit month, day and second and a two-digit millisecond count show whether the written date
// is padded: 25 ms must come out as ".025", the whole as "2026-03-05T14:07:09.025" with no zone
// behind it.
const QDateTime kNow(QDate(2026, 3, 5), QTime(14, 7, 9, 25));

// Builds a record under the snake_case keys the form reads; writtenForm answers in camelCase, so
// the two shapes cannot be swapped. The subscription may be an object, text holding JSON, or null,
// and each test passes the shape it is about.
Json readForm(Json subscription) {
  return {{"id", 42},           {"shop_name", "Kim"},           {"email", "kim@shop.test"},
          {"shop_contact_number", "0300"}, {"account_type", "staff"}, {"subscription", std::move(subscription)}};
}

}  // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name without that ending then runs once for each row, so the two must be renamed
// together and keep the same column names.
class StaffRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // Fills a blank form and compares the dumped texts rather than the values, so key order is part
  // of the check, both in the record and inside the subscription.
  void shouldWriteTheRecordInItsOrder() {
    StaffForm form;
    form.setPermission("Stock Control", true);
    // A name the form does not list is dropped: "Unknown" is missing from the expected permissions
    // below.
    form.setPermission("Unknown", true);

    // The blanks around all four texts must be gone from the record, the password's included: "
    // secret1 " is written as "secret1".
    const Json written = form.writtenForm({" Kim ", " 0300 ", " kim@shop.test ", " secret1 "}, QStringLiteral("shop-1"), kNow);

    const Json permissions{{"Dashboard", true},  {"Add Customer", true}, {"Search Customer", true},
                           {"Repairing", false}, {"POS", true},          {"Stock Control", true}};
    // The subscription goes into the record as text, JSON inside JSON, hence the dump() below. A
    // new form has no joining date of its own, so it takes the time passed in.
    const Json subscription{{"permissions", permissions}, {"joiningDate", "2026-03-05T14:07:09.025"}};
    const Json expected{{"accountType", "staff"},       {"parentId", nullptr},
                        {"branchId", "shop-1"},         {"shopName", "Kim"},
                        {"email", "kim@shop.test"},     {"shopContactNumber", "0300"},
                        {"subscription", subscription.dump()}, {"password", "secret1"}};
    QCOMPARE(QString::fromStdString(written.dump()), QString::fromStdString(expected.dump()));
  }

  // An edit differs from a new record in three ways: the stored e-mail wins over the typed one,
  // the password key is left out even when one was typed, and the joining date comes from
  // created_at instead of the clock.
  void shouldKeepTheJoiningDateAndLeaveThePasswordOutOfAnEdit() {
    Json record = readForm(nullptr);
    record["created_at"] = "2025-03-05T10:00:00.000Z";
    const StaffForm form(record);

    const Json written = form.writtenForm({"Kim", "0300", "typed@else.test", "secret2"}, std::nullopt, kNow);

    // No branch given means the key is written as null, not left out. The record is const here,
    // and the JSON library does not allow reading an absent key from a const object with [].
    QCOMPARE(written["branchId"], Json());
    QCOMPARE(written["email"], Json("kim@shop.test"));
    QVERIFY(!written.contains("password"));
    QCOMPARE(Json::parse(written["subscription"].get<std::string>())["joiningDate"], Json("2025-03-05T10:00:00.000Z"));
    QCOMPARE(form.id(), QStringLiteral("42"));
  }

  // The sidebar grants a page for true, "true" in any case and 1; the form reads the same,
  // so that saving a record unchanged never takes a page away.
  void shouldReadPermissionsAsTheSidebarDoes_data() {
    QTest::addColumn<Json>("stored");
    QTest::addColumn<bool>("granted");
    QTest::newRow("true") << Json(true) << true;
    QTest::newRow("text true") << Json("true") << true;
    QTest::newRow("text TRUE") << Json("TRUE") << true;
    QTest::newRow("1") << Json(1) << true;
    QTest::newRow("1.0") << Json(1.0) << true;
    QTest::newRow("false") << Json(false) << false;
    QTest::newRow("0") << Json(0) << false;
    // The number 1 grants a page but the text "1" does not; among texts, the rows accept just the
    // word true.
    QTest::newRow("text 1") << Json("1") << false;
    QTest::newRow("yes") << Json("yes") << false;
    QTest::newRow("null") << Json() << false;
  }
  void shouldReadPermissionsAsTheSidebarDoes() {
    QFETCH(Json, stored);
    QFETCH(bool, granted);
    // The two pages have opposite defaults, Repairing off and POS on. A stored value that was
    // ignored would therefore show up in one of them on every row, whether it grants or denies.
    const Json permissions{{"Repairing", stored}, {"POS", stored}};
    const StaffPermissions sidebar(QStringLiteral("staff"), permissions);

    // The same permissions are given once as an object and once as JSON text, since a stored
    // subscription may arrive in either shape.
    for (const Json& subscription : {Json{{"permissions", permissions}}, Json(Json{{"permissions", permissions}}.dump())}) {
      const StaffForm form(readForm(subscription));
      QCOMPARE(form.permissions()["Repairing"].get<bool>(), granted);
      QCOMPARE(form.permissions()["POS"].get<bool>(), granted);
      // Dashboard is not among the stored permissions, so it keeps its default of true: stored
      // entries are laid over the defaults and do not replace the whole map.
      QCOMPARE(form.permissions()["Dashboard"].get<bool>(), true);
      QCOMPARE(sidebar.hasAccess("Repairing"), granted);
      // Saves the form untouched and reads the result back through the sidebar's class, which
      // closes the circle: a stored "TRUE" or 1 must still grant POS after the save.
      const Json saved = Json::parse(form.writtenForm({"Kim", "0300", "", ""}, std::nullopt, kNow)["subscription"]
                                         .get<std::string>());
      QCOMPARE(StaffPermissions(QStringLiteral("staff"), saved["permissions"]).hasAccess("POS"), granted);
    }
  }

  void shouldOpenWithTheDefaultsWhenTheSubscriptionCannotBeRead_data() {
    QTest::addColumn<Json>("subscription");
    QTest::newRow("text that is not JSON") << Json("{oops");
    QTest::newRow("a number") << Json(7);
    QTest::newRow("no permissions") << Json{{"joiningDate", "2025-01-01"}};
  }
  void shouldOpenWithTheDefaultsWhenTheSubscriptionCannotBeRead() {
    QFETCH(Json, subscription);
    const StaffForm form(readForm(subscription));
    QCOMPARE(form.permissions(), StaffForm().permissions());
    // The details fall back differently from the form: they show an empty map, not the defaults,
    // because nothing was stored to show.
    QCOMPARE(StaffDetailsDialog::permissionsOf(readForm(subscription)), Json::object());
  }

  void shouldCheckTheWholeAddress_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("valid");
    QTest::newRow("hyphen and several labels") << "user@my-shop.co.uk" << true;
    QTest::newRow("plain") << "kim@shop.test" << true;
    QTest::newRow("marks in the local part") << "k.i+m_o'neil@shop.test" << true;
    QTest::newRow("comma before @") << "ki,m@shop.test" << false;
    QTest::newRow("dotless domain") << "kim@shop" << false;
    // A valid address at the start is not enough; the match has to reach the end of the text.
    QTest::newRow("text after the address") << "kim@shop.test, bob" << false;
    QTest::newRow("hyphen at a label's end") << "kim@shop-.test" << false;
    QTest::newRow("digits in the last label") << "kim@shop.t3st" << false;
    QTest::newRow("two @") << "kim@bob@shop.test" << false;
  }
  void shouldCheckTheWholeAddress() {
    QFETCH(QString, email);
    QFETCH(bool, valid);
    QCOMPARE(StaffForm::isEmail(email), valid);
    // Uses a blank form on purpose: a form opened on a record reports no problem for its e-mail,
    // whatever the text.
    QCOMPARE(StaffForm().problem(Field::Email, email).has_value(), !valid);
  }

  void shouldAskSixCharactersOfEveryPassword_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("problem");
    QTest::newRow("new, empty") << false << "" << "required";
    // Seven characters as typed but five once the blanks are cut, so the length is taken after
    // trimming.
    QTest::newRow("new, five with blanks") << false << " 12345 " << "password_length_error";
    QTest::newRow("new, six") << false << "123456" << "";
    // Blanks alone count as empty, and an empty password on an edit is accepted, while a new
    // record requires one.
    QTest::newRow("edit, empty") << true << "   " << "";
    QTest::newRow("edit, one character") << true << "x" << "password_length_error";
    QTest::newRow("edit, six") << true << "abcdef" << "";
  }
  void shouldAskSixCharactersOfEveryPassword() {
    QFETCH(bool, edit);
    QFETCH(QString, password);
    QFETCH(QString, problem);
    const StaffForm form = edit ? StaffForm(readForm(nullptr)) : StaffForm();
    QCOMPARE(form.problem(Field::Password, password).value_or(QString()), problem);
    QCOMPARE(form.problem(Field::Email, QStringLiteral("not an address")).has_value(), !edit);
  }

  void shouldShowTheDetailsPermissionsInTheirStoredOrder() {
    // The values are of mixed types, and "Reports" is not a page the form lists. The details must
    // hand all of it on unconverted and in this order.
    const Json record = readForm(Json{{"permissions", {{"POS", "true"}, {"Reports", true}, {"Dashboard", 0}}}}.dump());
    const Json map = StaffDetailsDialog::permissionsOf(record);
    const Json expected{{"POS", "true"}, {"Reports", true}, {"Dashboard", 0}};
    QCOMPARE(QString::fromStdString(map.dump()), QString::fromStdString(expected.dump()));
    QCOMPARE(StaffForm::labelKeyOf(QStringLiteral("POS")), QStringLiteral("perm_pos"));
    // A permission without a label key of its own is returned under its stored name, so it still
    // has something to show.
    QCOMPARE(StaffForm::labelKeyOf(QStringLiteral("Reports")), QStringLiteral("Reports"));
  }

  void shouldDateTheCardAndTheDetailsAsTheTextStatesIt_data() {
    QTest::addColumn<Json>("createdAt");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("details");
    // Half past eleven at night in UTC is already 6 March in zones ahead of it. The day must stay
    // the 5th, so the date is taken as written and not moved to local time.
    QTest::newRow("UTC late in the day") << Json("2025-03-05T23:30:00.000Z") << "Mar 05, 2025" << "05 Mar, 2025";
    QTest::newRow("no zone") << Json("2025-12-31T08:00:00") << "Dec 31, 2025" << "31 Dec, 2025";
    QTest::newRow("missing") << Json() << "N/A" << "N/A";
    QTest::newRow("not a date") << Json("soon") << "N/A" << "N/A";
  }
  void shouldDateTheCardAndTheDetailsAsTheTextStatesIt() {
    QFETCH(Json, createdAt);
    QFETCH(QString, card);
    QFETCH(QString, details);
    Json record = readForm(nullptr);
    record["created_at"] = createdAt;
    QCOMPARE(StaffCard::joinedText(record), card);
    QCOMPARE(StaffDetailsDialog::joinedText(record), details);
  }

  void shouldTakeTheInitialOfTheName_data() {
    QTest::addColumn<Json>("name");
    QTest::addColumn<QString>("initial");
    QTest::newRow("name") << Json("kim") << "K";
    QTest::newRow("empty") << Json("") << "S";
    QTest::newRow("missing") << Json() << "S";
  }
  void shouldTakeTheInitialOfTheName() {
    QFETCH(Json, name);
    QFETCH(QString, initial);
    // An empty name and a null one both give "S", so the card has a letter in either case.
    QCOMPARE(StaffCard::initialOf(Json{{"shop_name", name}}), initial);
  }
};

ZZ_TEST_APPLESS_MAIN(staff_rules_test, StaffRulesTest)
#include "staff_rules_test.moc"
