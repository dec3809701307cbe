// The shift close modal on a till of the local backend: the count, the lock of a blind
// count, the close as the backend answers it (at once, later, refused, under its own Z
// number), the done view and the Z report as the printer got it.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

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
#include "screens/sales/pos_summary_row.h"
#include "screens/sales/till/shift_close_done_view.h"
#include "screens/sales/till/shift_close_modal.h"
#include "screens/sales/till/shift_close_model.h"
#include "screens/sales/till/shift_count_card.h"
#include "screens/sales/till/shift_reason_card.h"
#include "screens/sales/till/shift_recon_card.h"
#include "screens/sales/till/till_chip_area.h"
#include "screenshot.h"
#include "test_entries.h"
#include "till_testbed.h"
#include "ui/elided_label.h"
#include "ui/dialog_body_area.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "till_look_faults.h"
#include "backend_paths.h"

using Json = nlohmann::ordered_json;

namespace {

const QString kCurrent = QStringLiteral("/api/pos/shifts/current");

// The row of a note among the default notes 5000, 1000, 500, 100, 50, 20, 10.
int rowOf(double note) { return static_cast<int>(QList<double>{5000, 1000, 500, 100, 50, 20, 10}.indexOf(note)); }

QString heroTexts(const ShiftCloseModal& modal) {
  QStringList texts;
  for (const ElidedLabel* label : modal.hero()->findChildren<ElidedLabel*>()) {
    texts << label->text();
  }
  return texts.join(QLatin1Char('\n'));
}

QString summaryValue(const QWidget* card, const QString& name) {
  const auto* row = card->findChild<PosSummaryRow*>(name);
  return row != nullptr ? row->params().value : QStringLiteral("(none)");
}

}  // namespace

class ShiftCloseBackendTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    till_ = std::make_unique<TillTestbed>();
    useApplicationAssets(build_paths::sourceAssetsDir());
  }
  void init() {
    till_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QVERIFY(SettingsStore::instance().set(keys::shopNameTwin, QStringLiteral("Clear Sight")));
    printer_ = std::make_unique<PdfFilePrinter>(folder_.filePath(QStringLiteral("z.pdf")));
  }
  void cleanup() { Look::setZoom(1.0); }
  void cleanupTestCase() { till_.reset(); }

  // The close as the backend answers it: the done view says where the close stands and shows
  // the Z number the row holds, which the printed report carries too.
  void shouldEndInTheDoneViewWithTheRowsZNumber_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("delivery");
    QTest::addColumn<QString>("zLabel");
    QTest::newRow("accepted") << QString() << QStringLiteral("pos_shift_closed_synced") << QStringLiteral("Z-000001");
    QTest::newRow("kept for later") << QStringLiteral("503") << QStringLiteral("pos_shift_closed_offline")
                                    << QStringLiteral("Z-000001");
    QTest::newRow("refused") << QStringLiteral("422") << QStringLiteral("pos_shift_closed_refused")
                             << QStringLiteral("Z-000001");
    QTest::newRow("renumbered by the backend")
        << QStringLiteral("renumbered") << QStringLiteral("pos_shift_closed_synced") << QStringLiteral("Z-000057");
  }
  void shouldEndInTheDoneViewWithTheRowsZNumber() {
    QFETCH(QString, answer);
    QFETCH(QString, delivery);
    QFETCH(QString, zLabel);
    openShift();
    if (answer == u"renumbered") {
      till_->control(QStringLiteral("/__test/till/shop"), Json{{"tenant_id", "shop-1"}, {"last_z_seq", 56}});
    } else if (answer == u"503") {
      till_->inject(kShiftClose, Json{{"status", 503}});
    } else if (answer == u"422") {
      till_->inject(kShiftClose, Json{{"status", 422}, {"body", {{"success", false}, {"message", "refused"}}}});
    }
    ShiftCloseModal modal(QStringLiteral("Rs"), *till_->api, printer_.get());
    showLoaded(modal);
    countTheDrawer(modal);
    explainTheVariance(modal);
    modal.confirmButton()->click();
    QTRY_VERIFY(modal.doneView() != nullptr);

    QVERIFY(heroTexts(modal).contains(Localizer::instance().text(delivery)));
    QVERIFY(modal.hero()->closeButton() == nullptr);
    QCOMPARE(modal.doneView()->zLabel()->text(), zLabel);
    QCOMPARE(summaryValue(modal.doneView(), QStringLiteral("doneStatus")), QStringLiteral("\u200ERs 31.50\u200E"));
    // The shift is closed here, whatever the backend said.
    const std::vector<Json> rows = TillTestbed::shiftRows();
    QCOMPARE(rows.back()["status"], Json("closed"));
    QCOMPARE(rows.back()["variance"], Json(3150));

    QCOMPARE(printer_->jobNames(), QStringList{zLabel});
    const QString report = PdfProbe(printer_->outputPath()).text();
    QVERIFY2(report.contains(zLabel), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("131.50")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Overage")), qPrintable(report));
    QVERIFY2(!report.contains(QStringLiteral("DUPLICATE")), qPrintable(report));

    modal.doneView()->reprintButton()->click();
    QCOMPARE(printer_->jobs().size(), 2);
    QVERIFY(PdfProbe(printer_->outputPath()).text().contains(QStringLiteral("DUPLICATE COPY")));
    modal.doneView()->doneButton()->click();
    QCOMPARE(modal.result(), int(QDialog::Accepted));
  }

  // Entries still waiting to be sent: the modal says so and does not ask the backend for its
  // figure, which could not count them.
  void shouldWarnOfWaitingEntriesWithoutAskingTheBackend() {
    till_->inject(kShiftOpen, Json{{"status", 503}});
    openShift();
    ShiftCloseModal modal(QStringLiteral("Rs"), *till_->api, printer_.get());
    showLoaded(modal);
    QVERIFY(modal.pendingWarning()->isVisible());
    QVERIFY(modal.pendingWarning()->text().contains(QStringLiteral("1 ")));
    QTest::qWait(200);
    QCOMPARE(till_->owner.requestsTo("GET", kCurrent), 0);
    QVERIFY(modal.reconCard()->findChild<QLabel*>(QStringLiteral("serverConfirmation")) == nullptr);
  }

  // A staff member counts blind: no expected cash, no status, no X report, no confirming
  // until the count is locked, which fixes the count for good.
  void shouldRevealTheFiguresOnlyOnceTheCountIsLocked() {
    till_->signInAsStaff();
    openShift();
    ShiftCloseModal modal(QStringLiteral("Rs"), *till_->api, printer_.get());
    showLoaded(modal);
    ShiftCountCard* count = modal.countCard();
    countTheDrawer(modal);
    QCOMPARE(summaryValue(modal.reconCard(), QStringLiteral("expectedCash")),
             l10n::leftToRight(ShiftReconCard::kMasked));
    QVERIFY(modal.reconCard()->findChild<QLabel*>(QStringLiteral("blindHint")) != nullptr);
    QVERIFY(modal.reconCard()->findChild<QWidget*>(QStringLiteral("statusCard")) == nullptr);
    QVERIFY(!modal.reasonCard()->isVisibleTo(&modal));
    QVERIFY(!modal.xReportButton()->isVisibleTo(&modal));
    QVERIFY(!modal.confirmButton()->isEnabled());
    QVERIFY(count->plusButton(rowOf(50))->isEnabled());

    count->lockButton()->click();
    QVERIFY(!count->lockButton()->isVisibleTo(&modal));
    QCOMPARE(summaryValue(modal.reconCard(), QStringLiteral("expectedCash")), QStringLiteral("\u200ERs 100.00\u200E"));
    QTRY_VERIFY(modal.reconCard()->findChild<QWidget*>(QStringLiteral("statusCard")) != nullptr);
    QVERIFY(modal.reasonCard()->isVisibleTo(&modal));
    QVERIFY(modal.xReportButton()->isVisibleTo(&modal));
    QVERIFY(count->countField(rowOf(50))->isReadOnly());
    QVERIFY(count->coinsField()->isReadOnly());
    QVERIFY(!count->plusButton(rowOf(50))->isEnabled());
    QVERIFY(!count->minusButton(rowOf(50))->isEnabled());
    QVERIFY(!count->cardBatchField()->isReadOnly());

    modal.xReportButton()->click();
    QCOMPARE(printer_->jobNames(), QStringList{QStringLiteral("X-report")});
  }

  // A blind count once locked is the shift's: the close cancelled and opened again comes
  // back with that count, locked and revealed, so that seeing the expected cash never lets
  // staff count again.
  void shouldBringBackALockedCountWhenTheCloseOpensAgain() {
    till_->signInAsStaff();
    openShift();
    {
      ShiftCloseModal first(QStringLiteral("Rs"), *till_->api, printer_.get());
      showLoaded(first);
      countTheDrawer(first);
      first.countCard()->lockButton()->click();
      QVERIFY(first.model()->revealed());
    }

    ShiftCloseModal again(QStringLiteral("Rs"), *till_->api, printer_.get());
    showLoaded(again);

    ShiftCountCard* count = again.countCard();
    QVERIFY(again.model()->revealed());
    QVERIFY(!again.model()->countEditable());
    QCOMPARE(again.model()->countedCash(), qint64(13150));
    QVERIFY(!count->lockButton()->isVisibleTo(&again));
    QVERIFY(count->countField(rowOf(10))->isReadOnly());
    QCOMPARE(count->countField(rowOf(10))->text(), QStringLiteral("3"));
    QCOMPARE(count->coinsField()->text(), QStringLiteral("1.50"));
    QVERIFY(count->countedLabel()->text().contains(QStringLiteral("131.50")));
    QCOMPARE(summaryValue(again.reconCard(), QStringLiteral("expectedCash")), QStringLiteral("\u200ERs 100.00\u200E"));
  }

  // A drawer counted by keyboard: one Tab from each note's count to the next, then the coins.
  void shouldCountEachNoteWithOneTab() {
    openShift();
    ShiftCloseModal modal(QStringLiteral("Rs"), *till_->api, printer_.get());
    showLoaded(modal);
    modal.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&modal));
    ShiftCountCard* count = modal.countCard();
    count->countField(0)->setFocus(Qt::TabFocusReason);
    for (int row = 0; row <= rowOf(10); ++row) {
      QCOMPARE(QApplication::focusWidget(), count->countField(row));
      if (row == rowOf(50)) {
        QTest::keyClicks(count->countField(row), QStringLiteral("2"));
      }
      QTest::keyClick(count->countField(row), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), count->coinsField());
    QCOMPARE(modal.model()->countedCash(), qint64(10000));
  }

  // The roll width as stored, even one the selector does not offer; a choice is stored.
  void shouldPrintOnTheStoredRollWidth() {
    QVERIFY(SettingsStore::instance().set(keys::thermalPaperMm, 76));
    openShift();
    ShiftCloseModal modal(QStringLiteral("Rs"), *till_->api, printer_.get());
    showLoaded(modal);
    QCOMPARE(modal.paperMm(), 76);
    countTheDrawer(modal);
    explainTheVariance(modal);
    modal.confirmButton()->click();
    QTRY_VERIFY(modal.doneView() != nullptr);
    QCOMPARE(qRound(PdfProbe(printer_->outputPath()).pageSizes().value(0).width() * 25.4 / 72), 76);
    const QList<QWidget*> choices = modal.doneView()->paperChoice()->chips();
    QCOMPARE(choices.size(), 2);
    for (QWidget* choice : choices) {
      QVERIFY(!static_cast<KitButton*>(choice)->isChecked());
    }
    static_cast<KitButton*>(choices.at(1))->click();
    QCOMPARE(modal.paperMm(), 58);
    QVERIFY(static_cast<KitButton*>(modal.doneView()->paperChoice()->chips().at(1))->isChecked());
    QCOMPARE(SettingsStore::instance().get(keys::thermalPaperMm), std::optional<qint64>(58));
  }

  // The modal before and after the lock and its done view, in English and Arabic, small
  // and large.
  void shouldShowTheModalWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("level");
    for (const char* language : {"en", "ar"}) {
      for (const double level : {0.75, 1.25}) {
        QTest::addRow("%s_%d", language, static_cast<int>(level * 100)) << QString::fromLatin1(language) << level;
      }
    }
  }
  void shouldShowTheModalWhole() {
    QFETCH(QString, language);
    QFETCH(double, level);
    QVERIFY(Localizer::instance().load(language));
    // The zoom level 0.75 is the natural size.
    Look::setZoom(level / 0.75);
    till_->signInAsStaff();
    openShift();
    ShiftCloseModal modal(QStringLiteral("\u20A8"), *till_->api, printer_.get());
    showLoaded(modal);
    countTheDrawer(modal);
    const QString suffix = QStringLiteral("%1_%2").arg(language).arg(static_cast<int>(level * 100));
    look(modal, QStringLiteral("shift_close_counting_") + suffix);
    modal.countCard()->lockButton()->click();
    explainTheVariance(modal);
    look(modal, QStringLiteral("shift_close_locked_") + suffix);
    // Below the fold of the locked count.
    QVERIFY(
        !saveScreenshot(modal.reasonCard()->parentWidget(), QStringLiteral("shift_close_reasons_") + suffix).isEmpty());
    modal.confirmButton()->click();
    QTRY_VERIFY(modal.doneView() != nullptr);
    look(modal, QStringLiteral("shift_close_done_") + suffix);
  }

  // The variance note stands at the foot of a modal that scrolls: the cashier who clicks
  // into what shows of it at the bottom edge, or tabs into it, then sees all of it above
  // the buttons while typing, in each direction of writing.
  void shouldShowTheVarianceNoteWholeOnceInIt_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("clicked");
    for (const char* language : {"en", "ar", "ur"}) {
      QTest::addRow("%s, clicked", language) << QString::fromLatin1(language) << true;
      QTest::addRow("%s, tabbed", language) << QString::fromLatin1(language) << false;
    }
  }
  void shouldShowTheVarianceNoteWholeOnceInIt() {
    QFETCH(QString, language);
    QFETCH(bool, clicked);
    QVERIFY(Localizer::instance().load(language));
    Look::setZoom(1.25 / 0.75);
    till_->signInAsStaff();
    openShift();
    ShiftCloseModal modal(QStringLiteral("\u20A8"), *till_->api, printer_.get());
    showLoaded(modal);
    modal.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&modal));
    countTheDrawer(modal);
    modal.countCard()->lockButton()->click();
    QPlainTextEdit* note = modal.reasonCard()->noteField();
    QTRY_VERIFY(note->isVisible());
    static_cast<KitButton*>(modal.reasonCard()->reasons()->chips().at(3))->click();
    QTest::qWait(100);  // the chips made anew, and the window grown to its content
    auto* area = modal.findChild<DialogBodyArea*>();
    const auto inSight = [area, note] {
      return area->viewport()->rect().contains(QRect(note->mapTo(area->viewport(), QPoint(0, 0)), note->size()));
    };
    if (clicked) {
      // The cashier was in the card batch field; only the note's top edge shows above the
      // buttons.
      modal.countCard()->cardBatchField()->setFocus(Qt::MouseFocusReason);
      QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
      const int top = note->mapTo(area->widget(), QPoint(0, 0)).y();
      area->verticalScrollBar()->setValue(top - area->viewport()->height() + 8);
      QVERIFY(!inSight());
      QTest::mouseClick(note->viewport(), Qt::LeftButton, {}, QPoint(20, 3));
    } else {
      // The chips are made anew with the choice: Tab goes on from the chosen one.
      modal.reasonCard()->reasons()->chips().at(3)->setFocus(Qt::MouseFocusReason);
      for (int tabs = 0; tabs < 10 && modal.focusWidget() != note; ++tabs) {
        QTest::keyClick(modal.focusWidget(), Qt::Key_Tab);
      }
    }
    QCOMPARE(modal.focusWidget(), note);
    QTest::keyClicks(note, QStringLiteral("Recounted twice"));
    QTRY_VERIFY2(inSight(), "the note is not wholly in sight");
  }

 private:
  void openShift() {
    PosShiftRepository till = till_->repository();
    QVERIFY(QCoro::waitFor(till.openShift(std::nullopt, 10000)));
  }

  static void showLoaded(ShiftCloseModal& modal) {
    modal.show();
    QTRY_VERIFY(modal.model() != nullptr);
  }

  // 2 × 50, 3 × 10 and 1.50 in coins: 131.50 against a float of 100.00.
  static void countTheDrawer(ShiftCloseModal& modal) {
    ShiftCountCard* count = modal.countCard();
    count->plusButton(rowOf(50))->click();
    count->plusButton(rowOf(50))->click();
    QTest::keyClicks(count->countField(rowOf(10)), QStringLiteral("3"));
    QTest::keyClicks(count->coinsField(), QStringLiteral("1.5"));
    QVERIFY(count->countedLabel()->text().contains(QStringLiteral("131.50")));
    QCOMPARE(modal.model()->countedCash(), qint64(13150));
  }

  static void explainTheVariance(ShiftCloseModal& modal) {
    QVERIFY(modal.reasonCard()->isVisibleTo(&modal));
    QVERIFY(!modal.confirmButton()->isEnabled());
    static_cast<KitButton*>(modal.reasonCard()->reasons()->chips().at(3))->click();
    QTest::keyClicks(modal.reasonCard()->noteField(), QStringLiteral("Recounted twice, same result"));
    QVERIFY(modal.confirmButton()->isEnabled());
  }

  static void look(ShiftCloseModal& modal, const QString& name) {
    // The window grows to its content once its layout has run: later on a busy machine.
    QTRY_VERIFY2(tillLookFaults(&modal).isEmpty(),
                 qPrintable(tillLookFaults(&modal).join(QLatin1Char('\n'))));
    QVERIFY(!saveScreenshot(&modal, name).isEmpty());
  }

  std::unique_ptr<TillTestbed> till_;
  QTemporaryDir folder_;
  std::unique_ptr<PdfFilePrinter> printer_;
};

ZZ_TEST_ENTRY(shift_close_backend_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShiftCloseBackendTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shift_close_backend_test.moc"
