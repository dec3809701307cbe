// The audit's filter bar, its period dialog and the KPI card: the chips' labels and what
// a tap hands on, the drop-downs' entries, the dialog's limits, and the three photographed
// in English and Arabic.

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/audit/audit_filters.h"
#include "screens/audit/widgets/audit_filter_bar.h"
#include "screens/audit/widgets/audit_kpi_card.h"
#include "screens/audit/widgets/audit_kpi_row.h"
#include "screens/audit/widgets/audit_range_dialog.h"
#include "screenshot.h"
#include "test_entries.h"
#include "translated_text.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/kit_button.h"
#include "ui/look.h"

namespace {

using Json = nlohmann::ordered_json;

// Checks the audit's filter widgets without a backend. A stage passes filters and JSON choices to
// the bar through setState and records what the bar's callbacks hand back; the tests then compare
// those records with the clicks and activations they simulated. Labels, counter names and period
// limits are checked through static functions with fixed days, so those results do not depend on
// the date of the run. Language and zoom belong to the whole process, which is why cleanup
// restores both after each test. The later tests show real windows, measure them and save
// screenshots.
const QDate kFilterBarToday(2026, 1, 15);

// Either day may be missing, so the label and dialog tests can also build a period with one end or
// none.
AuditFilters filterBarCustom(std::optional<QDate> from, std::optional<QDate> to) {
  return AuditFilters().copyWith({.range = QStringLiteral("custom"), .from = from, .to = to});
}

// One id is text and the other a number, because the staff list has to turn both into text: 7
// becomes "7" in the entries compared below.
const Json kFilterBarStaff = Json::array({{{"staff_id", "s1"}, {"name", "Kim Lee"}}, {{"staff_id", 7}, {"name", "Sam"}}});
// The second label is a single blank, so its entry has to fall back to its place in the list:
// position 1 gives "Counter 2".
const Json kFilterBarTerminals =
    Json::array({{{"terminal_id", "t1"}, {"label", "Front desk"}}, {{"terminal_id", "t2"}, {"label", " "}}});

// Writes each entry as "text=data", so one comparison covers wording, order and the id behind the
// entry. An entry without an id ends at the equals sign, as in "All staff=".
QStringList filterBarEntries(const QComboBox* box) {
  QStringList entries;
  for (int i = 0; i < box->count(); ++i) {
    entries << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
  }
  return entries;
}

// The bar on a navy band as the audit page shows it, with what it handed on.
struct FilterBarStage {
  // Declared before the bar because members are built in this order and the bar takes the band as
  // its parent. The band owns the bar from then on, so the bar is not deleted here.
  QWidget band;
  QList<AuditFilters> changes;
  int refreshes = 0;
  AuditFilterBar* bar;

  // Both callbacks keep the address of this stage, so it has to stay where it was built. The
  // QWidget member already rules out copying it.
  FilterBarStage()
      : bar(new AuditFilterBar({.onChanged = [this](const AuditFilters& filters) { changes << filters; },
                                .onRefresh = [this] { ++refreshes; }},
                               &band)) {
    band.setAutoFillBackground(true);
    QPalette palette = band.palette();
    // The colour constants are read with fromRgba, which keeps their alpha part; building a QColor
    // straight from the number would ignore it.
    palette.setColor(QPalette::Window, QColor::fromRgba(ui::colors::navy));
    band.setPalette(palette);
    auto* layout = new QVBoxLayout(&band);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(bar);
  }
};

// The dialog a tap on the custom chip opened, if any.
QDialog* filterBarOpenDialog() {
  // The bar returns no handle to its dialog, so the search goes through the application's
  // top-level windows. The visibility test skips a dialog that is closed but not yet deleted.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
      return dialog;
    }
  }
  return nullptr;
}

}  // namespace

class AuditFilterBarTest : public QObject {
  Q_OBJECT

 private slots:
  // The assets come first because the language texts are loaded from them.
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }
  // Qt Test runs this after each test, including one that a failed check ended early. Such a test
  // skips its own closing lines, so without this its zoom, language or open dialog would carry
  // over into the next one.
  void cleanup() {
    Look::setZoom(1.0);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    if (QDialog* dialog = filterBarOpenDialog()) {
      dialog->reject();
    }
    // Runs the event loop briefly so that a rejected dialog can finish closing and deferred
    // deletions take place before the next test searches the top-level windows.
    QTest::qWait(20);
  }

  // Dates appear when three things meet: the chip is the custom one, the chosen range is custom
  // and a first day is held. In the other rows the chip keeps its plain translated word, even when
  // days are still stored under "today".
  void shouldLabelTheChips_data() {
    QTest::addColumn<AuditFilters>("filters");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("label");
    QTest::newRow("a custom period") << filterBarCustom(QDate(2026, 3, 3), QDate(2026, 3, 9)) << "custom"
                                     << QStringLiteral("03 Mar \u2013 09 Mar");
    QTest::newRow("without its end: the first day twice")
        << filterBarCustom(QDate(2026, 3, 3), std::nullopt) << "custom" << QStringLiteral("03 Mar \u2013 03 Mar");
    QTest::newRow("custom without days") << filterBarCustom(std::nullopt, std::nullopt) << "custom"
                                         << translated("pos_range_custom");
    QTest::newRow("days held under another range")
        << filterBarCustom(QDate(2026, 3, 3), QDate(2026, 3, 9)).copyWith({.range = QStringLiteral("today")})
        << "custom" << translated("pos_range_custom");
    QTest::newRow("a fixed range") << AuditFilters() << "last7" << translated("pos_range_last7");
  }
  void shouldLabelTheChips() {
    QFETCH(AuditFilters, filters);
    QFETCH(QString, word);
    QFETCH(QString, label);
    // The invisible direction marks are removed first, so the expected labels can be written as
    // the visible text alone.
    QCOMPARE(l10n::withoutLeftToRightMarks(AuditFilterBar::chipLabel(filters, word)), label);
  }

  // The rows fix an order of preference: a label that is not blank, then a whole number from the
  // till, then the position plus one. A numeric label counts as a label, so 3 at position 4 gives
  // "3" and not "Counter 5".
  void shouldNameACounter_data() {
    QTest::addColumn<Json>("terminal");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("its label, trimmed") << Json{{"label", " Front desk "}} << 0 << "Front desk";
    QTest::newRow("a blank label at position 1") << Json{{"label", "  "}} << 1 << "Counter 2";
    QTest::newRow("no label at all") << Json{{"terminal_id", "t9"}} << 0 << "Counter 1";
    QTest::newRow("a number for a label") << Json{{"label", 3}} << 4 << "3";
    // The till knows its number and not its place in this list: the number wins.
    QTest::newRow("no label, numbered 2 at position 0") << Json{{"label", ""}, {"number", 2}} << 0 << "Counter 2";
    QTest::newRow("a label before the number") << Json{{"label", "Back"}, {"number", 2}} << 0 << "Back";
    QTest::newRow("a number as text") << Json{{"number", "5"}} << 0 << "Counter 5";
    // Zero does not count as a till's number, and the label is blank, so position 2 gives "Counter
    // 3".
    QTest::newRow("no number that reads: the position")
        << Json{{"number", 0}, {"label", " "}} << 2 << "Counter 3";
    // The fraction is not cut down to 2; it is passed over, and position 0 gives "Counter 1".
    QTest::newRow("a fraction for a number: the position") << Json{{"number", 2.5}} << 0 << "Counter 1";
  }
  void shouldNameACounter() {
    QFETCH(Json, terminal);
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(AuditFilterBar::counterName(terminal, index), name);
  }

  void shouldHandOnEachChangeAsNewFilters() {
    FilterBarStage stage;
    // Starting with a staff member chosen lets the test see that a change of range keeps the other
    // filters.
    const AuditFilters start = AuditFilters().copyWith({.staffId = QStringLiteral("s1")});
    stage.bar->setState(start, kFilterBarStaff, kFilterBarTerminals, false);
    // The fixed entries frame the staff: everyone comes first and the unattributed sales last.
    // That puts "s1" at index 1, which the current index below relies on.
    QCOMPARE(filterBarEntries(stage.bar->staffBox()),
             QStringList({"All staff=", "Kim Lee=s1", "Sam=7", "Unattributed=_unattributed"}));
    QCOMPARE(filterBarEntries(stage.bar->terminalBox()),
             QStringList({"All terminals=", "Front desk=t1", "Counter 2=t2"}));
    QCOMPARE(stage.bar->staffBox()->currentIndex(), 1);
    QCOMPARE(stage.bar->terminalBox()->currentIndex(), 0);

    // The selected range once more reloads.
    stage.bar->chip(QStringLiteral("today"))->click();
    stage.bar->chip(QStringLiteral("yesterday"))->click();
    // The signal is emitted by hand because Qt sends activated for a user's choice and not when a
    // program sets the index. Index 0 is "All staff", so it should clear the staff filter.
    emit stage.bar->staffBox()->activated(0);
    emit stage.bar->terminalBox()->activated(2);
    stage.bar->refreshButton()->click();
    // Two chips and two drop-downs make four changes. The refresh button reports through its own
    // callback and must not add a fifth.
    QCOMPARE(stage.changes.size(), 4);
    QCOMPARE(stage.changes[0].range(), QStringLiteral("today"));
    QCOMPARE(stage.changes[0].staffId(), std::optional<QString>(QStringLiteral("s1")));
    QCOMPARE(stage.changes[1].range(), QStringLiteral("yesterday"));
    // Choosing everyone has to leave the filter without a value, not with an empty id.
    QVERIFY(!stage.changes[2].staffId());
    QCOMPARE(stage.changes[3].terminalId(), std::optional<QString>(QStringLiteral("t2")));
    QCOMPARE(stage.refreshes, 1);
  }

  void shouldShowTheChosenEntriesAndOfferTheFixedOnesWithoutChoices() {
    FilterBarStage stage;
    stage.bar->setState(AuditFilters().copyWith({.range = QStringLiteral("month"),
                                                 .staffId = QStringLiteral("_unattributed"),
                                                 .terminalId = QStringLiteral("t1")}),
                        Json::array(), kFilterBarTerminals, false);
    // With no staff to list, the two fixed entries remain, so "_unattributed" moves up to index 1
    // and is still found as the current choice.
    QCOMPARE(filterBarEntries(stage.bar->staffBox()), QStringList({"All staff=", "Unattributed=_unattributed"}));
    QCOMPARE(stage.bar->staffBox()->currentIndex(), 1);
    QCOMPARE(stage.bar->terminalBox()->currentIndex(), 1);
    // The selected chip needs dark text because it lies on the white mark, while the other chips
    // stay white on the navy band.
    QCOMPARE(stage.bar->chip(QStringLiteral("month"))->look().content, QColor::fromRgba(ui::colors::ink));
    QCOMPARE(stage.bar->chip(QStringLiteral("today"))->look().content, QColor(Qt::white));

    // The white mark sits behind the selected chip and moves to the next one chosen.
    stage.band.resize(1100, 80);
    stage.band.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage.band));
    // The comparison is retried while events run, since the mark need not have reached its chip
    // when the window first appears or when setState returns.
    QTRY_COMPARE(stage.bar->selectionMark()->geometry(), stage.bar->chip(QStringLiteral("month"))->geometry());
    stage.bar->setState(AuditFilters(), Json::array(), Json::array(), false);
    QTRY_COMPARE(stage.bar->selectionMark()->geometry(), stage.bar->chip(QStringLiteral("today"))->geometry());
  }

  // The last argument of setState marks the bar as busy. A chip or refresh click must then report
  // nothing, and the custom chip must not open its dialog.
  void shouldIgnoreTheChipsAndRefreshWhileBusy() {
    FilterBarStage stage;
    stage.bar->setState(AuditFilters(), kFilterBarStaff, kFilterBarTerminals, true);
    stage.bar->chip(QStringLiteral("yesterday"))->click();
    stage.bar->chip(QStringLiteral("custom"))->click();
    stage.bar->refreshButton()->click();
    QVERIFY(!stage.bar->refreshButton()->isEnabled());
    QVERIFY(!filterBarOpenDialog());
    QCOMPARE(stage.changes.size(), 0);
    QCOMPARE(stage.refreshes, 0);
    // The drop-downs stay usable.
    QVERIFY(stage.bar->staffBox()->isEnabled());
    emit stage.bar->staffBox()->activated(1);
    QCOMPARE(stage.changes.size(), 1);
    QCOMPARE(stage.changes[0].staffId(), std::optional<QString>(QStringLiteral("s1")));
  }

  // The earliest day is 1 January three years back, whatever the day within the year: 15 January
  // 2026 gives 2023, and 31 December 2024 gives 2021.
  void shouldBoundTheCustomPeriod() {
    QCOMPARE(AuditRangeDialog::firstDay(kFilterBarToday), QDate(2023, 1, 1));
    QCOMPARE(AuditRangeDialog::firstDay(QDate(2024, 12, 31)), QDate(2021, 1, 1));
    const AuditRangeDialog::Range fresh = AuditRangeDialog::initialRange(AuditFilters(), kFilterBarToday);
    // Without held days the period is the last seven, today included: the 15th less six days is
    // the 9th.
    QCOMPARE(fresh.from, QDate(2026, 1, 9));
    QCOMPARE(fresh.to, kFilterBarToday);
    // Two held days are offered again even though the current range is "today", so an earlier
    // custom period comes back when the dialog is opened.
    const AuditRangeDialog::Range held = AuditRangeDialog::initialRange(
        filterBarCustom(QDate(2025, 12, 1), QDate(2025, 12, 5)).copyWith({.range = QStringLiteral("today")}),
        kFilterBarToday);
    QCOMPARE(held.from, QDate(2025, 12, 1));
    QCOMPARE(held.to, QDate(2025, 12, 5));
    // Only one day held: the last six days again.
    QCOMPARE(AuditRangeDialog::initialRange(filterBarCustom(QDate(2025, 12, 1), std::nullopt), kFilterBarToday).from,
             QDate(2026, 1, 9));

    AuditRangeDialog dialog(fresh, kFilterBarToday);
    for (QCalendarWidget* calendar : {dialog.fromCalendar(), dialog.toCalendar()}) {
      QCOMPARE(calendar->maximumDate(), kFilterBarToday);
    }
    QCOMPARE(dialog.fromCalendar()->minimumDate(), QDate(2023, 1, 1));
    // The second calendar starts at the chosen first day, which keeps the period from ending
    // before it begins.
    QCOMPARE(dialog.toCalendar()->minimumDate(), fresh.from);
    // Neither a day before the first nor one after today.
    dialog.fromCalendar()->setSelectedDate(QDate(2022, 12, 31));
    // The calendar holds a selection within its limits, so asking for the 16th leaves the last day
    // on the 15th.
    dialog.toCalendar()->setSelectedDate(QDate(2026, 1, 16));
    QCOMPARE(dialog.range().to, kFilterBarToday);
    // A first day after the last moves the last day with it.
    dialog.fromCalendar()->setSelectedDate(QDate(2026, 1, 12));
    // The 10th lies before the first day just chosen, so the second calendar stops at its new
    // minimum, the 12th, and the period becomes a single day.
    dialog.toCalendar()->setSelectedDate(QDate(2026, 1, 10));
    QCOMPARE(dialog.range().from, QDate(2026, 1, 12));
    QCOMPARE(dialog.range().to, QDate(2026, 1, 12));
  }

  void shouldChooseACustomPeriodOnlyWhenConfirmed() {
    FilterBarStage stage;
    stage.band.show();
    stage.bar->setState(AuditFilters().copyWith({.terminalId = QStringLiteral("t1")}), kFilterBarStaff,
                        kFilterBarTerminals, false);
    // The click returns with the dialog already open, so the bar must not run it as a blocking
    // dialog; the test could not go on to find and close it.
    stage.bar->chip(QStringLiteral("custom"))->click();
    QDialog* dialog = filterBarOpenDialog();
    QVERIFY(dialog);
    auto* body = dialog->findChild<AuditRangeDialog*>();
    QVERIFY(body);
    // The bar takes no date from the test, so the dialog it opens counts from the real current day
    // and the expected days are worked out from that.
    const QDate today = QDate::currentDate();
    QCOMPARE(body->range().from, today.addDays(-6));
    QCOMPARE(body->range().to, today);
    dialog->reject();
    QTRY_VERIFY(!filterBarOpenDialog());
    // Cancelling must leave the filters as they were, so the bar hands nothing on.
    QCOMPARE(stage.changes.size(), 0);

    stage.bar->chip(QStringLiteral("custom"))->click();
    dialog = filterBarOpenDialog();
    QVERIFY(dialog);
    body = dialog->findChild<AuditRangeDialog*>();
    body->fromCalendar()->setSelectedDate(today.addDays(-3));
    // Activating a day in the second calendar confirms the dialog. The day passed is the one
    // already selected, so the last day stays today while the first has moved to three days ago.
    emit body->toCalendar()->activated(body->toCalendar()->selectedDate());
    QTRY_VERIFY(!filterBarOpenDialog());
    QCOMPARE(stage.changes.size(), 1);
    QCOMPARE(stage.changes[0].range(), QStringLiteral("custom"));
    QCOMPARE(stage.changes[0].from(), std::optional<QDate>(today.addDays(-3)));
    QCOMPARE(stage.changes[0].to(), std::optional<QDate>(today));
    // The counter chosen before the dialog opened has to survive the new period.
    QCOMPARE(stage.changes[0].terminalId(), std::optional<QString>(QStringLiteral("t1")));
  }

  void shouldShrinkALongValueAndCutALongDetail() {
    AuditKpiCard card(ui::Icon::Tag, 0xFFD97706, QStringLiteral("Discount leaked"),
                      QStringLiteral("Rs 123,456,789,012"),
                      QStringLiteral("A detail long enough to need more than two lines on a card this narrow, and "
                                     "then some more words that cannot be shown"));
    card.resize(260, 140);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // A factor below 1 means the amount is too wide for its label at full size and is drawn
    // smaller rather than cut.
    QVERIFY(card.valueLabel()->fitAt(card.valueLabel()->width()) < 1);
    const QStringList lines = card.detailLabel()->linesAt(card.detailLabel()->width());
    QCOMPARE(lines.size(), 2);
    // The character 0x2026 is the ellipsis, which shows that the second line was cut and did not
    // merely end there.
    QVERIFY(lines.last().endsWith(QChar(0x2026)));
    card.setFigures(QStringLiteral("Rs 5"), QStringLiteral("1 bill"));
    QCOMPARE(card.valueLabel()->text(), QStringLiteral("Rs 5"));
    QCOMPARE(card.detailLabel()->text(), QStringLiteral("1 bill"));
  }

  // The staff and counter lists, opened from the keyboard as the program's window shows
  // them and zoomed in: every entry whole, none cut in its middle ("Aye…han").
  void shouldShowTheFilterEntriesWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("zoom");
    for (const char* language : {"en", "ar", "ur"}) {
      // Three languages at two zooms give six rows, named after both, such as "ur_150".
      for (const double zoom : {1.0, 1.5}) {
        QTest::addRow("%s_%d", language, static_cast<int>(zoom * 100)) << QString::fromLatin1(language) << zoom;
      }
    }
  }
  void shouldShowTheFilterEntriesWhole() {
    QFETCH(QString, language);
    QFETCH(double, zoom);
    QVERIFY(Localizer::instance().load(language));
    Look::setZoom(zoom);
    const Json staff = Json::array({{{"staff_id", "s1"}, {"name", "Ayesha Farhan"}},
                                    {{"staff_id", "s2"}, {"name", "Demo Staff"}},
                                    {{"staff_id", "s3"}, {"name", "Muhammad Abdul Rehman Siddiqui"}}});
    const Json terminals = Json::array({{{"terminal_id", "t1"}, {"label", "Reception and fitting room"}}});
    FilterBarStage stage;
    stage.bar->setState(AuditFilters(), staff, terminals, false);
    stage.band.resize(1280, 200);
    stage.band.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage.band));
    for (QComboBox* box : {stage.bar->staffBox(), stage.bar->terminalBox()}) {
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
      QAbstractItemView* list = box->view();
      QTRY_VERIFY(list->isVisible());
      // Gives the list time to settle at its final size before its width is measured.
      QTest::qWait(50);
      // An entry is drawn bold, after a menu's room for a check mark and before its margin.
      QFont bold = box->font();
      bold.setBold(true);
      const QFontMetrics metrics(bold);
      for (int row = 0; row < box->count(); ++row) {
        const int needed = metrics.horizontalAdvance(box->itemText(row)) + 2 * metrics.height();
        QVERIFY2(list->viewport()->width() >= needed, qPrintable(QStringLiteral("cut short: %1 needs %2 px, has %3")
                                                                     .arg(box->itemText(row))
                                                                     .arg(needed)
                                                                     .arg(list->viewport()->width())));
      }
      // An empty result from saveScreenshot counts as a failure. The name carries box, language
      // and zoom, so the rows do not overwrite each other's pictures.
      QVERIFY(!saveScreenshot(list->window(), QStringLiteral("audit_filter_%1_%2_%3")
                                                   .arg(box == stage.bar->staffBox() ? "staff" : "counter", language)
                                                   .arg(static_cast<int>(zoom * 100)))
                   .isEmpty());
      // Closed before the next round so that one list does not cover the other box or take its key
      // press.
      box->hidePopup();
    }
    Look::setZoom(1.0);
  }

  void shouldShowTheBarCardAndDialogWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }
  void shouldShowTheBarCardAndDialogWhole() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    FilterBarStage stage;
    stage.bar->setState(filterBarCustom(QDate(2026, 3, 3), QDate(2026, 3, 9)), kFilterBarStaff,
                        kFilterBarTerminals, false);
    stage.band.resize(1100, 80);
    stage.band.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage.band));
    // Loading Arabic has to turn the whole band right to left; otherwise the picture would show
    // Arabic words in a left-to-right layout.
    QCOMPARE(stage.band.layoutDirection(), language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    for (const QString& word : AuditFilterBar::rangeWords()) {
      const KitButton* chip = stage.bar->chip(word);
      // A text beginning with "pos_" is a translation key that reached the screen instead of its
      // words.
      QVERIFY(!chip->text().startsWith(QLatin1String("pos_")));
      QVERIFY(chip->geometry().right() <= chip->parentWidget()->width());
    }
    QVERIFY(!saveScreenshot(&stage.band, QStringLiteral("audit_filter_bar_%1").arg(language)).isEmpty());
    // The largest zoom in a narrow band: the bar wraps and nothing leaves it.
    Look::setZoom(1.5);
    stage.band.resize(720, 200);
    QTest::qWait(100);
    const QRect inside = stage.bar->rect();
    QVERIFY(inside.contains(stage.bar->refreshButton()->geometry()));
    // The drop-down's own geometry is relative to the widget around it, so it is that parent which
    // is compared with the bar's area.
    QVERIFY(inside.contains(stage.bar->terminalBox()->parentWidget()->geometry()));
    QVERIFY(!saveScreenshot(&stage.band, QStringLiteral("audit_filter_bar_%1_150").arg(language)).isEmpty());
    // Back to normal size, so the cards and the dialog below are measured and photographed
    // unzoomed.
    Look::setZoom(1.0);

    QWidget canvas;
    canvas.setAutoFillBackground(true);
    QPalette palette = canvas.palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(ui::colors::canvas));
    canvas.setPalette(palette);
    auto* row = new QHBoxLayout(&canvas);
    // The cards with the texts the page gives them, in the language shown.
    const QString rs1250 = l10n::leftToRight(QStringLiteral("Rs 1,250"));
    row->addWidget(new AuditKpiCard(
        ui::Icon::LineChart, 0xFF059669, translated("pos_kpi_revenue"), l10n::leftToRight(QStringLiteral("Rs 12,345")),
        AuditKpiRow::bookingsLine(Json{{"bills", 3}, {"repair_bookings", 1}}, "pos_kpi_revenue_detail"), &canvas));
    row->addWidget(new AuditKpiCard(
        ui::Icon::Money, 0xFFDC2626, translated("pos_kpi_cash_discrepancy"),
        l10n::leftToRight(QStringLiteral("Rs -1,250")),
        l10n::text("pos_kpi_cash_discrepancy_detail",
                   {{QStringLiteral("short"), rs1250},
                    {QStringLiteral("over"), l10n::leftToRight(QStringLiteral("Rs 0"))},
                    {QStringLiteral("n"), l10n::leftToRight(QStringLiteral("2"))}}),
        &canvas));
    // The height is what the layout asks for at 620 px, so text that wraps onto a second line has
    // room. A fixed height could cut it for reasons outside the card.
    canvas.resize(620, canvas.heightForWidth(620));
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    // A detail of two lines shows both.
    for (const AuditKpiCard* card : canvas.findChildren<AuditKpiCard*>()) {
      const ElidedLabel* detail = card->detailLabel();
      // A label lower than the height its wrapped text needs at this width would hide part of a
      // line.
      QVERIFY(detail->height() >= detail->heightForWidth(detail->width()));
    }
    QVERIFY(!saveScreenshot(&canvas, QStringLiteral("audit_kpi_card_%1").arg(language)).isEmpty());

    stage.bar->chip(QStringLiteral("custom"))->click();
    QDialog* dialog = filterBarOpenDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(100);
    auto* body = dialog->findChild<AuditRangeDialog*>();
    // The second calendar must end within the dialog's body, or its last columns would be cut off.
    QVERIFY(body->toCalendar()->geometry().right() <= body->width());
    QVERIFY(!saveScreenshot(dialog, QStringLiteral("audit_range_dialog_%1").arg(language)).isEmpty());
    dialog->reject();
  }
};

ZZ_TEST_ENTRY(audit_filter_bar_test) {
  // Widgets need a QApplication, and it has to exist before the first one is built and outlast the
  // last.
  QApplication app(argc, argv);
  AuditFilterBarTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "audit_filter_bar_test.moc"
