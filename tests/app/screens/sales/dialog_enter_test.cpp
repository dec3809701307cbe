// Enter in the program's dialogs, typed as a user types it: it presses the button that
// looks like the default (the filled one), never Cancel or Close, wherever the focus is
// when the dialog opens.

#include <functional>
#include <map>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/audit/widgets/audit_reprint_confirm.h"
#include "screens/inventory/frames/update_stock_dialog.h"
#include "screens/inventory/products/product_update_stock_dialog.h"
#include "screens/sales/register/expense_dialog.h"
#include "screens/sales/sale_form/sale_print_question.h"
#include "screens/sales/till/cash_movement_dialog.h"
#include "screens/sales/till/counter_name_dialog.h"
#include "screens/sales/till/delete_reason_dialog.h"
#include "screens/sales/till/manager_override_dialog.h"
#include "screens/sales/till/shift_open_dialog.h"
#include "screens/shop/whatsapp/test_recipient_dialog.h"
#include "screens/shop/whatsapp/whatsapp_confirm_dialog.h"
#include "screens/staff/staff_form_dialog.h"
#include "services/http/api_service.h"
#include "test_entries.h"
#include "till/till_session.h"
#include "ui/card_dialog.h"
#include "ui/message_dialog.h"
#include "widgets/app_picker_dialog.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/export_range_dialog.h"

using Json = nlohmann::ordered_json;

namespace {

// Every save callback given to a dialog ends in this failure, so pressing a confirm button has an
// outcome to handle but stores nothing.
QCoro::Task<TillSaveOutcome> notSaved() { co_return TillSaveOutcome{.failure = PosFailure(QStringLiteral("x"))}; }

// Runs a dialog's question to its end without waiting for it here.
template <class Answer>
void start(QCoro::Task<Answer> asking, QObject* context) {
  // The answer is dropped, and the generic lambda accepts whatever type the task yields. Tying the
  // connection to the context lets the test carry on with its key presses while the dialog is
  // still open.
  QCoro::connect(std::move(asking), context, [](auto&&...) {});
}

// Opens one dialog of the program on `page`; shown ones are found as the active modal window.
using Opening = std::function<void(QWidget* page, ApiService& api)>;

// Maps a row name to the code that opens its dialog. Each entry returns with the dialog still
// open, because the test has to type into it afterwards. The names also serve as keys of the
// typing table in the data function, so renaming one here without the other leaves its dialog
// without text.
const std::map<QString, Opening>& openings() {
  static const std::map<QString, Opening> all{
      {"frame stock", [](QWidget* page, ApiService&) {
         FrameModel frame;
         frame.brand = QStringLiteral("Ray-Ban");
         frame.stock_quantity = 3;
         start(UpdateStockDialog::ask(page, frame), page);
       }},
      {"product stock", [](QWidget* page, ApiService&) {
         ProductItem product;
         product.name = QStringLiteral("Lens Spray");
         start(ProductUpdateStockDialog::ask(page, product), page);
       }},
      {"print receipt", [](QWidget* page, ApiService&) { start(SalePrintQuestion::ask(page), page); }},
      {"delete", [](QWidget* page, ApiService&) {
         start(ConfirmDeleteDialog::ask(page, {.title = QStringLiteral("Delete?"), .text = QStringLiteral("Sure?")}),
               page);
       }},
      {"export range", [](QWidget* page, ApiService&) {
         start(ExportRangeDialog::ask(page, {.title = QStringLiteral("Export"), .about = QStringLiteral("All")}, {}),
               page);
       }},
      {"date", [](QWidget* page, ApiService&) {
         // The preselected day lies between first and last, so there is a valid choice to confirm
         // without any typing.
         AppPickerDialog::pickDate(page,
                                   {.first = QDate(2020, 1, 1), .last = QDate(2030, 1, 1),
                                    .preselected = QDate(2026, 3, 1), .title = QStringLiteral("Day")},
                                   [](QDate) {});
       }},
      {"delete reason", [](QWidget* page, ApiService&) { start(DeleteReasonDialog::show(page), page); }},
      {"counter name", [](QWidget* page, ApiService&) {
         (new CounterNameDialog(std::nullopt, [](QString) { return notSaved(); }, page))->open();
       }},
      {"shift open", [](QWidget* page, ApiService&) {
         (new ShiftOpenDialog(QStringLiteral("Rs"), tillSession(QStringLiteral("owner")),
                              {[](QString) { return notSaved(); }, [](ShiftOpening) { return notSaved(); }}, page))
             ->open();
       }},
      {"cash movement", [](QWidget* page, ApiService&) {
         (new CashMovementDialog(QStringLiteral("Rs"), tillSession(QStringLiteral("owner")),
                                 {[](CashMovement) { return notSaved(); }, {}}, page))
             ->open();
       }},
      {"manager override", [](QWidget* page, ApiService& api) {
         (new ManagerOverrideDialog(api, tillSession(QStringLiteral("staff")),
                                    {.action = QStringLiteral("discount"), .reason = QStringLiteral("20 %"),
                                     .amount = 100, .allowPending = true},
                                    {{QStringLiteral("erin"), QStringLiteral("Erin"), QStringLiteral("staff")}}, page))
             ->QDialog::open();
       }},
      {"expense", [](QWidget* page, ApiService& api) { (new ExpenseDialog(api, page))->open(); }},
      {"message", [](QWidget* page, ApiService&) {
         (new MessageDialog(ui::Icon::InfoCircle, QStringLiteral("Done"), QStringLiteral("Saved."),
                            QStringLiteral("Got it"), page, MessageDialog::Tone::Success))
             ->open();
       }},
      {"reprint Z", [](QWidget* page, ApiService&) { (new AuditReprintConfirm(page))->open(); }},
      {"WhatsApp unlink", [](QWidget* page, ApiService&) {
         (new WhatsAppConfirmDialog(ui::Icon::Link, QStringLiteral("Unlink?"), QStringLiteral("Sure?"),
                                    QStringLiteral("Unlink"), page))
             ->open();
       }},
      {"WhatsApp test number", [](QWidget* page, ApiService&) { (new TestRecipientDialog(page))->open(); }},
      {"staff", [](QWidget* page, ApiService& api) {
         StaffFormDialog::open(page, api, std::nullopt, QStringLiteral("owner-1"), [](bool) {});
       }},
  };
  return all;
}

}  // namespace

// Runs one test per dialog from openings(): open it on page_, type what its first field needs,
// press Enter and check that the confirm button was clicked. Dialogs are found as the active modal
// window and not through a returned pointer, so cleanup has to close each one before the next row
// starts.
class DialogEnterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }
  void cleanup() {
    // Also runs after a failed row, whose dialog may still be open and would otherwise be taken
    // for the next row's active modal window. page_ is spared because all rows share it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget != &page_) {
        widget->close();
      }
    }
    // Lets the event loop finish the closings, including deferred deletions, before the next
    // dialog opens.
    QTest::qWait(20);
  }

  void shouldPressTheConfirmButtonOnEnter_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("typed");
    // Text for dialogs that are expected to open with the focus in a line edit. Those left out,
    // such as "delete" or "date", get an empty string and Enter is pressed straight away.
    const std::map<QString, QString> typing{
        {"frame stock", "4"},           {"product stock", "2"},         {"delete reason", "Typo"},
        {"counter name", "Front desk"}, {"shift open", "5000"},         {"cash movement", "250"},
        {"manager override", "2468"},   {"expense", "Tea"},             {"WhatsApp test number", "+92 300 1234567"},
        {"staff", "Ayesha Khan"}};
    // Rows come from openings() itself, so a dialog added there is tested without a change here,
    // unless it needs text typed first.
    for (const auto& [name, opening] : openings()) {
      const auto typed = typing.find(name);
      QTest::newRow(qPrintable(name)) << name << (typed == typing.end() ? QString() : typed->second);
    }
  }
  // Sends Enter to the widget that had the focus on opening, not to the button, since the point is
  // that the key reaches the confirm button from there.
  void shouldPressTheConfirmButtonOnEnter() {
    QFETCH(QString, dialog);
    QFETCH(QString, typed);
    page_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page_));
    // Uses at(), as the row name is known to be a key and the map is const.
    openings().at(dialog)(&page_, api_);
    CardDialog* shown = nullptr;
    // The dialog may appear only after some turns of the event loop, so it is polled for. The cast
    // also demands that it is a CardDialog, which provides confirmButton().
    QTRY_VERIFY((shown = qobject_cast<CardDialog*>(QApplication::activeModalWidget())) != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // Where the dialog put the focus when it opened: its first field, else a button.
    QTRY_VERIFY(QApplication::focusWidget() != nullptr && shown->isAncestorOf(QApplication::focusWidget()));
    QWidget* focus = QApplication::focusWidget();
    if (!typed.isEmpty()) {
      // Text is expected only where a field has the focus. If a button or another widget has it,
      // the row fails and names that widget's class.
      QVERIFY2(qobject_cast<QLineEdit*>(focus) != nullptr, focus->metaObject()->className());
      QTest::keyClicks(focus, typed);
    }
    // Some dialogs make their confirm button anew as the text changes.
    QPushButton* confirm = shown->confirmButton();
    // Two separate conditions: a button must look like the default, and that same button must be
    // the one Qt treats as default, or Enter would press something else.
    QVERIFY2(confirm != nullptr, "no button looks like the default");
    QVERIFY2(confirm->isDefault(), "the confirm button is not the default");
    // Both spies are set before the key press, which is delivered synchronously, so their counts
    // can be read right after it.
    QSignalSpy pressed(confirm, &QAbstractButton::clicked);
    QSignalSpy rejected(shown, &QDialog::rejected);
    QTest::keyClick(focus, Qt::Key_Return);
    // Exactly one click rules out a press handled twice, once by the field and once by the dialog.
    // No rejection rules out that Enter reached Cancel or Close.
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(rejected.count(), 0);
  }

 private:
  // Parent of the dialogs in all rows. As a widget member it requires a QApplication before the
  // test object is constructed.
  QWidget page_;
  ApiService api_;
};

ZZ_TEST_ENTRY(dialog_enter_test) {
  // Outlives the application and the test, since locals are destroyed in reverse order.
  const PrivateUserFolders userFolders;
  // Nothing answers: a request a confirm button starts fails at once.
  qputenv("ZZ_API_BASE_URL", "http://127.0.0.1:9");
  // Comes after the environment variable is set and before the test object, whose members include
  // a widget and the API service.
  QApplication app(argc, argv);
  DialogEnterTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "dialog_enter_test.moc"
