/*
 * Drives the customer drop-down and the date and time pickers as live widgets, with mouse and
 * keyboard events. A picker test starts the pickers on a throwaway parent widget, finds the open
 * dialog among that parent's children, answers it and polls until the next dialog shows. Results
 * come back through a callback into a local variable, so a test can tell "never called" from a
 * written text. The expected wording depends on the global localizer, which init() sets to English
 * each time.
 */
#include <optional>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/customers/form_helpers/customer_dropdown_panel.h"
#include "screens/customers/form_helpers/customer_form_widgets.h"
#include "screenshot.h"
#include "test_harness.h"
#include "ui/kit_button.h"
#include "ui/row_button.h"
#include "widgets/app_dialog.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// The tests index into this list, so its order matters. The second record's empty contact number
// gives way to the WhatsApp number, and the third has no name, serial or number at all. The dates
// differ in form too: blank-separated, ISO with T and Z, and free text that is shown unchanged.
const QList<Json> kRecords{
    {{"name", "Ayesha Khan"}, {"contact_number", "0300 1234567"}, {"serial", "ORD-1003"},
     {"date", "2026-11-07 09:05:00"}},
    {{"name", "Bilal Ahmed"}, {"contact_number", ""}, {"whatsapp_number", "+92 333 1234567"}, {"serial", "ORD-1004"},
     {"date", "2026-11-09T16:20:00.000Z"}},
    {{"whatsapp_number", nullptr}, {"date", "next Tuesday"}},
};

// The texts a row shows, marks for left-to-right reading taken out.
QStringList rowTexts(QPushButton* row) {
  QStringList texts;
  for (const QLabel* label : row->findChildren<QLabel*>()) {
    // A label with an "icon" property is left out, so only wording is compared; property() gives a
    // null QVariant where the property was never set.
    if (label->property("icon").isNull()) {
      texts.append(l10n::withoutLeftToRightMarks(label->text()));
    }
  }
  return texts;
}

// Goes by visibility, since an answered dialog may still be a child of the form while hidden.
// Gives nullptr when no dialog is visible, which the tests use to wait for closing.
AppDialog* openPicker(QWidget& form) {
  AppDialog* picker = nullptr;
  for (AppDialog* dialog : form.findChildren<AppDialog*>()) {
    if (dialog->isVisible()) {
      picker = dialog;
    }
  }
  return picker;
}

// Presses the picker's "ok" (the last action) or "cancel" (the first).
void answer(AppDialog* picker, bool ok) {
  const QList<KitButton*> actions = picker->actionRow()->findChildren<KitButton*>();
  // By default a mismatch here only leaves this helper, before the click; the calling test runs
  // on.
  QCOMPARE(actions.size(), 2);
  QTest::mouseClick(ok ? actions.last() : actions.first(), Qt::LeftButton);
}

}  // namespace

class CustomerFormWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }
  // Runs before each data row as well, so the Arabic loaded by one row does not carry over to the
  // next test.
  void init() {
    TestHarness::resetGlobalState();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldListEachOrderWithItsStandIns() {
    std::optional<Json> picked;
    std::unique_ptr<CustomerDropdownPanel> panel(
        CustomerFormWidgets::buildCustomerDropdown([&](const Json& record) { picked = record; }, kRecords));

    QCOMPARE(panel->width(), 550);
    QVERIFY(panel->maximumHeight() <= 450);
    // Collects every label below the panel, so the header texts are looked up with contains()
    // rather than by position.
    QStringList header;
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
      header.append(l10n::withoutLeftToRightMarks(label->text()));
    }
    QVERIFY(header.contains(QStringLiteral("Recently saved customers")));
    QVERIFY(header.contains(QStringLiteral("3 found")));
    QCOMPARE(panel->rows().size(), 3);
    QCOMPARE(rowTexts(panel->rows()[0]),
             (QStringList{"Ayesha Khan", "0300 1234567", "Serial ORD-1003", "Last visit: 07 Nov, 2026"}));
    QCOMPARE(rowTexts(panel->rows()[1]),
             (QStringList{"Bilal Ahmed", "+92 333 1234567", "Serial ORD-1004", "Last visit: 09 Nov, 2026"}));
    QCOMPARE(rowTexts(panel->rows()[2]),
             (QStringList{"Unknown", "No phone number", "Serial N/A", "Last visit: next Tuesday"}));

    QTest::mouseClick(panel->rows()[1], Qt::LeftButton);
    // The whole record must come back, not just the texts shown. An empty optional differs from
    // any record, so this also fails if the click called nothing.
    QCOMPARE(picked, kRecords[1]);
  }

  void shouldStartThePickersFromTheFieldAndWriteTheMoment_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("time");
    // The text is day first: 05/03 is 5 March. Both numbers would also pass as a month, so a swap
    // would show up as 3 May.
    QTest::newRow("day and time") << "05/03/2025 14:30" << QDate(2025, 3, 5) << QTime(14, 30);
    QTest::newRow("day alone at midnight") << "05/03/2025" << QDate(2025, 3, 5) << QTime(0, 0);
  }
  void shouldStartThePickersFromTheFieldAndWriteTheMoment() {
    QFETCH(QString, field);
    QFETCH(QDate, day);
    QFETCH(QTime, time);
    QWidget form;
    std::optional<QString> written;
    CustomerFormWidgets::pickDateAndTime(&form, field, [&](const QString& moment) { written = moment; });

    AppDialog* datePicker = openPicker(form);
    QVERIFY(datePicker);
    auto* calendar = datePicker->findChild<QCalendarWidget*>();
    QCOMPARE(calendar->selectedDate(), day);
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
    calendar->setSelectedDate(QDate(2025, 4, 9));
    answer(datePicker, true);
    // Accepting the date alone must write nothing; the callback waits for the time.
    QVERIFY(!written);

    // Polls because the time picker need not be there at once. Looking for the QTimeEdit tells it
    // from the date picker, which may still be visible.
    QTRY_VERIFY(openPicker(form) && openPicker(form)->findChild<QTimeEdit*>());
    auto* clock = openPicker(form)->findChild<QTimeEdit*>();
    QCOMPARE(clock->time(), time);
    clock->setTime(QTime(17, 45));
    answer(openPicker(form), true);

    QCOMPARE(written, QStringLiteral("09/04/2025 17:45"));
  }

  void shouldPickWithTheKeyboard() {
    QWidget form;
    std::optional<QString> written;
    CustomerFormWidgets::pickDateAndTime(&form, QStringLiteral("05/03/2025 09:15"),
                                         [&](const QString& moment) { written = moment; });
    QVERIFY(openPicker(form));
    auto* calendar = openPicker(form)->findChild<QCalendarWidget*>();
    QVERIFY(QTest::qWaitForWindowExposed(openPicker(form)));
    // Keys go to the child of the calendar that holds its focus, if there is one, because that is
    // where a user's key presses would land.
    QWidget* days = calendar->focusWidget() != nullptr ? calendar->focusWidget() : calendar;
    // Right moves 5 March to 6 March and Return accepts it. The later Return in the time picker
    // keeps 09:15, hence "06/03/2025 09:15".
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);

    QTRY_VERIFY(openPicker(form) && openPicker(form)->findChild<QTimeEdit*>());
    AppDialog* timePicker = openPicker(form);
    QVERIFY(QTest::qWaitForWindowExposed(timePicker));
    QTest::keyClick(timePicker->findChild<QTimeEdit*>(), Qt::Key_Return);

    QCOMPARE(written, QStringLiteral("06/03/2025 09:15"));
  }

  void shouldCallNothingWhenEitherPickerIsCancelled_data() {
    QTest::addColumn<bool>("atDate");
    QTest::newRow("date picker") << true;
    QTest::newRow("time picker") << false;
  }
  void shouldCallNothingWhenEitherPickerIsCancelled() {
    QFETCH(bool, atDate);
    QWidget form;
    bool called = false;
    CustomerFormWidgets::pickDateAndTime(&form, QStringLiteral("not a date"), [&](const QString&) { called = true; });
    QVERIFY(openPicker(form));
    // A text that is no date makes the calendar start at the current day.
    QCOMPARE(openPicker(form)->findChild<QCalendarWidget*>()->selectedDate(), QDate::currentDate());
    // For the time picker row the date is accepted first, so cancelling afterwards shows that a
    // chosen day is not written on its own.
    if (!atDate) {
      answer(openPicker(form), true);
      QTRY_VERIFY(openPicker(form) && openPicker(form)->findChild<QTimeEdit*>());
    }
    answer(openPicker(form), false);
    QTRY_VERIFY(!openPicker(form));
    QVERIFY(!called);
  }

  void shouldLookWholeInEachLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }
  void shouldLookWholeInEachLanguage() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    // The empty callback is enough, as no row is clicked here.
    std::unique_ptr<CustomerDropdownPanel> panel(CustomerFormWidgets::buildCustomerDropdown({}, kRecords));
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    QVERIFY(!saveScreenshot(panel.get(), QStringLiteral("customer_panel_%1").arg(language)).isEmpty());
  }
};

ZZ_TEST_ENTRY(customer_form_widgets_test) {
  // Declared before the application, so it is destroyed after both the test object and the
  // application.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  CustomerFormWidgetsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "customer_form_widgets_test.moc"
