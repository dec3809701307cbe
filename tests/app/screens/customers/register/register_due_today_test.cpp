/*
 * Checks the deliveries due today from the date rule up to the dialogs. The pure functions of
 * DueToday are tested with fixed values, while DueTodayList reads records that add() posts to a
 * local backend, which is reset before each test. The button and the dialogs are real widgets,
 * clicked and saved as pictures. Language and layout direction are shared by the whole process, so
 * the test that changes them restores English and left to right at its end.
 */
#include <algorithm>
#include <memory>

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QtTest>

#include "register_rows.h"
#include "application_look.h"
#include "build_paths.h"
#include "http_test_client.h"
#include "l10n/localizer.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "register_fixture.h"
#include "screens/customers/register/due_today/due_today.h"
#include "screens/customers/register/due_today/due_today_button.h"
#include "screens/customers/register/due_today/due_today_dialog.h"
#include "screens/customers/register/due_today/due_today_list.h"
#include "widgets/export_range_dialog.h"
#include "screenshot.h"
#include "ui/kit_button.h"
#include "widgets/app_dialog.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;

namespace {

// Gives the form "2026-12-15", which the records' due_date and the dueOn part of the request both
// use.
QString dayText(const QDate& day) { return day.toString(Qt::ISODate); }

// Three rows that differ where the dialog may: a fractional balance, a zero one and one stored as
// text, a repair between two orders, and a name with an accent. The order matters, as the receipt
// test presses the second row's button and expects Bilal Ahmed.
std::vector<CustomerItem> dueRows() {
  return {rowOf({{"name", "Amira Haddad"}, {"serial", "ORD-512"}, {"balance", 150.75}, {"contact_number", "0300"}}),
          rowOf({{"name", "Bilal Ahmed"}, {"serial", "R-88"}, {"balance", 0}}, "repairing"),
          rowOf({{"name", "Chloé Martin"}, {"serial", "ORD-513"}, {"balance", "2400"}})};
}

}  // namespace

// The deliveries due today: which records count, the list as the register loads it, the
// header button's two looks, the notice text, and the dialogs in English and Arabic.
class RegisterDueTodayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    fixture_ = std::make_unique<RegisterFixture>();
  }
  void init() { fixture_->reset(); }
  void cleanupTestCase() { fixture_.reset(); }

  void shouldCountOnlyDatesOfToday_data() {
    QTest::addColumn<Json>("dueDate");
    QTest::addColumn<bool>("due");
    // A time without a zone counts by the date as written. One with an offset is first turned into
    // UTC, and the UTC date decides.
    QTest::newRow("today, no zone, evening") << Json("2026-12-15T18:00:00") << true;
    QTest::newRow("today, blank between") << Json("2026-12-15 09:30:00") << true;
    QTest::newRow("today, date alone") << Json("2026-12-15") << true;
    QTest::newRow("today in UTC") << Json("2026-12-15T23:30:00Z") << true;
    // 23:30 on the 14th at two hours behind UTC is 01:30 UTC on the 15th, so it is due although
    // the text names the day before.
    QTest::newRow("today in UTC, behind it") << Json("2026-12-14T23:30:00-02:00") << true;
    // The opposite case: 01:00 on the 15th at five hours ahead is 20:00 UTC on the 14th, so it is
    // not due although the text names the 15th.
    QTest::newRow("yesterday in UTC, ahead of it") << Json("2026-12-15T01:00:00+05:00") << false;
    QTest::newRow("yesterday") << Json("2026-12-14T18:00:00") << false;
    // Text that is no date, like a null value, counts as not due and raises no error.
    QTest::newRow("not a date") << Json("next Friday") << false;
    QTest::newRow("none") << Json() << false;
  }
  void shouldCountOnlyDatesOfToday() {
    QFETCH(Json, dueDate);
    QFETCH(bool, due);
    // The day is passed in and fixed, so the result does not depend on when the test runs.
    QCOMPARE(DueToday::isDueOn(dueDate, QDate(2026, 12, 15)), due);
  }

  void shouldShowBalancesInWholeUnits_data() {
    QTest::addColumn<double>("balance");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fraction cut") << 150.75 << "150";
    QTest::newRow("zero") << 0.0 << "0";
    // The fraction is cut towards zero: -20.5 gives -20, where rounding down would give -21.
    QTest::newRow("overpaid") << -20.5 << "-20";
    // NaN has no whole part, so it is shown as zero.
    QTest::newRow("not a number") << std::nan("") << "0";
  }
  void shouldShowBalancesInWholeUnits() {
    QFETCH(double, balance);
    QFETCH(QString, expected);
    QCOMPARE(DueToday::wholeAmount(balance), expected);
  }

  void shouldWriteTheReadyNoticeWithBoldMarks() {
    const CustomerItem row = rowOf({{"name", "Amira Haddad"}, {"serial", "ORD-512"}, {"balance", 150.75}});
    // The whole text is compared, line breaks and asterisks included. The balance of 150.75
    // appears as 150, cut as wholeAmount() cuts it.
    QCOMPARE(DueToday::noticeText(row, "Al Noor Optics", "PKR"),
             QStringLiteral("Dear *Amira Haddad*,\n\n"
                            "Thank you for choosing Al Noor Optics. Here are the details of your order.\n\n"
                            "*Serial no.:* ORD-512\n*Balance:* 150 PKR\n\n"
                            "Please visit us to collect it. Thank you!"));
  }

  // The backend picks the pending records due today (which dates count: register_routes_test).
  void shouldLoadThePendingRecordsDueToday() {
    const QString today = dayText(QDate::currentDate());
    const QString yesterday = dayText(QDate::currentDate().addDays(-1));
    // Of the five records, two qualify: this order and "Due repair", whose date has no time. The
    // others each miss one condition: one is completed, one was due yesterday, and one has "soon"
    // instead of a date.
    add("/api/prescriptions", {{"name", "Due order"}, {"status", "pending"}, {"due_date", (today + "T18:00:00").toStdString()}});
    add("/api/prescriptions", {{"name", "Done order"}, {"status", "completed"}, {"due_date", (today + "T18:00:00").toStdString()}});
    add("/api/repairing", {{"name", "Late repair"}, {"status", "pending"}, {"due_date", (yesterday + "T10:00:00").toStdString()}});
    add("/api/repairing", {{"name", "Odd repair"}, {"status", "pending"}, {"due_date", "soon"}});
    add("/api/repairing", {{"name", "Due repair"}, {"status", "pending"}, {"due_date", today.toStdString()}});
    DueTodayList list(fixture_->api());

    list.fetchDueToday();

    QTRY_VERIFY(!list.isLoading());
    QStringList names;
    for (const CustomerItem& row : list.rows()) {
      names << row.name;
    }
    // The order of the rows is not tested here, so the names are sorted first.
    names.sort();
    QCOMPARE(names, (QStringList{"Due order", "Due repair"}));
    const QStringList reads = fixture_->registerRequests();
    // The request itself carries the status and the day, so the backend does the choosing and rows
    // that are not due are never sent.
    QVERIFY2(reads.last().contains("limit=150") && reads.last().contains("status=pending") &&
                 reads.last().contains("dueOn=" + today),
             qPrintable(reads.last()));
  }

  // However many there are, as a busy shop has: none is left out for being older.
  void shouldLoadEveryRecordDueTodayPageAfterPage() {
    const std::string dueToday = dayText(QDate::currentDate()).toStdString();
    // Added first, so it is the oldest. A list that stopped after one page of newer records would
    // lose it.
    add("/api/prescriptions", {{"name", "Oldest order"}, {"status", "pending"}, {"due_date", dueToday}});
    // These repairs fill one page exactly. Together with the order that is one record too many for
    // it, so the list has to read a second page.
    for (int i = 0; i < DueToday::kPageSize; ++i) {
      add("/api/repairing", {{"name", "Repair " + std::to_string(i)}, {"status", "pending"}, {"due_date", dueToday}});
    }
    DueTodayList list(fixture_->api());

    list.fetchDueToday();

    QTRY_VERIFY(!list.isLoading());
    QCOMPARE(list.rows().size(), std::size_t(DueToday::kPageSize + 1));
    QVERIFY(std::any_of(list.rows().begin(), list.rows().end(),
                        [](const CustomerItem& row) { return row.name == QStringLiteral("Oldest order"); }));
  }

  void shouldKeepTheFormerRowsWhenALoadFails() {
    add("/api/prescriptions", {{"name", "Due order"}, {"status", "pending"},
                               {"due_date", dayText(QDate::currentDate()).toStdString()}});
    DueTodayList list(fixture_->api());
    list.fetchDueToday();
    // The first load must have ended with its row before the fault is set. Otherwise the last
    // check could not tell a kept row from one just loaded.
    QTRY_VERIFY(!list.isLoading() && list.rows().size() == 1);
    fixture_->backend().inject({{"path", "/api/prescriptions"}, {"status", 404}});

    list.fetchDueToday();

    QTRY_VERIFY(!list.isLoading());
    // Still one row: a failed load neither empties the list nor adds the row a second time.
    QCOMPARE(list.rows().size(), std::size_t{1});
  }

  void shouldShowTheButtonQuietOrOrange_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("none") << 0 << "None due" << "No deliveries are due today";
    // The number stands between left-to-right marks (U+200E), which keep it in place inside
    // right-to-left text. A count of zero has its own wording without a number.
    QTest::newRow("three") << 3 << "\u200E3\u200E due today" << "\u200E3\u200E deliveries are due today";
  }
  void shouldShowTheButtonQuietOrOrange() {
    QFETCH(int, count);
    QFETCH(QString, label);
    QFETCH(QString, tooltip);
    int pressed = 0;
    DueTodayButton button([&pressed] { ++pressed; });

    button.setCount(count);
    QTest::mouseClick(button.button(), Qt::LeftButton);

    QCOMPARE(button.button()->text(), label);
    QCOMPARE(button.button()->toolTip(), tooltip);
    // Orange is recognised by a fully opaque fill. The quiet look may have no fill or a
    // translucent one; the colour itself is not compared.
    QCOMPARE(button.button()->look().fill.has_value() && button.button()->look().fill->alpha() == 255, count > 0);
    // The button answers a click in both looks, also when nothing is due.
    QCOMPARE(pressed, 1);
  }

  void shouldCloseTheListBeforeOpeningAReceipt() {
    QWidget screen;
    screen.resize(1200, 800);
    screen.show();
    QStringList viewed;
    AppDialog* dialog = DueTodayDialog::open(
        &screen, {.rows = dueRows(),
                  .currency = "PKR",
                  .onView = [&viewed](const CustomerItem& row) { viewed << row.name; },
                  .onCall = [](const CustomerItem&) {},
                  .onNotice = [](const CustomerItem&) {}});
    // Becomes null if the dialog is deleted. The wait below therefore accepts a dialog that is
    // gone as well as one that is only hidden, and never touches a dead pointer.
    const QPointer<AppDialog> open(dialog);
    QList<KitButton*> views;
    for (KitButton* button : dialog->findChildren<KitButton*>()) {
      // The buttons are told apart by their English tooltip, one in each row.
      if (button->toolTip() == "View receipt") {
        views << button;
      }
    }
    QCOMPARE(views.size(), qsizetype{3});

    // The second button belongs to the second row of dueRows(), the repair of Bilal Ahmed.
    QTest::mouseClick(views.at(1), Qt::LeftButton);

    QTRY_VERIFY(!open || !open->isVisible());
    QCOMPARE(viewed, QStringList{"Bilal Ahmed"});
  }

  void shouldLookRightInEnglishAndArabic_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }
  void shouldLookRightInEnglishAndArabic() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    // The direction is set before the widgets are made, so they are laid out for the language from
    // the start.
    QApplication::setLayoutDirection(Localizer::instance().layoutDirection());
    {
      // The inner block destroys the screen, and the dialogs opened on it, before the language and
      // direction are put back below.
      QWidget screen;
      screen.resize(1200, 800);
      screen.show();
      QVERIFY(QTest::qWaitForWindowExposed(&screen));
      // The list is drawn once with rows and once empty, as the two have different contents to lay
      // out.
      for (const bool withRows : {true, false}) {
        AppDialog* dialog = DueTodayDialog::open(&screen, {.rows = withRows ? dueRows() : std::vector<CustomerItem>{},
                                                           .currency = "PKR",
                                                           .onView = [](const CustomerItem&) {},
                                                           .onCall = [](const CustomerItem&) {},
                                                           .onNotice = [](const CustomerItem&) {}});
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::qWait(100);
        // This only checks that a picture was saved. Whether the dialog looks right is for a
        // person to see in the files, which are named by content and language.
        QVERIFY(!saveScreenshot(dialog, QStringLiteral("due_today_%1_%2").arg(withRows ? "rows" : "none", language))
                     .isEmpty());
        dialog->reject();
      }
      // Holds the range once the user confirms. The optional tells a dialog that was not confirmed
      // from one confirmed without dates, and sharing it lets the test read the result after the
      // click.
      auto confirmed = std::make_shared<std::optional<ExportRangeDialog::Range>>();
      AppDialog* exportDialog = ExportRangeDialog::open(
          &screen,
          {.title = QStringLiteral("Export Customers Data"),
           .about = QStringLiteral("You are about to export customer data for the selected date range.")},
          {QDate(2026, 3, 1), QDate(2026, 3, 31)}, confirmed);
      auto* body = exportDialog->findChild<ExportRangeDialog*>();
      QVERIFY(QTest::qWaitForWindowExposed(exportDialog));
      QVERIFY(!saveScreenshot(exportDialog, "export_dialog_" + language).isEmpty());
      // With a start and no end, the line below the buttons shows the start date alone.
      body->setRange({QDate(2026, 3, 1), std::nullopt});
      // The month in the page's language, the digits Western as every other number.
      QCOMPARE(body->rangeLine()->findChild<QLabel*>()->text(),
               language == QLatin1String("ar") ? QStringLiteral("01 \u0645\u0627\u0631\u0633 2026")
                                                : QStringLiteral("01 Mar 2026"));
      // Without any dates the buttons return to their plain labels, the line is hidden, and the
      // end cannot be chosen, as there is no start for it to follow.
      body->setRange({});
      QCOMPARE(body->fromButton()->text(), QStringLiteral("From Date"));
      QCOMPARE(body->toButton()->text(), QStringLiteral("To Date"));
      QVERIFY(!body->toButton()->isEnabled());
      QVERIFY(body->rangeLine()->isHidden());
      QVERIFY(!saveScreenshot(exportDialog, "export_dialog_no_dates_" + language).isEmpty());
      QTest::mouseClick(exportDialog->findChild<KitButton*>("exportConfirm"), Qt::LeftButton);
      // Confirming without dates is allowed: a range arrives, and both of its ends are empty.
      QVERIFY(confirmed->has_value() && !(*confirmed)->from && !(*confirmed)->to);
    }
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

 private:
  // Posts a record as the owner, over HTTP like any client, so it passes through the backend's own
  // handling. The path decides whether it becomes an order or a repair. Any status but 201 is
  // reported here, and not only later as a missing row.
  void add(const QString& collection, const Json& record) {
    const HttpReply reply =
        client_.send("POST", fixture_->backend().url(collection), QByteArray::fromStdString(record.dump()),
                     {{"Authorization", "Bearer " + fixture_->ownerToken().toUtf8()},
                      {"Content-Type", "application/json"}});
    QCOMPARE(reply.status, 201);
  }

  std::unique_ptr<RegisterFixture> fixture_;
  HttpTestClient client_;
};

ZZ_TEST_ENTRY(register_due_today_test) {
  // Set up before the application, so that nothing it stores can reach the user's own folders.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  RegisterDueTodayTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "register_due_today_test.moc"
