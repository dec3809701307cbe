/*
 * Shows each till dialog in three languages and at two zoom levels, checks its layout and saves a
 * picture of it. Every row loads its language and zoom, builds the dialog through make(), and
 * brings some dialogs into a fuller state, such as one with an error line. It then waits until
 * tillLookFaults() finds nothing and takes the screenshot. Language and zoom are shared by the
 * whole process, so cleanup() puts them back after each row.
 */
#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/sales/register/expense_dialog.h"
#include "screens/sales/till/cash_movement_dialog.h"
#include "screens/sales/till/delete_reason_dialog.h"
#include "screens/sales/till/manager_override_dialog.h"
#include "screens/sales/till/shift_open_dialog.h"
#include "screenshot.h"
#include "services/http/api_service.h"
#include "test_entries.h"
#include "till_look_faults.h"
#include "ui/look.h"
#include "ui/kit_button.h"
#include "till_session.h"

using Json = nlohmann::ordered_json;

namespace {

// A session whose person has a long name, so that the pictures show it fits.
PosSession namedSession(const QString& accountType, const Json& policy) {
  PosSession session = tillSession(accountType, policy);
  session.actorName = QStringLiteral("Samira Haddad");
  return session;
}

// Satisfies the save actions that a dialog must be given. The pictures are taken without pressing
// save in the dialogs that use it; if it did run, it would answer with a failure.
QCoro::Task<TillSaveOutcome> neverSaved() { co_return TillSaveOutcome{.failure = PosFailure(QStringLiteral("x"))}; }

}  // namespace

// The till dialogs as the user sees them, in English and in Arabic: pictures to look at,
// and each checked whole.
class TillDialogsLookTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }
  // QTest calls this after every row, also after a failed one, so a zoom or language cannot leak
  // into the next.
  void cleanup() {
    Look::setZoom(1.0);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Six dialogs, three languages and two levels give 36 rows, named like "shift_open_en_75". Both
  // levels are exact in binary, so the cast to int yields 75 and 125 without losing one to
  // rounding.
  void shouldShowTheDialogsWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<double>("level");
    for (const char* language : {"en", "ar", "ur"}) {
      for (const char* dialog : {"shift_open", "cash_movement", "manager_override", "manager_override_pending",
                                 "delete_reason", "expense"}) {
        for (const double level : {0.75, 1.25}) {
          QTest::addRow("%s_%s_%d", dialog, language, static_cast<int>(level * 100))
              << QString::fromLatin1(language) << QString::fromLatin1(dialog) << level;
        }
      }
    }
  }
  void shouldShowTheDialogsWhole() {
    QFETCH(QString, language);
    QFETCH(QString, dialog);
    QFETCH(double, level);
    // The language is loaded and the zoom set before make() runs, so the dialog is built with
    // both. Level 0.75 gives a zoom of 1, and 1.25 gives about 1.67.
    QVERIFY(Localizer::instance().load(language));
    // The zoom level 0.75 is the natural size.
    Look::setZoom(level / 0.75);
    std::unique_ptr<TillDialog> shown = make(dialog);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // A PIN of two digits is turned down at once: the error line is checked right after the click,
    // before the event loop can deliver any reply. The picture then includes that line.
    if (auto* override = qobject_cast<ManagerOverrideDialog*>(shown.get())) {
      override->pinField()->setText(QStringLiteral("12"));
      override->approveButton()->click();
      QVERIFY(override->errorLine()->isVisible());
    }
    if (auto* reason = qobject_cast<DeleteReasonDialog*>(shown.get())) {
      reason->reasonBox()->setCurrentIndex(reason->reasonBox()->count() - 1);
    }
    if (auto* expense = qobject_cast<ExpenseDialog*>(shown.get())) {
      expense->amountField()->setText(QStringLiteral("0"));
      // Saving an amount of 0 is tried only at level 1.25, so the smaller pictures show the form
      // before a save attempt and the larger ones after it.
      if (level > 1) {
        expense->saveButton()->click();
      }
    }
    // The layout settles, and the window follows its content, as the event loop turns.
    QTest::qWait(80);
    // The faults are measured afresh on each try, and the row fails only if some remain when the
    // time runs out. The message then lists them one per line.
    QTRY_VERIFY2(tillLookFaults(shown.get()).isEmpty(),
                 qPrintable(tillLookFaults(shown.get()).join(QStringLiteral("\n"))));
    // Gives names like "till_expense_ar_125". An empty return from saveScreenshot() fails the row.
    QVERIFY(!saveScreenshot(shown.get(), QStringLiteral("till_%1_%2_%3").arg(dialog, language).arg(static_cast<int>(level * 100))).isEmpty());
  }

 private:
  // The caller owns the dialog, which is destroyed at the end of its row. The two override names
  // have no branch of their own and reach the last return.
  std::unique_ptr<TillDialog> make(const QString& dialog) {
    const QString rupee = QStringLiteral("\u20A8");
    if (dialog == QLatin1String("shift_open")) {
      // A manager at a counter without a name.
      return std::make_unique<ShiftOpenDialog>(
          rupee, namedSession(QStringLiteral("staff"), {{"is_approver", 1}}),
          ShiftOpenDialog::Actions{[](QString) { return neverSaved(); }, [](ShiftOpening) { return neverSaved(); }});
    }
    if (dialog == QLatin1String("delete_reason")) {
      return std::make_unique<DeleteReasonDialog>();
    }
    if (dialog == QLatin1String("expense")) {
      return std::make_unique<ExpenseDialog>(api_);
    }
    if (dialog == QLatin1String("cash_movement")) {
      // A staff member who may take out up to 2000.
      return std::make_unique<CashMovementDialog>(
          rupee, namedSession(QStringLiteral("staff"), {{"max_cash_out_amount", 2000}}),
          CashMovementDialog::Actions{[](CashMovement) { return neverSaved(); }, {}});
    }
    // The sale's discount may also go on without approval: three buttons in the row.
    const bool pending = dialog == QLatin1String("manager_override_pending");
    // The reason is looked up here, after the row has loaded its language, so it appears
    // translated. Only the pending variant sets allowPending, and it asks about a discount instead
    // of a cash-out.
    return std::make_unique<ManagerOverrideDialog>(
        api_, namedSession(QStringLiteral("staff"), Json::object()),
        OverrideRequest{.action = pending ? QStringLiteral("discount") : QStringLiteral("cash_out"),
                        .reason = Localizer::instance().text(QStringLiteral("pos_err_cash_out_above_limit"),
                                                             QStringList{QStringLiteral("2000")}),
                        .amount = 2500,
                        .allowPending = pending},
        QList<OverrideApprover>{{QStringLiteral("erin"), QStringLiteral("Erin"), QStringLiteral("staff")},
                                {QStringLiteral("owner-1"), QStringLiteral("Olivia"), QStringLiteral("owner")}});
  }

  // Lives as long as the test object, so it outlasts the dialogs that are built with it.
  ApiService api_;
};

// The arguments go on to QTest, so a single row can be run, for example
// shouldShowTheDialogsWhole:expense_ar_125.
ZZ_TEST_ENTRY(till_dialogs_look_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  TillDialogsLookTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "till_dialogs_look_test.moc"
