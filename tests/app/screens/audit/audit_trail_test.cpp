// The audit's shift and void history tabs: counter names and cell colours from tables, the
// cells as the tables show them, a load of further rows asked of the page, a shift's Z
// report printed again from the backend's copy of its snapshot, and an event's record
// shown as plain text; every table's headings apart in each language; each tab and the
// record dialog in English and Arabic.
#include <memory>

#include <QAbstractItemModel>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "pdf_file_printer.h"
#include "pdf_probe.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/audit/audit_api.h"
#include "screens/audit/audit_filters.h"
#include "screens/audit/widgets/audit_data_table.h"
#include "screens/audit/widgets/audit_discounts_tab.h"
#include "screens/audit/widgets/audit_leaderboard_tab.h"
#include "screens/audit/widgets/audit_reprint_confirm.h"
#include "screens/audit/widgets/audit_shifts_tab.h"
#include "screens/audit/widgets/audit_snapshot_dialog.h"
#include "screens/audit/widgets/audit_voids_tab.h"
#include "screens/state/currency_provider.h"
#include "screenshot.h"
#include "services/receipts/thermal_report_service.h"
#include "test_entries.h"
#include "till_look_faults.h"
#include "till_testbed.h"
#include "translated_text.h"
#include "ui/floating_message.h"
#include "ui/card.h"
#include "ui/elided_label.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "ui/metrics.h"

using Json = nlohmann::ordered_json;

namespace {

constexpr QRgb kTrailBlue = 0xFF2563EB;
constexpr QRgb kTrailRed = 0xFFDC2626;
constexpr QRgb kTrailGreen = 0xFF059669;
constexpr QRgb kTrailAmber = 0xFFD97706;
constexpr QRgb kTrailViolet = 0xFF7C3AED;

// The order matters as well as the content: a counter with a blank label is named by its place, so
// till-3 in third place becomes "Counter 3". The second id is a number on purpose, to show that
// ids match by type too.
const Json kTrailTerminals = Json::array({{{"terminal_id", "till-1"}, {"label", "Front desk"}},
                                          {{"terminal_id", 7}, {"label", "Back"}},
                                          {{"terminal_id", "till-3"}, {"label", "  "}}});

// The text a table of the tab shows in its page's row `row` under the heading `labelKey`.
QString trailCell(QWidget* tab, int row, const char* labelKey) {
  // The column is found by its translated heading, so moving columns does not break the tests, but
  // two columns with the same heading would make this read the first of them.
  const QAbstractItemModel* model = tab->findChild<QTableView*>()->model();
  for (int column = 0; column < model->columnCount(); ++column) {
    if (model->headerData(column, Qt::Horizontal).toString() == translated(labelKey)) {
      return model->index(row, column).data().toString();
    }
  }
  // A missing column gives a text that names the key, so it cannot be mistaken for an empty cell.
  return QStringLiteral("(no column %1)").arg(QLatin1String(labelKey));
}

// The red messages over the page's window, each without the icon before its text.
QStringList trailErrors(const QWidget* page) {
  // The search starts at the window because a message need not be a child of the tab itself. The
  // text is HTML, with two non-breaking spaces between icon and message; the part after the last
  // such pair is kept, still escaped.
  QStringList texts;
  for (const FloatingMessage* message : page->window()->findChildren<FloatingMessage*>()) {
    if (message->isError()) {
      texts << message->text().section(QStringLiteral("&nbsp;&nbsp;"), -1);
    }
  }
  return texts;
}

// Three shifts with different gaps. The first is complete, counted 150 short (1370.5 against
// 1520.5), but has no close mode. The second was never counted and has no Z number. The third has
// neither Z nor shift number, carries its own counter label, has markup in the name and is 25 over
// (225 against 200).
Json trailShiftRows() {
  return Json::array({{{"id", "s-1"},
                       {"z_seq", 42},
                       {"shift_number", 3},
                       {"terminal_id", "till-1"},
                       {"opened_by", "owner@clearsight.test"},
                       {"opened_at", "2026-12-16T09:00:00Z"},
                       {"closed_at", "2026-12-16T18:30:00Z"},
                       {"opening_balance", 500},
                       {"expected_cash", 1520.5},
                       {"counted_cash", 1370.5},
                       {"variance", -150},
                       {"recon_status", "short"},
                       {"variance_reason", "counting_error"},
                       {"notes", "Two notes stuck together"}},
                      {{"id", "s-2"},
                       {"shift_number", 7},
                       {"terminal_id", "till-3"},
                       {"opened_by", "Sam"},
                       {"opened_at", "2026-12-16T10:00:00Z"},
                       {"opening_balance", 200},
                       {"expected_cash", 200},
                       {"close_mode", "blind"}},
                      {{"id", "s-3"},
                       {"opened_by", "<b>Kim</b>"},
                       {"terminal_label", "Kiosk"},
                       {"variance", 25},
                       {"counted_cash", 225},
                       {"expected_cash", 200},
                       {"recon_status", "over"},
                       {"close_mode", "open"}}});
}

// A void with a reason, a note and a snapshot; an edit without any of the three; and an edit after
// closing whose staff name is empty. The tests address these rows by index, so their order must
// stay.
Json trailVoidRows() {
  return Json::array({{{"server_received_at", "2026-12-16T11:15:00Z"},
                       {"event_type", "SALE_VOIDED"},
                       {"actor_name", "Sam"},
                       {"serial", "S-1001"},
                       {"customer", "Amira Haddad"},
                       {"original_total", 240},
                       {"reason_code", "wrong_item"},
                       {"note", "Rang up the wrong frame"},
                       {"snapshot", {{"serial", "S-1001"}, {"customer", "<b>Amira</b>"}, {"amount", 240}}}},
                      {{"server_received_at", "2026-12-16T12:40:00Z"},
                       {"event_type", "SALE_EDITED"},
                       {"actor_name", "owner@clearsight.test"},
                       {"serial", "S-1002"},
                       {"customer", "Lena Park"},
                       {"original_total", 180},
                       {"new_total", 150}},
                      {{"server_received_at", "2026-12-16T20:05:00Z"},
                       {"event_type", "POST_CLOSE_EDIT"},
                       {"actor_name", ""},
                       {"serial", "S-0990"},
                       {"customer", "Chen Wei"},
                       {"original_total", 100},
                       {"new_total", 95}}});
}

}  // namespace

// One testbed and one currency provider serve the whole run, while init() gives each case a reset
// testbed, English texts and a new printer. Most tests build a tab, hand it rows through
// showAnswer() and read its table model, or call reprintZ() or showSnapshot() and find the dialog
// among the tab's children. The reprint of a stored report goes further: it closes a real shift,
// reads it back through the audit API and checks the printed PDF.
class AuditTrailTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    till_ = std::make_unique<TillTestbed>();
    useApplicationAssets(build_paths::sourceAssetsDir());
    // The tables of cases read their texts in English too.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    // The provider works through the testbed's API object, so the testbed has to exist first and
    // has to outlive it.
    currency_ = std::make_unique<CurrencyProvider>(CurrencyService(*till_->api));
  }
  void init() {
    till_->reset();
    // Later tests leave another language loaded, so English is set again before each case. Qt Test
    // fills a table of cases before it calls init(), so a _data slot that uses translated() sees
    // the language left by the test before it; keep such tables ahead of the tests that switch
    // languages.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    // Each case gets a printer with an empty list of jobs, though all of them write to the same
    // z.pdf.
    printer_ = std::make_unique<PdfFilePrinter>(folder_.filePath(QStringLiteral("z.pdf")));
  }
  // The zoom is shared by the whole program, and a failed check leaves a test early, so it is set
  // back here and not at the end of the test that changes it.
  void cleanup() { Look::setZoom(1.0); }
  void cleanupTestCase() {
    // Released in the reverse order of creation, as the provider still refers to the testbed's
    // API.
    currency_.reset();
    till_.reset();
  }

  // The name is chosen in steps: the row's own label if not blank, then the label of the listed
  // terminal with the same id, then that terminal's place in the list. The last two rows differ:
  // an id that is not listed gives the unnamed text, no id at all gives the text for shifts from
  // an old app.
  void shouldNameTheCounter_data() {
    QTest::addColumn<Json>("row");
    QTest::addColumn<QString>("name");
    QTest::newRow("its own label, trimmed")
        << Json{{"terminal_label", " Kiosk "}, {"terminal_id", "till-1"}} << QStringLiteral("Kiosk");
    QTest::newRow("a blank label gives way to the choice")
        << Json{{"terminal_label", "  "}, {"terminal_id", "till-1"}} << QStringLiteral("Front desk");
    QTest::newRow("the third choice, without a label")
        << Json{{"terminal_id", "till-3"}} << QStringLiteral("Counter 3");
    QTest::newRow("a number matches the number") << Json{{"terminal_id", 7}} << QStringLiteral("Back");
    // The list holds the number 7 and the row the text "7": ids are compared as JSON values,
    // without conversion.
    QTest::newRow("a text does not match the number")
        << Json{{"terminal_id", "7"}} << translated("pos_counter_unnamed");
    QTest::newRow("a counter no longer listed") << Json{{"terminal_id", "till-9"}} << translated("pos_counter_unnamed");
    QTest::newRow("a shift from before counters") << Json::object() << translated("pos_counter_old_app");
  }
  void shouldNameTheCounter() {
    QFETCH(Json, row);
    QFETCH(QString, name);
    QCOMPARE(AuditShiftsTab::counterOf(row, kTrailTerminals), name);
  }

  // A variance has no tolerance: a single hundredth short is already red, and exactly zero is
  // green. For events, violet is both the colour of a void and the fallback, as the empty type
  // shows.
  void shouldColourVariancesAndEvents() {
    QCOMPARE(AuditShiftsTab::varianceColor(-150), kTrailRed);
    QCOMPARE(AuditShiftsTab::varianceColor(-0.01), kTrailRed);
    QCOMPARE(AuditShiftsTab::varianceColor(0), kTrailGreen);
    QCOMPARE(AuditShiftsTab::varianceColor(25), kTrailAmber);
    QCOMPARE(AuditVoidsTab::eventColor(QStringLiteral("SALE_EDITED")), kTrailBlue);
    QCOMPARE(AuditVoidsTab::eventColor(QStringLiteral("POST_CLOSE_EDIT")), kTrailRed);
    QCOMPARE(AuditVoidsTab::eventColor(QStringLiteral("SALE_VOIDED")), kTrailViolet);
    QCOMPARE(AuditVoidsTab::eventColor(QString()), kTrailViolet);
  }

  // What each shift cell reads: the Z label or the shift number, the owner's label for an
  // e-mail address, "-" for what was not counted, the till's own status and reason texts,
  // and how the drawer was counted ("legacy" for a close that does not say).
  void shouldShowEachShiftsCells() {
    AuditShiftsTab tab({.currency = *currency_});
    tab.showAnswer(Json{{"data", trailShiftRows()}, {"hasMore", false}}, kTrailTerminals);

    // The Z number is padded to six digits, 42 becoming Z-000042. Without one the cell falls back
    // to the shift number after a "#", and without that to the id.
    QCOMPARE(trailCell(&tab, 0, "pos_z_number"), QStringLiteral("Z-000042"));
    QCOMPARE(trailCell(&tab, 1, "pos_z_number"), l10n::leftToRight(QStringLiteral("#7")));
    QCOMPARE(trailCell(&tab, 2, "pos_z_number"), l10n::leftToRight(QStringLiteral("#s-3")));
    QCOMPARE(trailCell(&tab, 0, "pos_counter"), QStringLiteral("Front desk"));
    QCOMPARE(trailCell(&tab, 1, "pos_counter"), QStringLiteral("Counter 3"));
    QCOMPARE(trailCell(&tab, 0, "pos_col_staff"), translated("pos_role_owner"));
    // A name with markup must reach the cell unchanged, neither stripped nor escaped.
    QCOMPARE(trailCell(&tab, 2, "pos_col_staff"), QStringLiteral("<b>Kim</b>"));
    // The amount is formatted with the currency, so only the part that does not depend on it is
    // checked.
    QVERIFY(trailCell(&tab, 0, "pos_variance").contains(QStringLiteral("-150")));
    QCOMPARE(trailCell(&tab, 1, "pos_variance"), QStringLiteral("-"));
    QCOMPARE(trailCell(&tab, 1, "pos_counted_cash"), QStringLiteral("-"));
    QCOMPARE(trailCell(&tab, 0, "pos_col_status"), translated("pos_status_short"));
    // This shift has no status, which shows as a dash and not as a missing translation.
    QCOMPARE(trailCell(&tab, 1, "pos_col_status"), QStringLiteral("-"));
    QCOMPARE(trailCell(&tab, 0, "pos_variance_reason"), translated("pos_reason_counting_error"));
    QCOMPARE(trailCell(&tab, 0, "pos_col_close_mode"), translated("pos_close_mode_legacy"));
    QCOMPARE(trailCell(&tab, 1, "pos_col_close_mode"), translated("pos_close_mode_blind"));
    QCOMPARE(trailCell(&tab, 2, "pos_col_close_mode"), translated("pos_close_mode_open"));
    QCOMPARE(trailCell(&tab, 0, "pos_col_note"), QStringLiteral("Two notes stuck together"));
  }

  void shouldShowEachEventsCells() {
    AuditVoidsTab tab({.currency = *currency_});
    tab.showAnswer(Json{{"data", trailVoidRows()}, {"hasMore", false}});

    // The label's key is "pos_event_" followed by the event type exactly as the backend sends it,
    // capitals included.
    QCOMPARE(trailCell(&tab, 0, "pos_col_action"), translated("pos_event_SALE_VOIDED"));
    QCOMPARE(trailCell(&tab, 2, "pos_col_action"), translated("pos_event_POST_CLOSE_EDIT"));
    QCOMPARE(trailCell(&tab, 1, "pos_col_staff"), translated("pos_role_owner"));
    // An empty staff name is shown as unattributed and not left blank.
    QCOMPARE(trailCell(&tab, 2, "pos_col_staff"), translated("pos_audit_unattributed"));
    // A void has no new total, and a missing amount must not read as zero.
    QCOMPARE(trailCell(&tab, 0, "pos_col_new_total"), QStringLiteral("-"));
    QCOMPARE(trailCell(&tab, 0, "pos_col_reason"), translated("pos_void_reason_wrong_item"));
    QCOMPARE(trailCell(&tab, 1, "pos_col_reason"), QStringLiteral("-"));
    // Unlike a missing reason, which shows a dash, a missing note leaves the cell empty.
    QCOMPARE(trailCell(&tab, 1, "pos_col_note"), QString());
  }

  // The table's load of further rows goes to the page, and stays running until the page
  // says it has ended; the longer list it gives meanwhile is shown.
  void shouldAskThePageForMoreRows() {
    AuditVoidsTab tab({.currency = *currency_});
    const Json rows = trailVoidRows();
    // The tab starts with one row of three and is told there are more; without hasMore there would
    // be nothing further to ask for.
    tab.showAnswer(Json{{"data", Json::array({rows[0]})}, {"hasMore", true}, {"pageInfo", {{"page", 1}}}});
    auto* table = tab.findChild<AuditDataTable*>();
    int asked = 0;
    connect(&tab, &AuditVoidsTab::loadMoreRequested, this, [&asked] { ++asked; });

    table->loadMore();
    // The second call comes while the first load is still running and must not send the page
    // another request, so the count stays at 1.
    table->loadMore();
    QCOMPARE(asked, 1);
    QVERIFY(table->loadingMore());
    // This answer replaces the list rather than adding to it: it holds all three rows again, the
    // first included. It does not end the load by itself; finishLoadMore() does that.
    tab.showAnswer(Json{{"data", rows}, {"hasMore", false}});
    tab.finishLoadMore();

    // The end of the load may take a turn of the event loop to arrive, hence the wait.
    QTRY_VERIFY(!table->loadingMore());
    QCOMPARE(table->visibleRows().size(), 3);

    // A tab closed while its page loads leaves nothing behind.
    auto* leaving = new AuditShiftsTab({.currency = *currency_});
    leaving->showAnswer(Json{{"data", trailShiftRows()}, {"hasMore", true}}, Json::array());
    leaving->findChild<AuditDataTable*>()->loadMore();
    QVERIFY(leaving->findChild<AuditDataTable*>()->loadingMore());
    // The load is still unfinished here, since finishLoadMore() was not called for this tab;
    // destroying it must cope with that.
    delete leaving;
  }

  // A shift closed at this till and read back from the backend's history: the
  // confirmation, then the Z report from the backend's copy of the snapshot, marked as a
  // duplicate, on the 80 mm roll when none is stored.
  void shouldReprintTheStoredZReportAsADuplicate() {
    closeAShift();
    // waitFor runs the event loop until the task is done, so the request completes before the next
    // line.
    const Json answer = QCoro::waitFor(AuditApi(*till_->api).shiftHistory(AuditFilters())).value();
    QCOMPARE(answer["data"].size(), std::size_t{1});
    // The owner counts with the expected cash in view, and the till says so.
    QCOMPARE(answer["data"][0]["close_mode"], Json("open"));
    AuditShiftsTab tab({.currency = *currency_, .printer = printer_.get()});
    tab.show();
    tab.showAnswer(answer, Json::array());

    // Asking for the reprint opens the question and nothing else; the printer must have no job
    // until the button is clicked.
    tab.reprintZ(answer["data"][0]);
    auto* confirm = tab.findChild<AuditReprintConfirm*>();
    QVERIFY(confirm != nullptr);
    QVERIFY(printer_->jobs().isEmpty());
    confirm->printButton()->click();

    // The job is named after the Z label; the first shift closed on the reset testbed has number
    // 1.
    QCOMPARE(printer_->jobNames(), QStringList{QStringLiteral("Z-000001")});
    const PdfProbe pdf(printer_->outputPath());
    const QString report = pdf.text();
    QVERIFY2(report.contains(QStringLiteral("Z-000001")), qPrintable(report));
    QVERIFY2(report.contains(translated("pos_duplicate_copy")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Clear Sight")), qPrintable(report));
    // PDF page sizes are in points, so the width is divided by the points in a millimetre and
    // rounded before it is compared with the roll.
    QCOMPARE(qRound(pdf.pageSizes().value(0).width() / kPointsPerMillimetre), 80);
  }

  void shouldPrintOnTheStoredRollWidth() {
    QVERIFY(SettingsStore::instance().set(keys::thermalPaperMm, 58));
    AuditShiftsTab tab({.currency = *currency_, .printer = printer_.get()});
    tab.show();
    // The snapshot alone is enough for a reprint: this row has no id, number or terminal, and the
    // 9 in the job name comes from inside the snapshot.
    tab.reprintZ(Json{{"z_snapshot", trailSnapshot(9)}});
    tab.findChild<AuditReprintConfirm*>()->printButton()->click();

    QCOMPARE(printer_->jobNames(), QStringList{QStringLiteral("Z-000009")});
    QCOMPARE(qRound(PdfProbe(printer_->outputPath()).pageSizes().value(0).width() / kPointsPerMillimetre), 58);
  }

  // No stored snapshot: the message and no question. A cancelled question prints nothing;
  // a report that cannot be printed says so.
  void shouldRefuseOrStopAReprint_data() {
    // "confirmed" says which button answers the question, so it has no effect in the first two
    // rows, where no question may appear. An empty message means that no error is expected.
    QTest::addColumn<Json>("row");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("withPrinter");
    QTest::addColumn<QString>("message");
    QTest::newRow("no snapshot") << Json{{"id", "s-1"}} << true << true << translated("pos_audit_no_z_snapshot");
    // The same snapshot as JSON text instead of an object counts as no snapshot: it is not parsed.
    QTest::newRow("a snapshot kept as text")
        << Json{{"z_snapshot", trailSnapshot(3).dump()}} << true << true << translated("pos_audit_no_z_snapshot");
    QTest::newRow("cancelled") << Json{{"z_snapshot", trailSnapshot(3)}} << false << true << QString();
    QTest::newRow("no printer") << Json{{"z_snapshot", trailSnapshot(3)}} << true << false
                                << translated("pos_err_print");
  }
  void shouldRefuseOrStopAReprint() {
    QFETCH(Json, row);
    QFETCH(bool, confirmed);
    QFETCH(bool, withPrinter);
    QFETCH(QString, message);
    AuditShiftsTab tab({.currency = *currency_, .printer = withPrinter ? printer_.get() : nullptr});
    tab.show();

    tab.reprintZ(row);
    // A question is allowed only where a usable snapshot exists, so finding one in a row that
    // expects the no-snapshot message is a failure.
    if (auto* confirm = tab.findChild<AuditReprintConfirm*>()) {
      QVERIFY(message != translated("pos_audit_no_z_snapshot"));
      if (confirmed) {
        confirm->printButton()->click();
      } else {
        confirm->reject();
      }
    }

    // The whole list is compared, so a second message would fail as well. The floating message
    // holds HTML, which is why the expected text is escaped first.
    QCOMPARE(trailErrors(&tab), message.isEmpty() ? QStringList() : QStringList{message.toHtmlEscaped()});
    if (message.isEmpty() || !withPrinter) {
      QVERIFY(printer_->jobs().isEmpty());
    }
  }

  // The record as it stood, as indented JSON in plain text: a name with markup in it
  // reads as typed; it can be selected but not changed. An event without one shows {}.
  void shouldShowTheRecordAsPlainText() {
    AuditVoidsTab tab({.currency = *currency_});
    tab.show();
    Json rows = trailVoidRows();
    rows[0]["actor_name"] = "<i>Sam</i>";

    tab.showSnapshot(rows[0]);
    auto* dialog = tab.findChild<AuditSnapshotDialog*>();
    QVERIFY(dialog != nullptr);
    QPlainTextEdit* json = dialog->jsonView();
    // The text must equal the dump with two spaces of indent exactly, with the keys in the order
    // of the record, which ordered_json keeps.
    QCOMPARE(json->toPlainText(), QString::fromStdString(rows[0]["snapshot"].dump(2)));
    QVERIFY(json->toPlainText().contains(QStringLiteral("\"customer\": \"<b>Amira</b>\"")));
    // The subtitle names the staff member as typed, markup and all.
    QStringList heroLines;
    // The lines of every elided label are joined, so the check does not depend on which label
    // carries the name.
    for (const ElidedLabel* label : dialog->findChildren<ElidedLabel*>()) {
      heroLines << label->linesAt(2000);
    }
    QVERIFY2(heroLines.join(QLatin1Char('\n')).contains(QStringLiteral("<i>Sam</i>")), qPrintable(heroLines.join(',')));
    // Read-only must not mean inert: the text can still be selected with the mouse.
    QVERIFY(json->isReadOnly());
    QVERIFY(json->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    dialog->close();

    tab.showSnapshot(rows[1]);
    // A closed dialog can remain a child of the tab until the event loop deletes it. Waiting for a
    // count of one makes sure that findChild returns the new dialog and not the old one.
    QTRY_COMPARE(tab.findChildren<AuditSnapshotDialog*>().size(), 1);
    dialog = tab.findChild<AuditSnapshotDialog*>();
    QCOMPARE(dialog->jsonView()->toPlainText(), QStringLiteral("{}"));
    dialog->close();

    // A long record scrolls inside a dialog that stays within 720 by 600.
    Json items = Json::array();
    // Each item takes four lines of indented JSON, two braces and two fields, so with the outer
    // braces and brackets the record has 484 lines, far more than 600 pixels can show.
    for (int item = 0; item < 120; ++item) {
      items.push_back({{"name", "Frame " + std::to_string(item)}, {"price", 100 + item}});
    }
    tab.showSnapshot(Json{{"event_type", "SALE_EDITED"}, {"snapshot", {{"items", items}}}});
    QTRY_COMPARE(tab.findChildren<AuditSnapshotDialog*>().size(), 1);
    dialog = tab.findChild<AuditSnapshotDialog*>();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Where the dialog floats on a shadow, its window is wider than the card by a margin on both
    // sides. That part is taken off, because the limit of 720 is meant for what the user sees as
    // the dialog.
    const int margins = dialog->floatsOnShadow() ? 2 * ui::metrics::shadowMargin : 0;
    // The card may get its height from a layout pass after the window is exposed; checked too
    // early, a height of 0 would pass the limit below without proving anything.
    QTRY_VERIFY(dialog->card()->height() > 0);
    QVERIFY2(dialog->card()->height() <= 600, qPrintable(QString::number(dialog->card()->height())));
    QVERIFY(dialog->width() - margins <= 720);
    // A scroll range above zero shows that the rest of the record is reachable and was not simply
    // cut off.
    QVERIFY(dialog->jsonView()->verticalScrollBar()->maximum() > 0);
  }

  // An export names each column by its heading: within a table no two headings may read
  // alike in any language, or one column's values would stand in for the other's.
  void shouldHeadEachTablesColumnsApart_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "ar", "es", "fr", "hi", "pt", "tr", "ur"}) {
      QTest::newRow(language) << QString::fromLatin1(language);
    }
  }
  void shouldHeadEachTablesColumnsApart() {
    QFETCH(QString, language);
    // The language is loaded before the tabs are built, so that their headings are made in it.
    QVERIFY(Localizer::instance().load(language));
    const AuditTabServices services{.currency = *currency_};
    AuditShiftsTab shifts(services);
    AuditVoidsTab voids(services);
    AuditDiscountsTab discounts(services);
    AuditLeaderboardTab leaderboard(services);

    // The four tabs are of different classes; the list names their common base so that one loop
    // can check them all.
    for (const QWidget* tab : std::initializer_list<const QWidget*>{&shifts, &voids, &discounts, &leaderboard}) {
      const QAbstractItemModel* model = tab->findChild<QTableView*>()->model();
      QStringList headings;
      QStringList twice;
      for (int column = 0; column < model->columnCount(); ++column) {
        const QString heading = model->headerData(column, Qt::Horizontal).toString();
        // The buttons beside a pill have a column of their own, without a heading.
        if (!heading.isEmpty() && headings.contains(heading)) {
          twice << heading;
        }
        headings << heading;
      }
      // Comparing with an empty list checks all columns of a table at once instead of stopping at
      // the first pair.
      QCOMPARE(twice, QStringList());
    }
  }

  void shouldLookWholeInEachLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("zoom");
    QTest::newRow("English") << QStringLiteral("en") << 1.0;
    QTest::newRow("Arabic") << QStringLiteral("ar") << 1.0;
    // The largest zoom is tried in English alone, as a third case beside the two languages at
    // normal size.
    QTest::newRow("English, largest zoom") << QStringLiteral("en") << 1.5;
  }
  void shouldLookWholeInEachLanguage() {
    QFETCH(QString, language);
    QFETCH(double, zoom);
    QVERIFY(Localizer::instance().load(language));
    // Set before any widget is built, so that sizes taken during construction already follow the
    // zoom.
    Look::setZoom(zoom);
    if (zoom != 1.0) {
      // The zoomed case also runs in English; without the suffix its screenshots would take the
      // names of the first case.
      language += QStringLiteral("_zoom");
    }
    const Json terminals = kTrailTerminals;

    AuditShiftsTab shifts({.currency = *currency_});
    // The window grows with the zoom, from 1280 by 560 to 1920 by 840 at 1.5, so the table has the
    // same relative room and any fault found comes from scaling rather than from a window too
    // small.
    shifts.resize(qRound(1280 * zoom), qRound(560 * zoom));
    shifts.showAnswer(Json{{"data", trailShiftRows()}, {"hasMore", true}}, terminals);
    shifts.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shifts));
    // An empty list means that no fault was found in the look.
    QCOMPARE(tillLookFaults(&shifts), QStringList());
    QVERIFY(!saveScreenshot(&shifts, QStringLiteral("audit_shifts_tab_") + language).isEmpty());
    // Its last columns, the close mode among them, scrolled into view.
    QScrollBar* across = shifts.findChild<QTableView*>()->horizontalScrollBar();
    across->setValue(across->maximum());
    QVERIFY(!saveScreenshot(&shifts, QStringLiteral("audit_shifts_tab_end_") + language).isEmpty());

    AuditVoidsTab voids({.currency = *currency_});
    voids.resize(qRound(1280 * zoom), qRound(560 * zoom));
    voids.showAnswer(Json{{"data", trailVoidRows()}, {"hasMore", false}});
    voids.show();
    QVERIFY(QTest::qWaitForWindowExposed(&voids));
    QCOMPARE(tillLookFaults(&voids), QStringList());
    QVERIFY(!saveScreenshot(&voids, QStringLiteral("audit_voids_tab_") + language).isEmpty());

    voids.showSnapshot(trailVoidRows()[0]);
    auto* dialog = voids.findChild<AuditSnapshotDialog*>();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // A short wait after the window is exposed lets pending layout and paint events run before the
    // dialog is judged and photographed.
    QTest::qWait(50);
    QCOMPARE(tillLookFaults(dialog), QStringList());
    // The height limit scales as well: 600 at normal size, 900 at a zoom of 1.5.
    QVERIFY(dialog->card()->height() <= qRound(600 * zoom));
    QVERIFY(!saveScreenshot(dialog, QStringLiteral("audit_snapshot_dialog_") + language).isEmpty());
    dialog->close();

    // This tab has no printer, which does not matter here: the question appears anyway, and
    // rejecting it means nothing is printed.
    shifts.reprintZ(Json{{"z_snapshot", trailSnapshot(1)}});
    auto* confirm = shifts.findChild<AuditReprintConfirm*>();
    QVERIFY(QTest::qWaitForWindowExposed(confirm));
    QTest::qWait(50);
    QCOMPARE(tillLookFaults(confirm), QStringList());
    QVERIFY(!saveScreenshot(confirm, QStringLiteral("audit_reprint_confirm_") + language).isEmpty());
    confirm->reject();
  }

 private:
  // Builds a finished Z report without a till, with the sequence number as the one thing that
  // varies. Amounts are in hundredths, and the digit separator marks the decimal point: 500'00 is
  // 500.00. The figures agree with each other: a float of 500.00 plus 640.00 in cash makes the
  // 1140.00 counted, so the variance is 0.
  static Json trailSnapshot(qint64 zSeq) {
    ShiftSummary summary;
    summary.openingFloat = 500'00;
    summary.bills = 2;
    summary.gross = 640'00;
    summary.net = 640'00;
    summary.cash = 640'00;
    summary.cashNet = 640'00;
    return ThermalReportService::buildSnapshot(QStringLiteral("Front desk"), QStringLiteral("2026-12-16T09:00:00"), 1,
                                               QStringLiteral("Clear Sight"), QStringLiteral("Sam"), summary.toJson(),
                                               {.closedAt = QStringLiteral("2026-12-16T18:30:00"),
                                                .closedBy = QStringLiteral("Sam"),
                                                .countedCash = 1140'00,
                                                .variance = 0,
                                                .varianceNote = std::nullopt,
                                                .varianceReason = std::nullopt,
                                                .zSeq = zSeq});
  }

  // Opens and closes a shift at the till, its snapshot built as the close modal builds it.
  void closeAShift() {
    PosShiftRepository till = till_->repository();
    // The drawer opens with 5000 hundredths and is closed below with the same count; with no sale
    // in between there is nothing over or short.
    QVERIFY(QCoro::waitFor(till.openShift(std::nullopt, 5000)).ok());
    // The snapshot cannot be built beforehand: the summary, the Z number and the variance are
    // known only while the shift is being closed, so closeShift() takes a function and passes them
    // in.
    const PosShiftRepository::SnapshotBuilder builder = [](const ShiftSummary& summary, qint64 zSeq, qint64 variance) {
      return ThermalReportService::buildSnapshot(QStringLiteral("Front desk"), QStringLiteral("2026-12-16T09:00:00"), 1,
                                                 QStringLiteral("Clear Sight"), QStringLiteral("Owner"),
                                                 summary.toJson(),
                                                 {.closedAt = QStringLiteral("2026-12-16T18:30:00"),
                                                  .closedBy = QStringLiteral("Owner"),
                                                  .countedCash = 5000,
                                                  .variance = variance,
                                                  .varianceNote = std::nullopt,
                                                  .varianceReason = std::nullopt,
                                                  .zSeq = zSeq});
    };
    const auto closed = QCoro::waitFor(
        till.closeShift(std::nullopt, Json::object(), 5000, std::nullopt, builder, std::nullopt, std::nullopt));
    QVERIFY(closed.ok());
    // Closing may succeed at the till without reaching the backend. The reprint test reads the
    // shift from the backend's history, so it needs the close to be synced too.
    QVERIFY(closed->synced);
  }

  std::unique_ptr<TillTestbed> till_;
  std::unique_ptr<CurrencyProvider> currency_;
  std::unique_ptr<PdfFilePrinter> printer_;
  // Lives as long as the test object and removes the folder with the printed PDF when it is
  // destroyed.
  QTemporaryDir folder_;
};

// Locals are destroyed in reverse order, so the test object goes first, then the application, then
// the private folders. A widget needs a live QApplication, and the folders are in place before the
// application starts and until after it has ended.
ZZ_TEST_ENTRY(audit_trail_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  AuditTrailTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "audit_trail_test.moc"
