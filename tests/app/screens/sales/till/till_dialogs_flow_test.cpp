/*
 * Drives the till dialogs through their own fields, chips and buttons, with saves answered by the
 * test. A test queues outcomes in a FakeSave, hands it to a dialog by reference, clicks or types,
 * then reads back what the fake was given and whether the dialog closed. Success ends in the
 * result Accepted, while a refused shift or a cancelled approval leaves the dialog open. Amounts
 * are typed in whole units and reach the saves in minor units, a hundred to one. The delete reason
 * works differently: its dialog is opened by a coroutine, found among the top-level windows, and
 * its answer is awaited.
 */
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/sales/pos_note_chip.h"
#include "screens/sales/till/cash_movement_dialog.h"
#include "screens/sales/till/counter_name_dialog.h"
#include "screens/sales/till/delete_reason_dialog.h"
#include "screens/sales/till/manager_override_dialog.h"
#include "screens/sales/till/shift_open_dialog.h"
#include "screens/sales/till/till_chip_area.h"
#include "services/http/api_service.h"
#include "test_entries.h"
#include "top_level_windows.h"
#include "ui/decorated_field.h"
#include "ui/kit_button.h"
#include "till_session.h"

using Json = nlohmann::ordered_json;

namespace {

// A save that answers each call with the next of `outcomes`, and records what it was given.
template <class Given>
struct FakeSave {
  // One outcome for each expected call, in order. A test that expects no save leaves this empty.
  std::vector<TillSaveOutcome> outcomes;
  // The tests read this after the dialog has acted, so they pass the fake with std::ref; a copied
  // fake would record into the copy.
  std::vector<Given> given{};

  // The value is recorded before the outcome is looked up, so the second call reads outcomes[1]. A
  // call beyond the queued outcomes makes at() throw, yet it still shows up in `given`, which is
  // what the tests for "nothing was saved" check.
  QCoro::Task<TillSaveOutcome> operator()(Given value) {
    given.push_back(std::move(value));
    co_return outcomes.at(given.size() - 1);
  }
};

// With `waiting` true the save counts as a success too: the dialog closes on it just as it does on
// a plain one.
TillSaveOutcome saved(bool waiting = false) { return {.waitingToSend = waiting}; }
// `arg` is the value that the refusal's message quotes, such as the limit 2000 that later turns up
// in the reason shown to the approver.
TillSaveOutcome refused(const char* code, QVariant arg = {}) {
  return {.failure = PosFailure(QString::fromLatin1(code), std::move(arg))};
}

// Finds a button by its exact, already translated text, or returns null. A chip may hold its
// button as a child or be the button itself, so both are tried.
KitButton* chipLabelled(TillChipArea* area, const QString& text) {
  for (QWidget* chip : area->chips()) {
    QList<KitButton*> buttons = chip->findChildren<KitButton*>();
    // The cast gives null for a chip that is only a container, hence the null check in the loop
    // below.
    buttons << qobject_cast<KitButton*>(chip);
    for (KitButton* button : buttons) {
      if (button != nullptr && button->text() == text) {
        return button;
      }
    }
  }
  return nullptr;
}

// Matches the denomination as the chip displays it, thousands separator included: "5,000", not
// "5000". Each call clicks once, so the same note is counted again by calling again.
void tapNote(ShiftOpenDialog& dialog, const QString& denomination) {
  for (QWidget* chip : dialog.notes()->chips()) {
    auto* note = qobject_cast<PosNoteChip*>(chip);
    if (note->denominationText() == denomination) {
      note->click();
      return;
    }
  }
  QFAIL(qPrintable(QStringLiteral("no note ") + denomination));
}

}  // namespace

// The till dialogs' steps with saves of the test's own: what they hand on, when they
// close, and what they keep after a refusal.
class TillDialogsFlowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the tests. If the English texts fail to load here, QTest runs none of them.
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldOpenWithTheNotesThatMakeUpTheFloat() {
    FakeSave<QString> names{{}};
    FakeSave<ShiftOpening> opens{{saved()}};
    // The session's counter is already called "Front", so the dialog has no counter field and the
    // `names` fake needs no outcome.
    ShiftOpenDialog dialog(QStringLiteral("Rs"), tillSession(QStringLiteral("owner"), {}, Json::object(), QStringLiteral("Front")),
                           {std::ref(names), std::ref(opens)});
    dialog.show();
    QVERIFY(dialog.counterField() == nullptr);
    tapNote(dialog, QStringLiteral("5,000"));
    tapNote(dialog, QStringLiteral("5,000"));
    tapNote(dialog, QStringLiteral("100"));
    // Two notes of 5,000 and one of 100 make 10100, written into the field without a separator.
    QCOMPARE(dialog.floatField()->text(), QStringLiteral("10100"));
    dialog.openButton()->click();
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(names.given.empty());
    QCOMPARE(opens.given.size(), std::size_t(1));
    // 10100 whole units times 100 gives 1010000 minor units.
    QCOMPARE(opens.given[0].openingFloat, qint64(1010000));
    // The breakdown counts notes by plain denomination, so the chip "5,000" becomes the key
    // "5000". A missing breakdown turns into a null Json here and fails the comparison instead of
    // throwing.
    QCOMPARE(opens.given[0].breakdown.value_or(Json()), (Json{{"5000", 2}, {"100", 1}}));
  }

  // Opening takes two saves here, the counter's name and then the shift. The first succeeds and
  // the second is refused, so both fakes must have been called once and the dialog must be usable
  // again.
  void shouldNameTheCounterFirstAndStayOpenWhenTheShiftIsRefused() {
    FakeSave<QString> names{{saved()}};
    FakeSave<ShiftOpening> opens{{refused("shift_already_open")}};
    ShiftOpenDialog dialog(QStringLiteral("Rs"), tillSession(QStringLiteral("staff"), {{"is_approver", 1}}),
                           {std::ref(names), std::ref(opens)});
    dialog.show();
    // Keyboard focus can only be checked once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.counterField() != nullptr);
    QCOMPARE(QApplication::focusWidget(), dialog.counterField());
    const QString reception = l10n::text("pos_counter_suggest_reception");
    // A suggestion chip writes its text into the field and then shows as checked, because it
    // matches what the field holds.
    chipLabelled(dialog.suggestions(), reception)->click();
    QCOMPARE(dialog.counterField()->text(), reception);
    QVERIFY(chipLabelled(dialog.suggestions(), reception)->isChecked());
    dialog.floatField()->setText(QStringLiteral("250"));
    dialog.openButton()->click();
    QTRY_VERIFY(!dialog.isBusy());
    QCOMPARE(names.given, std::vector<QString>{reception});
    QCOMPARE(opens.given.size(), std::size_t(1));
    QVERIFY(dialog.isVisible());
    // Rejected is also the result a QDialog starts with, so this line alone would not show that
    // the dialog stayed open; the visibility check before it does.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.openButton()->isEnabled());
    QVERIFY(dialog.hero()->closeButton()->isVisible());
  }

  // Same account type as the test above but without is_approver, and the counter still has no
  // name. The field and the model must agree that this person is not asked.
  void shouldNeverAskAStaffMemberToNameTheCounter() {
    FakeSave<QString> names{{}};
    FakeSave<ShiftOpening> opens{{}};
    ShiftOpenDialog dialog(QStringLiteral("Rs"), tillSession(QStringLiteral("staff")), {std::ref(names), std::ref(opens)});
    QVERIFY(dialog.counterField() == nullptr);
    QVERIFY(!dialog.model().needsCounterName());
  }

  void shouldRefuseANegativeFloatWithoutSaving() {
    FakeSave<QString> names{{}};
    FakeSave<ShiftOpening> opens{{}};
    ShiftOpenDialog dialog(QStringLiteral("Rs"), tillSession(QStringLiteral("owner"), {}, Json::object(), QStringLiteral("Front")),
                           {std::ref(names), std::ref(opens)});
    dialog.show();
    // Selecting everything first makes "-5" replace the starting "0" instead of joining it.
    dialog.floatField()->selectAll();
    QTest::keyClicks(dialog.floatField(), QStringLiteral("-5"));
    QTest::keyClick(dialog.floatField(), Qt::Key_Return);
    QVERIFY(!dialog.isBusy());
    QVERIFY(opens.given.empty());
    QVERIFY(dialog.isVisible());
  }

  // The float starts at "0": what a cashier types takes its place rather than following it,
  // and Enter opens the shift with it.
  void shouldTakeATypedFloatInPlaceOfTheStartingZero() {
    FakeSave<QString> names{{}};
    FakeSave<ShiftOpening> opens{{saved()}};
    ShiftOpenDialog dialog(QStringLiteral("Rs"), tillSession(QStringLiteral("staff")), {std::ref(names), std::ref(opens)});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.floatField()->text(), QStringLiteral("0"));
    dialog.floatField()->setFocus(Qt::TabFocusReason);
    // Moves the caret behind the zero and drops any selection. Without special handling in the
    // field, typing would now give "05000", so selecting all on focus is not enough to pass.
    dialog.floatField()->end(false);
    QTest::keyClicks(dialog.floatField(), QStringLiteral("5000"));
    QCOMPARE(dialog.floatField()->text(), QStringLiteral("5000"));
    QTest::keyClick(dialog.floatField(), Qt::Key_Return);
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(opens.given.size(), std::size_t(1));
    QCOMPARE(opens.given[0].openingFloat, qint64(500000));
  }

  // Tab in the movement's note goes on to the next control; it is never written into the note.
  void shouldLeaveTheMovementNoteOnTab() {
    // No outcome is queued, and the empty second action means that no approval can be asked for;
    // the test only moves the focus.
    FakeSave<CashMovement> records{{}};
    CashMovementDialog dialog(QStringLiteral("Rs"), tillSession(QStringLiteral("owner")), {std::ref(records), {}});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.noteField()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dialog.noteField(), QStringLiteral("Float top-up"));
    // A QPlainTextEdit inserts a tab character by default, so both the text and the focus are
    // checked.
    QTest::keyClick(dialog.noteField(), Qt::Key_Tab);
    QCOMPARE(dialog.noteField()->toPlainText(), QStringLiteral("Float top-up"));
    QVERIFY(QApplication::focusWidget() != dialog.noteField());
  }

  // Walks the rule for "other": a note is required, and its length is measured after trimming. "
  // ab " has four characters but counts as two and is refused, while adding "c" makes "ab c",
  // which is accepted.
  void shouldAnswerTheReasonOnlyOnceOtherIsDescribed() {
    // The task stays unfinished while the dialog is open, so it is kept here and awaited only
    // after the buttons have been used.
    QCoro::Task<std::optional<DeleteReason>> asking = DeleteReasonDialog::show(nullptr);
    DeleteReasonDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = TopLevelWindows::visible<DeleteReasonDialog>("deleteReasonDialog")) != nullptr);
    QCOMPARE(dialog->reasonBox()->count(), 7);
    // The reason selected at the start needs no note, so confirming is possible straight away.
    QVERIFY(dialog->confirmButton()->isEnabled());
    dialog->reasonBox()->setCurrentIndex(dialog->reasonBox()->findData(QStringLiteral("other")));
    QCOMPARE(dialog->noteBox()->decoration().hint, l10n::text("pos_note_required"));
    QVERIFY(!dialog->confirmButton()->isEnabled());
    QTest::keyClicks(dialog->noteField(), QStringLiteral(" ab "));
    QVERIFY(!dialog->confirmButton()->isEnabled());
    // Enter is a second way to confirm, and it must respect the same rule as the disabled button.
    QTest::keyClick(dialog->noteField(), Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QTest::keyClicks(dialog->noteField(), QStringLiteral("c"));
    QVERIFY(dialog->confirmButton()->isEnabled());
    dialog->confirmButton()->click();
    // Runs the event loop until the task ends. The task is moved in because it cannot be copied.
    const std::optional<DeleteReason> reason = QCoro::waitFor(std::move(asking));
    QVERIFY(reason.has_value());
    QCOMPARE(reason->code, QStringLiteral("other"));
    QCOMPARE(reason->note, std::optional(QStringLiteral("ab c")));
  }

  void shouldAnswerNothingWhenTheReasonIsCancelled() {
    QCoro::Task<std::optional<DeleteReason>> asking = DeleteReasonDialog::show(nullptr);
    DeleteReasonDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = TopLevelWindows::visible<DeleteReasonDialog>("deleteReasonDialog")) != nullptr);
    // The typed note makes sure that cancelling discards what was entered instead of answering
    // with it.
    QTest::keyClicks(dialog->noteField(), QStringLiteral("typed"));
    dialog->cancelButton()->click();
    QVERIFY(!QCoro::waitFor(std::move(asking)).has_value());
  }

  // A name of spaces counts as empty for both the button and Enter. A real name loses its outer
  // spaces before it is saved, and savedName() gives the same trimmed text.
  void shouldSaveTheCounterNameTrimmed() {
    FakeSave<QString> names{{saved()}};
    CounterNameDialog dialog(std::nullopt, std::ref(names));
    dialog.show();
    dialog.nameField()->setText(QStringLiteral("   "));
    QVERIFY(!dialog.saveButton()->isEnabled());
    QTest::keyClick(dialog.nameField(), Qt::Key_Return);
    QVERIFY(names.given.empty());
    dialog.nameField()->setText(QStringLiteral("  Front desk "));
    QVERIFY(dialog.saveButton()->isEnabled());
    QTest::keyClick(dialog.nameField(), Qt::Key_Return);
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(names.given, std::vector<QString>{QStringLiteral("Front desk")});
    QCOMPARE(dialog.savedName(), QStringLiteral("Front desk"));
  }

  // The first save is refused because 2500 is above the limit of 2000. The dialog then asks for
  // approval, and once that is given it repeats the save with the same entries plus the approval.
  void shouldRecordAgainWithTheManagersApproval() {
    ApiService api;
    FakeSave<CashMovement> records{{refused("cash_out_above_limit", 2000), saved(true)}};
    // A QPointer turns null when its dialog is deleted, so it serves both to wait for the request
    // and to delete the dialog at the end.
    QPointer<ManagerOverrideDialog> asked;
    OverrideRequest request;
    const auto askApproval = [&](QWidget* parent, OverrideRequest given) {
      request = given;
      asked = new ManagerOverrideDialog(api, tillSession(QStringLiteral("staff")), given, {}, parent);
      return asked.data();
    };
    CashMovementDialog dialog(QStringLiteral("Rs"), tillSession(QStringLiteral("staff"), {{"max_cash_out_amount", 2000}}),
                              {std::ref(records), askApproval});
    dialog.show();
    QVERIFY(dialog.limitHint()->isVisibleTo(&dialog));
    chipLabelled(dialog.kinds(), l10n::text("pos_kind_pay_out"))->click();
    // Picking the kind also selects a category, so the user need not choose one.
    QCOMPARE(dialog.model().category(), QStringLiteral("vendor_payment"));
    dialog.amountField()->setText(QStringLiteral("2,500"));
    dialog.noteField()->setPlainText(QStringLiteral("Lens lab"));
    dialog.saveButton()->click();
    QTRY_VERIFY(asked);
    QCOMPARE(request.action, QStringLiteral("cash_out"));
    // The approver is asked about 2500.0 in whole units, whereas the save below receives 250000
    // minor units.
    QCOMPARE(request.amount, 2500.0);
    QVERIFY2(request.reason.contains(QStringLiteral("2000")), qPrintable(request.reason));
    QVERIFY(dialog.isVisible());

    // The signal is sent by hand in place of a real approval, so no PIN is entered. The names and
    // ids must arrive unchanged in the second save.
    emit asked->answered({.approved = true, .approvedBy = QStringLiteral("erin"), .approvalId = QStringLiteral("ap-1")});
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(records.given.size(), std::size_t(2));
    // The first attempt must go without an approval; only the refusal brings one in.
    QVERIFY(!records.given[0].approval);
    const CashMovement& approved = records.given[1];
    QCOMPARE(approved.amount, qint64(250000));
    QCOMPARE(approved.kind, QStringLiteral("pay_out"));
    QCOMPARE(approved.category, QStringLiteral("vendor_payment"));
    QCOMPARE(approved.note, QStringLiteral("Lens lab"));
    QCOMPARE(approved.approval->approvedBy, QStringLiteral("erin"));
    QCOMPARE(approved.approval->approvalId, QStringLiteral("ap-1"));
    delete asked.data();
  }

  // Here the person may not take out cash at all, which leads to the same approval request as a
  // limit. Cancelling it must not trigger a second save, and the amount stays for another try.
  void shouldKeepTheEntriesWhenTheApprovalIsCancelled() {
    ApiService api;
    FakeSave<CashMovement> records{{refused("cash_out_not_permitted")}};
    QPointer<ManagerOverrideDialog> asked;
    const auto askApproval = [&](QWidget* parent, OverrideRequest given) {
      asked = new ManagerOverrideDialog(api, tillSession(QStringLiteral("staff")), given, {}, parent);
      asked->show();
      return asked.data();
    };
    CashMovementDialog dialog(QStringLiteral("Rs"), tillSession(QStringLiteral("staff"), {{"can_cash_out", 0}}),
                              {std::ref(records), askApproval});
    dialog.show();
    dialog.amountField()->setText(QStringLiteral("40"));
    dialog.saveButton()->click();
    QTRY_VERIFY(asked);
    asked->cancelButton()->click();
    QCOMPARE(records.given.size(), std::size_t(1));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.amountField()->text(), QStringLiteral("40"));
    QVERIFY(dialog.saveButton()->isEnabled());
    delete asked.data();
  }

  void shouldRefuseAnAmountBelowOneMinorUnitWithoutSaving() {
    FakeSave<CashMovement> records{{}};
    CashMovementDialog dialog(QStringLiteral("Rs"), tillSession(QStringLiteral("owner")), {std::ref(records), {}});
    dialog.show();
    // Both an empty field and "0" are tried, each sent with Enter.
    for (const QString& amount : {QString(), QStringLiteral("0")}) {
      dialog.amountField()->setText(amount);
      QTest::keyClick(dialog.amountField(), Qt::Key_Return);
    }
    QVERIFY(records.given.empty());
    QVERIFY(dialog.isVisible());
  }

  // A safe drop has a single category, so the choice is hidden, but the save must still carry
  // "safe_drop".
  void shouldSendTheOnlyCategoryOfASafeDrop() {
    FakeSave<CashMovement> records{{saved()}};
    CashMovementDialog dialog(QStringLiteral("Rs"), tillSession(QStringLiteral("owner")), {std::ref(records), {}});
    dialog.show();
    chipLabelled(dialog.kinds(), l10n::text("pos_kind_safe_drop"))->click();
    // The chip area's parent is checked, so the whole section has to be gone and not just the
    // chips.
    QVERIFY(!dialog.categories()->parentWidget()->isVisibleTo(&dialog));
    QVERIFY(!dialog.limitHint()->isVisibleTo(&dialog));
    // The chip reads "1,000", the field gets "1000", and the save receives 100000 minor units.
    chipLabelled(dialog.quickAmounts(), QStringLiteral("1,000"))->click();
    QCOMPARE(dialog.amountField()->text(), QStringLiteral("1000"));
    dialog.saveButton()->click();
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(records.given.at(0).category, QStringLiteral("safe_drop"));
    QCOMPARE(records.given.at(0).amount, qint64(100000));
  }
};

// The private folders are created before the application and, as locals die in reverse order,
// removed after it, so they cover its whole life.
ZZ_TEST_ENTRY(till_dialogs_flow_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  TillDialogsFlowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "till_dialogs_flow_test.moc"
