// The ledger page as the shop's staff use it, against the local backend: its balance and
// status, the order form's lab bill tagged with its order, the dialogs that add an entry
// and show one, the way back to the register, with screenshots in English and Arabic.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "core/navigator.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "ledger_fixture.h"
#include "screens/customers/order/order_form_state.h"
#include "screens/customers/order/order_record_writer.h"
#include "screens/inventory/stock_list/stock_list_kpis.h"
#include "screens/inventory/stock_list/stock_table_area.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/vendors/ledger/ledger_date_chip.h"
#include "screens/vendors/ledger/ledger_filter_bar.h"
#include "screens/vendors/ledger/ledger_identity_card.h"
#include "screens/vendors/ledger/vendor_ledger_controller.h"
#include "screens/vendors/ledger/vendor_ledger_screen.h"
#include "screens/vendors/model/vendor_fields.h"
#include "screens/vendors/model/vendor_list_model.h"
#include "screens/vendors/vendor_list_screen.h"
#include "screenshot.h"
#include "services/sync/sync_service.h"
#include "signed_in_owner.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "ui/pill.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pager.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using ledger_fixture::addEntry;
using ledger_fixture::addVendor;

// Looks through all widgets, as a message can sit under any parent. Hidden messages are included,
// so callers ask whether a text is among them, not whether it is the only one.
QStringList ledgerMessages() {
  QStringList texts;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* message = qobject_cast<FloatingMessage*>(widget)) {
      texts << message->text();
    }
  }
  return texts;
}

// Bill and payment dialogs share one object name, so the visibility check is what keeps a closed
// dialog that still waits for its deletion from being found. The result is null if none is shown
// or if it is not a `T`.
template <class T>
T* shownLedgerDialog(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String(name) && window->isVisible()) {
      return qobject_cast<T*>(window);
    }
  }
  return nullptr;
}

QString ledgerPlain(const QString& text) { return l10n::withoutLeftToRightMarks(text); }

}  // namespace

// One signed-in owner serves all the tests and is reset before each. A test puts its data on the
// backend, opens the page inside a navigator, and works through the page's own buttons and
// dialogs; cleanup() then takes down every window before the next test.
class VendorLedgerScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Set before anything is created that might format a time, so that entry times do not depend
    // on the machine's own zone.
    qputenv("TZ", "Asia/Karachi");
    tzset();
    owner_ = std::make_unique<SignedInOwner>();
    useApplicationAssets(build_paths::sourceAssetsDir());
  }

  void init() {
    // Tests reuse vendor names and count rows exactly, so each relies on this reset to start
    // without the entries of the one before.
    owner_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanup() {
    // The page goes before the loop, which then deals with the dialogs and messages a failed test
    // may have left open.
    navigator_.reset();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      window->close();
      // Deferred, because closing a window can already have started its deletion; a direct delete
      // could then free it twice.
      window->deleteLater();
    }
    // Runs the event loop once more so that the deferred deletions happen now and not during the
    // next test.
    QTest::qWait(10);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Lets the owner go while the application still runs, instead of when the test object is
  // destroyed.
  void cleanupTestCase() { owner_.reset(); }

  void shouldAddABillAndAPaymentThroughTheirDialogs() {
    const Json vendor = addVendor(*owner_, QStringLiteral("Crystal Lab"), 500);
    VendorLedgerScreen* ledger = show(vendor);
    QVERIFY(ledger);
    QCOMPARE(balanceText(ledger), QStringLiteral("Rs 500.00"));

    ledger->findChild<KitButton*>(QStringLiteral("addBill"))->click();
    // A QPointer, because the dialog may be deleted once it has saved; the wait below accepts a
    // dialog that is gone as well as one that is hidden.
    const QPointer<AppDialog> bill = shownLedgerDialog<AppDialog>("ledgerEntryDialog");
    QVERIFY(bill);
    auto* tracking = bill->findChild<QLineEdit*>(QStringLiteral("entryTracking"));
    QVERIFY2(QRegularExpression(QStringLiteral("^TRK-\\d{5}$")).match(tracking->text()).hasMatch(),
             qPrintable(tracking->text()));
    auto* amount = bill->findChild<QLineEdit*>(QStringLiteral("entryAmount"));
    // The third decimal is refused as it is typed, so the field holds 12.34 and nothing is rounded
    // up to 12.35.
    QTest::keyClicks(amount, QStringLiteral("12.345"));
    QCOMPARE(amount->text(), QStringLiteral("12.34"));
    // A sign pasted in front is refused with what it came with.
    amount->clear();
    // insert() gives the whole text at once, as a paste does, unlike single keys, where only the
    // offending one would be dropped.
    amount->insert(QStringLiteral("-12.34"));
    QCOMPARE(amount->text(), QString());
    QTest::keyClicks(amount, QStringLiteral("12.34-"));
    QCOMPARE(amount->text(), QStringLiteral("12.34"));
    // The proposed number may be removed: the bill is saved with no tracking id, and none is
    // filled in for it.
    tracking->clear();
    bill->findChild<QPlainTextEdit*>(QStringLiteral("entryDescription"))->setPlainText(QStringLiteral("<b>2 pairs</b>"));
    bill->findChild<KitButton*>(QStringLiteral("saveEntry"))->click();
    QTRY_VERIFY(!bill || !bill->isVisible());
    // 500.00 + 12.34. The texts are polled, because the save is answered through the event loop.
    QTRY_COMPARE(balanceText(ledger), QStringLiteral("Rs 512.34"));
    QTRY_COMPARE(ledger->controller()->rows().size(), 1);
    QCOMPARE(ledger->controller()->rows().at(0).trackingId, QString());
    QCOMPARE(ledger->controller()->rows().at(0).description, QStringLiteral("<b>2 pairs</b>"));
    // The description shows as typed, never read as markup.
    ledger->_showEntryDetailsDialog(ledger->controller()->rows().at(0));
    const QPointer<AppDialog> details = shownLedgerDialog<AppDialog>("ledgerDetailsDialog");
    QVERIFY(details);
    bool asTyped = false;
    for (const QLabel* label : details->findChildren<QLabel*>()) {
      // Both parts matter: with its default format a QLabel would take the same text for markup
      // and show it in bold without its tags.
      asTyped = asTyped || (label->text() == QStringLiteral("<b>2 pairs</b>") && label->textFormat() == Qt::PlainText);
    }
    QVERIFY(asTyped);
    details->reject();
    QTRY_VERIFY(!details || !details->isVisible());

    ledger->findChild<KitButton*>(QStringLiteral("addPayment"))->click();
    auto* payment = shownLedgerDialog<AppDialog>("ledgerEntryDialog");
    QVERIFY(payment);
    // Unlike a bill, a payment opens without a proposed number.
    QCOMPARE(payment->findChild<QLineEdit*>(QStringLiteral("entryTracking"))->text(), QString());
    // Saved with no amount, which must bring up the message and leave the dialog open for another
    // try.
    payment->findChild<KitButton*>(QStringLiteral("saveEntry"))->click();
    QTRY_VERIFY(ledgerMessages().contains(l10n::text("please_enter_valid_amount")));
    QVERIFY(payment->isVisible());
    QTest::keyClicks(payment->findChild<QLineEdit*>(QStringLiteral("entryAmount")), QStringLiteral("612.34"));
    payment->findChild<KitButton*>(QStringLiteral("saveEntry"))->click();
    // 512.34 - 612.34 = -100.00, so the shop has now paid in advance.
    QTRY_COMPARE(balanceText(ledger), QStringLiteral("Rs -100.00"));
    QCOMPARE(ledger->identityCard()->statusPill()->text(), l10n::text("vnd_ui_status_advance"));
    // A negative balance is shown in the good tone, as it is in the shop's favour.
    QCOMPARE(ledger->identityCard()->balanceLabel()->property("tone").toString(), QStringLiteral("success"));
    QTRY_COMPARE(ledger->controller()->total(), 2);
  }

  // "150,50" typed key by key in French is a bill of 150.50, not of 15,050.
  void shouldTakeAnAmountAsTheUsersLanguageWritesIt() {
    // Loaded before the page is built, so that the amount field takes the comma as the decimal
    // sign.
    QVERIFY(Localizer::instance().load(QStringLiteral("fr")));
    VendorLedgerScreen* ledger = show(addVendor(*owner_, QStringLiteral("Crystal Lab"), 0));
    QVERIFY(ledger);

    addThroughDialog(ledger, "addBill", QStringLiteral("150,50"));

    QTRY_COMPARE(ledger->controller()->rows().size(), 1);
    // 150.50 is 15050 minor units; a comma that was dropped or read as grouping would give
    // 1505000.
    QCOMPARE(ledger->controller()->rows().at(0).amount, qint64(15050));
  }

  // The bill the order form posts for an outsourced order, through the outbox as it does.
  void shouldShowTheOrderFormsLabBillLinkedToItsOrder() {
    const Json vendor = addVendor(*owner_, QStringLiteral("Outsource Lab"), 0);
    OrderFormState order = OrderFormState::startingAt(QDateTime::currentDateTime());
    order._isOutsourced = true;
    order._selectedVendorId = QString::fromStdString(vendor.at("id").get<std::string>());
    // The blanks around the name are there on purpose: the description checked below has the name
    // without them.
    order._nameController = QStringLiteral(" Ayesha Khan ");
    const Json bill = OrderRecordWriter::vendorLedgerEntry(order, {{"user_id", "shop-1"}, {"serial", "ORD-0042"}}, 25.0);
    // waitFor() runs the event loop until the request has finished, so the bill has its answer
    // before the page opens.
    const WriteOutcome posted = QCoro::waitFor(
        SyncService::queueRequest(bill, QStringLiteral("/api/vendors/ledger"), QStringLiteral("POST"), *owner_->api));
    // Any outcome other than Sent stops the test here, before a ledger without the bill is looked
    // at.
    QCOMPARE(int(posted.kind), int(WriteOutcome::Kind::Sent));

    // The vendor is read again, because the copy from before the bill still has a balance of 0.
    VendorLedgerScreen* ledger = show(ledger_fixture::listed(*owner_, QStringLiteral("Outsource Lab")));
    QVERIFY(ledger);
    QCOMPARE(balanceText(ledger), QStringLiteral("Rs 25.00"));
    QCOMPARE(ledger->controller()->rows().size(), 1);
    const QAbstractItemModel* table = ledger->table()->model();
    // Column 1 holds the tracking id, which is "TRD-" and the order's serial. Column 2 holds the
    // description and, under TagRole, the mark of a linked order.
    QCOMPARE(table->index(0, 1).data().toString(), QStringLiteral("TRD-ORD-0042"));
    QCOMPARE(table->index(0, 2).data().toString(), QStringLiteral("Auto-linked: Outsourced order for customer 'Ayesha Khan'"));
    QCOMPARE(table->index(0, 2).data(AppTableModel::TagRole).toString(), l10n::text("linked_order"));

    ledger->_showEntryDetailsDialog(ledger->controller()->rows().at(0));
    auto* details = shownLedgerDialog<AppDialog>("ledgerDetailsDialog");
    QVERIFY(details);
    // An entry that belongs to an order gets a title of its own in the dialog, together with the
    // banner that names the order.
    QCOMPARE(details->titleLabel()->text(), l10n::text("bill_outsource_details"));
    auto* banner = details->findChild<StockBanner*>(QStringLiteral("linkedOrderBanner"));
    QVERIFY(banner);
    QVERIFY(ledgerPlain(banner->textLabel()->text()).contains(QStringLiteral("ORD-0042")));
  }

  // The register opens the ledger; what is added there shows, once back, as the
  // backend's balance of the vendor.
  void shouldBringTheBackendsBalanceBackToTheRegister() {
    addVendor(*owner_, QStringLiteral("Harbour Optics"), 100);
    const FrameServices services{.api = *owner_->api, .connectivity = owner_->network};
    auto* list = new VendorListScreen(
        services, {.openLedger = [services](QWidget* context, const Json& vendor, std::function<void()> closed) {
          // `closed` is the register's own callback; it is handed to the ledger so that the
          // register learns when the page has gone.
          VendorLedgerScreen::push(context, services, vendor, std::move(closed));
        }});
    navigator_ = std::make_unique<Navigator>(list, Navigator::RouteTable{});
    navigator_->resize(1360, 860);
    navigator_->show();
    QVERIFY(QTest::qWaitForWindowExposed(navigator_.get()));
    // The first load has to be over: row 0 is needed next, and a late request would upset the
    // count taken below.
    QTRY_VERIFY(!list->model()->loading() && list->model()->rows().size() == 1);

    list->_openLedger(list->model()->rows().at(0));
    auto* ledger = qobject_cast<VendorLedgerScreen*>(navigator_->top());
    QVERIFY(ledger);
    QTRY_VERIFY(!ledger->controller()->loading());
    addThroughDialog(ledger, "addBill", QStringLiteral("250.75"));
    // 100.00 + 250.75 = 350.75, and the payment of 50.50 then leaves 300.25.
    QTRY_COMPARE(balanceText(ledger), QStringLiteral("Rs 350.75"));
    addThroughDialog(ledger, "addPayment", QStringLiteral("50.5"));
    QTRY_COMPARE(balanceText(ledger), QStringLiteral("Rs 300.25"));
    // Counted just before going back, so that only requests caused by the return come on top.
    const int loads = owner_->requestsTo("GET", QStringLiteral("/api/vendors"));

    ledger->findChild<StockPageHeader*>()->backButton()->click();
    QTRY_COMPARE(navigator_->top(), list);
    // Exactly one more request shows that the register loads again by itself, and does so once.
    QTRY_COMPARE(owner_->requestsTo("GET", QStringLiteral("/api/vendors")), loads + 1);
    QTRY_VERIFY(!list->model()->loading());
    // 300.25 in minor units, read from the register's reloaded row and not from the ledger page.
    QCOMPARE(VendorFields::balance(list->model()->rows().at(0)), 30025);
  }

  void shouldShowTheLedgerAndItsDialogs_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  void shouldShowTheLedgerAndItsDialogs() {
    QFETCH(QString, language);
    const Json vendor = addVendor(*owner_, QStringLiteral("Zeiss Vision Lab"), 1200, QStringLiteral("+92 300 1234567"),
                                  QStringLiteral("Plot 14, Industrial Area, Lahore"));
    addEntry(*owner_, vendor, "Purchase", 4500, QStringLiteral("ORD-0107"),
             QStringLiteral("Auto-linked: Outsourced order for customer 'Bilal'"));
    // The empty serial makes this an entry without an order.
    addEntry(*owner_, vendor, "Payment", 3000, {}, QStringLiteral("Bank transfer"));
    addEntry(*owner_, vendor, "Purchase", 850.5);
    // The entries are in place by now, and the page is built after this line, so its texts come in
    // the chosen language.
    QVERIFY(Localizer::instance().load(language));
    // Read again so that the balance includes the three entries: 1200 + 4500 - 3000 + 850.50 =
    // 3550.50.
    VendorLedgerScreen* ledger = show(ledger_fixture::listed(*owner_, QStringLiteral("Zeiss Vision Lab")));
    QVERIFY(ledger);
    QCOMPARE(ledger->controller()->rows().size(), 3);
    QTest::qWait(50);
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("vendor_ledger_%1").arg(language)).isEmpty());
    // All three entries were made just now, so a start one day back still lists them, and the
    // change shows in the chip alone.
    QCoro::waitFor(ledger->controller()->chooseFrom(QDate::currentDate().addDays(-1)));
    QCOMPARE(ledger->controller()->rows().size(), 3);
    // Only the date that is set offers a button to clear it; the end date is still open.
    QVERIFY(ledger->filterBar()->fromChip()->clearButton()->isVisible());
    QVERIFY(!ledger->filterBar()->toChip()->clearButton()->isVisible());
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("vendor_ledger_from_%1").arg(language)).isEmpty());

    for (const char* button : {"addBill", "addPayment"}) {
      ledger->findChild<KitButton*>(QString::fromLatin1(button))->click();
      auto* dialog = shownLedgerDialog<AppDialog>("ledgerEntryDialog");
      QVERIFY(dialog);
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      QVERIFY(!saveScreenshot(dialog, QStringLiteral("vendor_ledger_%1_%2").arg(QString::fromLatin1(button), language))
                   .isEmpty());
      // Closed before the next round, as both buttons open a dialog of the same name and the
      // search would find the first one again.
      dialog->reject();
    }
    ledger->_showEntryDetailsDialog(ledger->controller()->rows().at(2));
    auto* details = shownLedgerDialog<AppDialog>("ledgerDetailsDialog");
    QVERIFY(details);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    QVERIFY(!saveScreenshot(details, QStringLiteral("vendor_ledger_details_%1").arg(language)).isEmpty());
    details->reject();
    // Row 0 is the entry added last, the bill of 850.50, which is why the question is searched for
    // that amount.
    ledger->_deleteEntry(ledger->controller()->rows().at(0));
    // The question may come up a little after the call, so it is waited for before it is used.
    QTRY_VERIFY(shownLedgerDialog<AppDialog>("confirmDeleteDialog"));
    auto* confirm = shownLedgerDialog<AppDialog>("confirmDeleteDialog");
    QVERIFY(QTest::qWaitForWindowExposed(confirm));
    // The question names the entry as plain text, never as markup.
    bool named = false;
    for (const QLabel* label : confirm->findChildren<QLabel*>()) {
      // The direction marks are taken out first, as they could stand inside the amount and hide
      // the match.
      if (ledgerPlain(label->text()).contains(QStringLiteral("850.5"))) {
        named = label->textFormat() == Qt::PlainText;
      }
    }
    QVERIFY(named);
    QVERIFY(!saveScreenshot(confirm, QStringLiteral("vendor_ledger_delete_%1").arg(language)).isEmpty());
    // Turned down, so the entry is not deleted.
    confirm->reject();
  }

  // At the largest zoom every part keeps within the page's width, and the page scrolls
  // rather than squeeze the table.
  void shouldStayWholeAtTheLargestZoom() {
    const Json vendor = addVendor(*owner_, QStringLiteral("Zeiss Vision Lab"), 0, QStringLiteral("+92 300 1234567"),
                                  QStringLiteral("Plot 14, Industrial Area, Lahore"));
    addEntry(*owner_, vendor, "Purchase", 4500, QStringLiteral("ORD-0107"), QStringLiteral("Lenses"));
    // Set before the page is built, so that it is laid out at this size from the start.
    Look::setZoom(1.5);
    VendorLedgerScreen* ledger = show(ledger_fixture::listed(*owner_, QStringLiteral("Zeiss Vision Lab")));
    QVERIFY(ledger);
    QTest::qWait(50);
    for (QWidget* part : std::initializer_list<QWidget*>{ledger->identityCard(), ledger->figures(), ledger->filterBar(),
                                                         ledger->tableArea(), ledger->pager()}) {
      // Brought into the page's own coordinates, since the parts sit at different depths.
      // QRect::right() is left + width - 1, so a part as wide as the page still passes.
      const QRect shown(part->mapTo(ledger, QPoint(0, 0)), part->size());
      QVERIFY2(shown.left() >= 0 && shown.right() < ledger->width(), qPrintable(part->metaObject()->className()));
    }
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("vendor_ledger_en_zoom_150")).isEmpty());
    // The table must keep room for more than two rows; a page that squeezed it to fit the window
    // would fail here.
    QVERIFY(ledger->table()->viewport()->height() > 2 * ledger->table()->rowHeight(0));
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("vendor_ledger_en_zoom_150")).isEmpty());
    // The zoom does not belong to this page, and the tests that follow expect the normal size.
    Look::setZoom(1.0);
  }

  void shouldShowAnEmptyLedgerWithoutAPager() {
    VendorLedgerScreen* ledger = show(addVendor(*owner_, QStringLiteral("New Supplier"), 0));
    QVERIFY(ledger);
    QCOMPARE(ledger->controller()->total(), 0);
    // A balance of exactly 0 is neither payable nor an advance, so the pill has its third text.
    QCOMPARE(ledger->identityCard()->statusPill()->text(), l10n::text("vnd_ui_status_clear"));
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("vendor_ledger_empty_en")).isEmpty());
  }

 private:
  // Opens the vendor's ledger as the only page of a new navigator, which replaces the one before.
  // The result is null if the window is not exposed or the first load takes over 5 seconds, so
  // callers check it before use.
  VendorLedgerScreen* show(const Json& vendor) {
    auto* ledger = new VendorLedgerScreen({.api = *owner_->api, .connectivity = owner_->network}, vendor);
    navigator_ = std::make_unique<Navigator>(ledger, Navigator::RouteTable{});
    navigator_->resize(1360, 860);
    navigator_->show();
    const bool ready = QTest::qWaitForWindowExposed(navigator_.get()) &&
                       QTest::qWaitFor([ledger] { return !ledger->controller()->loading(); }, 5000);
    return ready ? ledger : nullptr;
  }

  // Adds an entry of `amount` through the dialog the header's `button` opens.
  static void addThroughDialog(VendorLedgerScreen* ledger, const char* button, const QString& amount) {
    // A failed check in here marks the test as failed but leaves only this helper; the caller's
    // next lines still run.
    ledger->findChild<KitButton*>(QString::fromLatin1(button))->click();
    // Held in a QPointer, as the dialog may already be deleted when the wait at the end looks at
    // it.
    const QPointer<AppDialog> dialog = shownLedgerDialog<AppDialog>("ledgerEntryDialog");
    QVERIFY(dialog);
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("entryAmount")), amount);
    dialog->findChild<KitButton*>(QStringLiteral("saveEntry"))->click();
    QTRY_VERIFY(!dialog || !dialog->isVisible());
  }

  // The label's text without its direction marks, so that it can be compared with plain text such
  // as "Rs 500.00".
  static QString balanceText(VendorLedgerScreen* ledger) {
    return ledgerPlain(ledger->identityCard()->balanceLabel()->text());
  }

  // Declared before the navigator and therefore destroyed after it: the pages are given the
  // owner's api and network, which must outlive them.
  std::unique_ptr<SignedInOwner> owner_;
  std::unique_ptr<Navigator> navigator_;
};

ZZ_TEST_MAIN(vendor_ledger_screen_test, VendorLedgerScreenTest)

#include "vendor_ledger_screen_test.moc"
