/*
 * Runs the shift history's model and dialog against a backend the test controls. A typical test
 * queues an answer with answerOnce(), starts a load through the model or by showing the dialog,
 * waits for the loading flag to drop, then checks the model, the widgets or the recorded query
 * strings. A queued answer serves one request; with none queued, the backend's own answer holds no
 * shifts. init() resets the signed-in owner before each test or data row, so requests are counted
 * afresh. Language, zoom and settings belong to the whole process and outlive a test unless put
 * back.
 */
#include <memory>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "receipt_fakes.h"
#include "screens/sales/till/shift_history_card.h"
#include "screens/sales/till/shift_history_dialog.h"
#include "screenshot.h"
#include "signed_in_owner.h"
#include "test_entries.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "ui/pill.h"

using Json = nlohmann::ordered_json;

namespace {

const QString kShifts = QStringLiteral("/api/shifts");

// Numbers run from first upwards, so rowsOf(15, 100) gives 100 to 114. Fifteen rows are a full
// page, the limit the dialog asks for.
Json rowsOf(int count, int first = 1) {
  Json rows = Json::array();
  for (int number = first; number < first + count; ++number) {
    rows.push_back({{"id", number}, {"shift_number", number}, {"status", "closed"}});
  }
  return rows;
}

// The shifts the pictures show: one still open, one closed with notes and a thousands
// figure, one with neither number nor times.
Json cardRows() {
  // The same kinds of value come in different forms: amounts as numbers, as text and with a
  // thousands comma, times with and without a zone. The third row lacks three of the amounts.
  return Json::array(
      {{{"shift_number", 12},
        {"status", "open"},
        {"opened_at", "2025-03-01 09:15:00"},
        {"opened_by", "Samira Haddad"},
        {"opening_balance", 150},
        {"total_sales", "2480.5"},
        {"total_expenses", 35},
        {"net_cash", 2595.5}},
       {{"shift_number", 11},
        {"status", "closed"},
        {"opened_at", "2025-02-28 08:02:00"},
        {"closed_at", "2025-02-28T18:40:00+03:00"},
        {"opened_by", "owner@shop.example"},
        {"closed_by", "Olivia"},
        {"opening_balance", 100},
        {"total_sales", 15230.75},
        {"total_expenses", "12.5"},
        {"net_cash", 15318.25},
        {"notes", "Drawer counted twice; one note of 50 kept aside for the bank."}},
       {{"status", "closed"}, {"total_sales", "1,500.00"}}});
}

}  // namespace

// The shift history against the local backend: its pages, filters and answers, and the
// dialog that shows them.
class ShiftHistoryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }

  // Qt Test calls this before every test and every data row. English is loaded again because
  // shouldShowTheCards() switches to Arabic.
  void init() {
    owner_.reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldOfferAnotherPageAfterFullPageWithoutHasMoreUntilAnEmptyOne() {
    // Fifteen rows fill the page and nothing says whether more follow, so the model assumes more
    // and offers the button. The second page comes back without rows, which settles it.
    answerOnce({{"data", rowsOf(15)}});
    ShiftHistoryDialog dialog(QStringLiteral("PKR"), *owner_.api, nullptr);
    dialog.show();
    QTRY_VERIFY(!dialog.model().isLoading());
    QVERIFY(dialog.model().hasMore());
    QVERIFY(dialog.loadMoreButton()->isVisible());

    dialog.loadMoreButton()->click();
    QTRY_VERIFY(!dialog.model().isLoadingMore());

    QCOMPARE(dialog.model().shifts().size(), 15);
    QVERIFY(!dialog.model().hasMore());
    QVERIFY(!dialog.loadMoreButton()->isVisible());
    QCOMPARE(dialog.findChildren<ShiftHistoryCard*>().size(), 15);
    const QStringList queries = owner_.queries("GET", kShifts);
    QCOMPARE(queries.size(), 2);
    // Pages count from 1, and the shop's id travels as user_id.
    QCOMPARE(value(queries[0], "page"), QStringLiteral("1"));
    QCOMPARE(value(queries[0], "limit"), QStringLiteral("15"));
    QCOMPARE(value(queries[0], "user_id"), SignedInOwner::kShop);
    QCOMPARE(value(queries[1], "page"), QStringLiteral("2"));
  }

  void shouldLoadTheNextPageWhenTheListIsScrolledToItsEnd() {
    answerOnce({{"data", rowsOf(15)}, {"hasMore", true}});
    ShiftHistoryDialog dialog(QStringLiteral("PKR"), *owner_.api, nullptr);
    dialog.show();
    QTRY_VERIFY(!dialog.model().isLoading());
    QScrollBar* bar = dialog.list()->verticalScrollBar();
    // Until the cards are laid out the maximum is 0, and setting a scroll bar to the value it
    // already has emits no signal, so no page would be asked for.
    QTRY_VERIFY(bar->maximum() > 0);

    bar->setValue(bar->maximum());

    // The request is awaited before the flag, because isLoadingMore() could still be false from
    // before the load began.
    QTRY_COMPARE(owner_.requestsTo("GET", kShifts), 2);
    QTRY_VERIFY(!dialog.model().isLoadingMore());
    QCOMPARE(value(owner_.queries("GET", kShifts).last(), "page"), QStringLiteral("2"));
  }

  void shouldReadTheAnswersShapes_data() {
    QTest::addColumn<Json>("answer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("hasMore");
    QTest::addColumn<qint64>("total");
    // Text "true" isn't accepted for hasMore, while text "7" in the next row is accepted for the
    // total. A total of -1 means none, since the column holds a plain number.
    QTest::addRow("hasMore as text") << Json{{"data", rowsOf(3)}, {"hasMore", "true"}} << 3 << false << qint64(-1);
    QTest::addRow("total as text") << Json{{"data", rowsOf(2)}, {"pageInfo", {{"total", "7"}}}} << 2 << false
                                   << qint64(7);
    // A full page would count as a sign of more; the explicit false overrules it.
    QTest::addRow("rows under shifts") << Json{{"shifts", rowsOf(15)}, {"hasMore", false}} << 15 << false
                                       << qint64(-1);
    QTest::addRow("a bare list") << rowsOf(4) << 4 << false << qint64(-1);
    // Data that is no list gives no rows and no error, unlike a list holding something that is no
    // record.
    QTest::addRow("neither") << Json{{"data", "none"}} << 0 << false << qint64(-1);
  }
  void shouldReadTheAnswersShapes() {
    QFETCH(Json, answer);
    QFETCH(int, rows);
    QFETCH(bool, hasMore);
    QFETCH(qint64, total);
    answerOnce(answer);
    ShiftHistoryModel model(*owner_.api);

    model.fetchShifts(true);

    QTRY_VERIFY(!model.isLoading());
    QCOMPARE(model.error(), std::nullopt);
    QCOMPARE(model.shifts().size(), rows);
    QCOMPARE(model.hasMore(), hasMore);
    QCOMPARE(model.totalCount(), total < 0 ? std::nullopt : std::optional<qint64>(total));
  }

  void shouldFailOnARowThatIsNoRecordAndWithoutAShop() {
    // The first row is a proper record, but the 7 beside it fails the whole load: no part of the
    // page is kept.
    answerOnce({{"data", Json::array({{{"id", 1}}, 7})}});
    ShiftHistoryModel model(*owner_.api);
    model.fetchShifts(true);
    QTRY_VERIFY(!model.isLoading());
    QVERIFY(model.error().has_value());
    QVERIFY(model.shifts().isEmpty());

    // The same model notices the missing shop at its next fetch and fails within the call, so no
    // wait is needed. The store is shared by the process, and later tests load after init() alone,
    // so owner_.reset() has to bring the id back.
    SettingsStore::instance().remove(keys::shopId);
    model.fetchShifts(true);
    QCOMPARE(model.error(), QStringLiteral("User not authenticated"));
    QVERIFY(!model.isLoading());
  }

  void shouldKeepTheTotalWhenARefreshGivesNone() {
    answerOnce({{"data", rowsOf(2)}, {"pageInfo", {{"total", 9}}}});
    ShiftHistoryModel model(*owner_.api);
    model.fetchShifts(true);
    QTRY_VERIFY(!model.isLoading());
    // Queued after the first load has ended, so that load can't take it. It has no pageInfo: the
    // rows are replaced while the 9 stays.
    answerOnce({{"data", rowsOf(1)}});

    model.fetchShifts(true);

    QTRY_VERIFY(!model.isLoading());
    QCOMPARE(model.shifts().size(), 1);
    QCOMPARE(model.totalCount(), 9);
  }

  void shouldSendTheFiltersDates() {
    ShiftHistoryModel model(*owner_.api);
    const QDate today = QDate::currentDate();
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a Wednesday moves by 1 - 3 = -2 days.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const QString to = today.addDays(-3).toString(Qt::ISODate);
    const QString none = QStringLiteral("(none)");
    const auto sent = [&] {
      const QString query = owner_.queries("GET", kShifts).last();
      return QStringList{value(query, "from"), value(query, "to")};
    };

    // A pick or a change of filter starts a load by itself. A bound that isn't set is left out of
    // the query altogether, not sent empty.
    model.pickTo(today.addDays(-3));
    QTRY_VERIFY(!model.isLoading());
    QCOMPARE(sent(), (QStringList{none, to}));
    model.clearCustomDates();
    QTRY_VERIFY(!model.isLoading());
    QCOMPARE(sent(), (QStringList{none, none}));
    model.selectFilter(ShiftDateFilter::thisWeek);
    QTRY_VERIFY(!model.isLoading());
    QCOMPARE(sent(), (QStringList{monday.toString(Qt::ISODate), today.toString(Qt::ISODate)}));
    // Repeating the chosen filter sends nothing, so the wait below is for pickFrom(). That call
    // replaces the whole preset range: the week's "to" is gone as well.
    model.selectFilter(ShiftDateFilter::thisWeek);
    model.pickFrom(monday);
    QTRY_VERIFY(!model.isLoading());
    QCOMPARE(sent(), (QStringList{monday.toString(Qt::ISODate), none}));
    model.selectFilter(ShiftDateFilter::today);
    QTRY_VERIFY(!model.isLoading());
    QCOMPARE(sent(), (QStringList{today.toString(Qt::ISODate), today.toString(Qt::ISODate)}));
    QVERIFY(!model.customFrom());
    // One request each, the chip tapped twice included once.
    QCOMPARE(owner_.requestsTo("GET", kShifts), 5);
  }

  void shouldCalculateEachFiltersRange() {
    // 9 March 2025 is a Sunday, the last day of its week, so the week starts six days earlier, on
    // the 3rd. Passing the day in keeps the result independent of the clock.
    const QDate sunday(2025, 3, 9);
    using Range = ShiftHistoryModel::DateRange;
    QCOMPARE(ShiftHistoryModel::calculateDateRange(ShiftDateFilter::thisWeek, {}, {}, sunday),
             (Range{QDate(2025, 3, 3), sunday}));
    QCOMPARE(ShiftHistoryModel::calculateDateRange(ShiftDateFilter::thisMonth, {}, {}, sunday),
             (Range{QDate(2025, 3, 1), sunday}));
    // Both custom dates are given and the range is still empty: this filter ignores them.
    QCOMPARE(ShiftHistoryModel::calculateDateRange(ShiftDateFilter::all, sunday, sunday, sunday), Range{});
  }

  void shouldOpenTheFromPickerInsideItsRange() {
    ShiftHistoryModel model(*owner_.api);
    const QDate today = QDate::currentDate();
    using Picker = ShiftHistoryModel::PickerRange;
    QCOMPARE(model.fromPicker(today), (Picker{QDate(2020, 1, 1), today.addDays(365), today}));
    const QDate lastWeek = today.addDays(-7);
    model.pickTo(lastWeek);
    QTRY_VERIFY(!model.isLoading());

    // A chosen end caps the from picker, and as today would lie beyond that cap, it opens at the
    // end date instead. The to picker keeps its full span.
    QCOMPARE(model.fromPicker(today), (Picker{QDate(2020, 1, 1), lastWeek, lastWeek}));
    QCOMPARE(model.toPicker(today), (Picker{QDate(2020, 1, 1), today.addDays(365), lastWeek}));

    ShiftHistoryDialog dialog(QStringLiteral("PKR"), *owner_.api, nullptr);
    dialog.show();
    dialog.model().pickTo(lastWeek);
    QTRY_VERIFY(!dialog.model().isLoading());
    dialog.fromBox()->click();
    QCalendarWidget* calendar = nullptr;
    QTRY_VERIFY((calendar = QApplication::activeModalWidget()->findChild<QCalendarWidget*>()) != nullptr);
    QCOMPARE(calendar->selectedDate(), lastWeek);
    QCOMPARE(calendar->maximumDate(), lastWeek);
    QApplication::activeModalWidget()->close();
  }

  void shouldDropTheAnswerOfASupersededLoad() {
    // The first load's answer, a full page, comes last.
    owner_.backend.inject({{"path", kShifts.toStdString()},
                           {"status", 200},
                           {"body", {{"data", rowsOf(15, 100)}, {"hasMore", true}}},
                           {"delay_ms", 800},
                           {"times", 1}});
    ShiftHistoryModel model(*owner_.api);
    model.fetchShifts(true);
    // The delayed answer serves one request, and this wait makes sure the first load is the one
    // that takes it; the second then gets the backend's own empty answer.
    QTRY_COMPARE(owner_.requestsTo("GET", kShifts), 1);

    model.fetchShifts(true);
    QTRY_VERIFY(!model.isLoading());
    // Longer than the 800 ms delay, so that the late answer has had time to arrive before the
    // checks.
    QTest::qWait(1200);

    QVERIFY(model.shifts().isEmpty());
    QVERIFY(!model.hasMore());
    // One load that counted leaves page() at 2; the late answer must not move it.
    QCOMPARE(model.page(), 2);
    QVERIFY(!model.isLoading() && !model.isLoadingMore());
  }

  void shouldReadServerTimes_data() {
    QTest::addColumn<Json>("stored");
    QTest::addColumn<QDateTime>("utc");
    const QDateTime quarterPastNine(QDate(2025, 3, 1), QTime(9, 15), Qt::UTC);
    // A time with no zone is taken as UTC, not as local time. With an offset it is converted:
    // 12:15 at +03:00 and 04:15 at -05:00 are both 09:15 UTC.
    QTest::addRow("without a zone") << Json("2025-03-01 09:15:00") << quarterPastNine;
    QTest::addRow("blanks around") << Json("  2025-03-01T09:15:00  ") << quarterPastNine;
    QTest::addRow("Z") << Json("2025-03-01T09:15:00.000Z") << quarterPastNine;
    QTest::addRow("plus three") << Json("2025-03-01T12:15:00+03:00") << quarterPastNine;
    QTest::addRow("minus five") << Json("2025-03-01T04:15:00-05:00") << quarterPastNine;
    QTest::addRow("unreadable") << Json("yesterday") << QDateTime();
    QTest::addRow("empty") << Json("  ") << QDateTime();
    QTest::addRow("absent") << Json() << QDateTime();
  }
  void shouldReadServerTimes() {
    QFETCH(Json, stored);
    QFETCH(QDateTime, utc);
    const std::optional<QDateTime> read = ServerShiftRow::_parseUtc(stored);
    QCOMPARE(read.has_value(), utc.isValid());
    if (read) {
      // The value comes back in local time, so the comparison goes through UTC and holds in
      // whatever zone the machine is set to.
      QCOMPARE(read->timeSpec(), Qt::LocalTime);
      QCOMPARE(read->toUTC(), utc);
    }
  }

  void shouldLabelWithTheFallbackWhereNoLanguageHasText() {
    QCOMPARE(ShiftHistoryDialog::_tr(QStringLiteral("shift_history"), QStringLiteral("x")),
             Localizer::instance().text(QStringLiteral("shift_history")));
    QCOMPARE(ShiftHistoryDialog::_tr(QStringLiteral("no_such_label_here"), QStringLiteral("Fallback")),
             QStringLiteral("Fallback"));
  }

  void shouldShowTheCards_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("zoom");
    for (const char* language : {"en", "ar"}) {
      for (const double zoom : {1.0, 1.4}) {
        QTest::addRow("%s_%d", language, static_cast<int>(zoom * 100)) << QString::fromLatin1(language) << zoom;
      }
    }
  }
  void shouldShowTheCards() {
    QFETCH(QString, language);
    QFETCH(double, zoom);
    QVERIFY(Localizer::instance().load(language));
    Look::setZoom(zoom);
    // Zoom is global and a failing QVERIFY returns at once, so a guard puts it back on every way
    // out.
    const auto natural = qScopeGuard([] { Look::setZoom(1.0); });
    answerOnce({{"data", cardRows()}, {"pageInfo", {{"total", 3}}}});
    RecordingLauncher launcher;
    ShiftHistoryDialog dialog(QStringLiteral("PKR"), *owner_.api, &launcher);
    dialog.resize(900, 700);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(!dialog.model().isLoading());
    QTest::qWait(100);
    QVERIFY(!saveScreenshot(&dialog, QStringLiteral("shift_history_%1_%2").arg(language).arg(zoom * 100)).isEmpty());
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      // Labels that wrap are left out, since their full text may be wider than one line; for the
      // others the text has to fit the contents' width.
      const bool cut = label->isVisibleTo(&dialog) && !label->wordWrap() &&
                       label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width();
      QVERIFY2(!cut, qPrintable(QStringLiteral("cut short: ") + label->text()));
    }

    const QList<ShiftHistoryCard*> cards = dialog.findChildren<ShiftHistoryCard*>();
    QCOMPARE(cards.size(), 3);
    const QStringList texts = labelTexts(&dialog);
    QVERIFY2(texts.contains(QStringLiteral("ACTIVE")) && texts.contains(QStringLiteral("CLOSED")),
             qPrintable(texts.join(u'|')));
    // Keys such as opened_at contain an underscore and none of the row values does, so an
    // underscore in a text points to a key without a translation.
    for (const QString& text : texts) {
      QVERIFY2(!text.contains(u'_'), qPrintable(QStringLiteral("a key shows: ") + text));
    }
    // One closed column on the closed cards only: four time lines in all.
    QCOMPARE(texts.filter(Localizer::instance().text(QStringLiteral("opened_at")) + u':').size(), 3);
    // The open shift shows no closed line, while the third card shows both labels although its row
    // has no times.
    QCOMPARE(texts.filter(Localizer::instance().text(QStringLiteral("closed_at")) + u':').size(), 2);
    // No row holds a zero, so this comes from an amount that is absent or not read as a number.
    // The U+200E marks keep currency and figure in order within Arabic text.
    QVERIFY(texts.contains(QStringLiteral("\u200EPKR 0.00\u200E")));

    cards[2]->printButton()->click();
    QCOMPARE(launcher.files.size(), 1);
    QVERIFY(launcher.files.first().endsWith(QStringLiteral("/z_report_shift_-.pdf")));
  }

  // "Print Z report" saves the report and hands it to the system's viewer: where none
  // opens it, the dialog says where the file is, in the warning's look; where one does,
  // the viewer is the answer and nothing more is said.
  void shouldSayWhenNothingOpensTheZReport_data() {
    QTest::addColumn<bool>("opens");
    QTest::newRow("a viewer opens it") << true;
    QTest::newRow("nothing opens it") << false;
  }
  void shouldSayWhenNothingOpensTheZReport() {
    QFETCH(bool, opens);
    answerOnce({{"data", cardRows()}, {"pageInfo", {{"total", 3}}}});
    RecordingLauncher launcher;
    launcher.opensFiles = opens;
    ShiftHistoryDialog dialog(QStringLiteral("PKR"), *owner_.api, &launcher);
    dialog.resize(900, 700);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(!dialog.model().isLoading());
    KitButton* print = dialog.findChildren<ShiftHistoryCard*>().first()->printButton();
    print->setFocus(Qt::TabFocusReason);
    QTest::keyClick(print, Qt::Key_Space);
    QCOMPARE(launcher.files.size(), 1);
    if (opens) {
      // Gives a message time to appear, so that finding none means something.
      QTest::qWait(100);
      QVERIFY(dialog.findChildren<FloatingMessage*>().isEmpty());
      return;
    }
    FloatingMessage* message = nullptr;
    QTRY_VERIFY((message = dialog.findChild<FloatingMessage*>()) != nullptr);
    QTRY_VERIFY(message->isVisible());
    QCOMPARE(message->tone(), FloatingMessage::Tone::Warning);
    QVERIFY2(message->text().contains(launcher.files.first()), qPrintable(message->text()));
  }

 private:
  // Matches by path, whatever the query holds, and is used up after one request.
  void answerOnce(const Json& body) {
    owner_.backend.inject({{"path", kShifts.toStdString()}, {"status", 200}, {"body", body}, {"times", 1}});
  }

  // The parameter's value; "(none)" when it was not sent at all.
  static QString value(const QString& query, const char* key) {
    const QUrlQuery items(query);
    const QString name = QString::fromLatin1(key);
    return items.hasQueryItem(name) ? items.queryItemValue(name, QUrl::FullyDecoded) : QStringLiteral("(none)");
  }

  // Hidden labels are left out, while pills are added without that check. isVisibleTo() asks about
  // visibility relative to root, so the result doesn't depend on root itself being shown.
  static QStringList labelTexts(QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
      if (label->isVisibleTo(root)) {
        texts << label->text();
      }
    }
    for (const Pill* pill : root->findChildren<Pill*>()) {
      texts << pill->text();
    }
    return texts;
  }

  SignedInOwner owner_;
};

ZZ_TEST_ENTRY(shift_history_test) {
  // Set up before the application and the test, whose owner_ member is built along with it; locals
  // are destroyed in reverse, so the folders go last. The dialogs need a full QApplication.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShiftHistoryTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shift_history_test.moc"
