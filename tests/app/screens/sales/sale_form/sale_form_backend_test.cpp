/*
 * Drives the sale form through typed keys, model edits and button clicks, then checks what reached
 * the backend, the local ledger, the printer and the screen. One testbed is built before the first
 * test and reset before each one; it holds the till, the printer, the open form and the count of
 * save callbacks. A typical test opens the form, enters a standard sale, presses save and answers
 * the print question. The results arrive through the event loop, so the tests poll for them with
 * the QTRY macros and wait a fixed time where they must show that nothing more arrives. Tax
 * settings are shared by the whole process, so they are set before a form opens and put back
 * around each test.
 */
#include <cmath>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "audio_player/audio_player.h"
#include "build_paths.h"
#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "pdf_probe.h"
#include "sale_form_testbed.h"
#include "screens/customers/order/selectors/floating_dropdown.h"
#include "screens/sales/sale_form/add_sale_form.h"
#include "screens/sales/sale_form/sale_customer_field.h"
#include "screens/sales/sale_form/sale_footer.h"
#include "screens/sales/sale_form/sale_item_row.h"
#include "screens/sales/sale_form/sale_option_list.h"
#include "screens/sales/sale_form/sale_print_question.h"
#include "screens/sales/till/manager_override_dialog.h"
#include "services/settings/tax_service.h"
#include "stopped_backend.h"
#include "test_entries.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "backend_paths.h"

using Json = nlohmann::ordered_json;

namespace {

// The same PIN is registered with the backend for erin and typed into the override dialog, so the
// two uses must stay equal.
const QString kErinPin = QStringLiteral("5555");

// Stands in for the audio player and keeps the path of each sound asked for, so a test can count
// the beeps and see which file was meant.
class RecordingPlayer final : public plugins::AudioPlayer {
 public:
  void playOnce(const QString& filePath) override { played << filePath; }
  QStringList played;
};

// Finds a window by type and, if given, by object name. Dialogs are windows of their own even when
// they have a parent, hence the search over the application's top-level widgets. Hidden ones are
// skipped, so a question already answered but not yet deleted is not taken for the current one.
// Returns null when none is visible, which lets callers poll until one appears.
template <typename T>
T* shownTopLevel(const char* objectName = nullptr) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* found = qobject_cast<T*>(widget);
    if (found != nullptr && found->isVisible() && (objectName == nullptr || found->objectName() == objectName)) {
      return found;
    }
  }
  return nullptr;
}

// The order counts: the list is compared with the keys of the posted body in the order they were
// written, which ordered_json keeps when parsing.
const QStringList kRecordKeys{"user_id", "name",       "contact_number", "serial", "remarks",
                              "type",    "subtotal",   "discount",       "tax_rate", "tax_amount",
                              "amount",  "payment_method", "date",       "products_json"};

}  // namespace

// The sale form against the local backend, as a cashier uses it: a sale sent, kept
// without a network, refused, approved by a manager or left pending; its receipt as the
// printer gets it; a scanned barcode; and answers that come too late to count.
class SaleFormBackendTest : public QObject {
  Q_OBJECT

 private slots:
  // The assets directory is set before the testbed is built, and the testbed then serves all tests
  // of the run.
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    sale_ = std::make_unique<SaleFormTestbed>();
  }
  void init() {
    sale_->reset();
    // A default set of values replaces whatever tax an earlier test chose; the settings outlive
    // the form and the testbed's reset.
    TaxService::settings().set(TaxSettings::Values{});
    player_.played.clear();
  }
  // Qt Test runs this after a failed test too, so forms left open and tax left switched on by an
  // early return do not reach the next test.
  void cleanup() {
    sale_->closeAll();
    TaxService::settings().set(TaxSettings::Values{});
  }
  // This resets the pointer and so destroys the testbed, unlike the call through the arrow in
  // init(), which readies the same testbed for another test.
  void cleanupTestCase() { sale_.reset(); }

  void shouldRecordALiveSaleWithTheMomentOfItsSave() {
    sale_->openForm(&player_);
    // Read before the save, because the form clears itself for the next sale afterwards and the
    // posted serial has to be the one shown while this sale was entered.
    const QString firstSerial = sale_->form->serial();
    fillSale();
    // Puts a gap between filling the form and pressing save, so a date taken when the form opened
    // would be earlier than the moment noted next.
    QTest::qWait(30);
    const QDateTime pressed = QDateTime::currentDateTime();
    save(false);
    QTRY_COMPARE(sale_->till.owner.requestsTo("POST", kSales), 1);
    QTRY_COMPARE(sale_->saved, 1);

    const Json body = Json::parse(sale_->till.owner.requests("POST", kSales)[0]["body"].get<std::string>());
    // One key plus the 14 record keys makes the 15 compared here. Keys after those, such as the
    // actor_id checked below, are left out of the order check.
    QCOMPARE(keysOf(body).mid(0, 15), QStringList{"gross_amount"} + kRecordKeys);
    // The amounts follow from the standard sale: 2 x 1500 + 10 = 3010 gross, less 10 discount =
    // 3000 to pay.
    QCOMPARE(body["gross_amount"], Json(3010.0));
    QCOMPARE(body["discount"], Json(10.0));
    QCOMPARE(body["amount"], Json(3000.0));
    QCOMPARE(body["name"], Json("Amina"));
    QCOMPARE(body["serial"], Json(firstSerial.toStdString()));
    QCOMPARE(body["payment_method"], Json("Card"));
    // The products travel as JSON text inside the JSON body, so that string is parsed a second
    // time. Both rows were entered by hand rather than picked, which is why id and inventory_type
    // are null.
    QCOMPARE(Json::parse(body["products_json"].get<std::string>()),
             Json::parse(R"([{"id":null,"inventory_type":null,"product":"Frame","amount":1500.0,"quantity":2},
                             {"id":null,"inventory_type":null,"product":"Cloth","amount":10.0,"quantity":1}])"));
    const QDateTime date = QDateTime::fromString(QString::fromStdString(body["date"].get<std::string>()), Qt::ISODateWithMs);
    QVERIFY2(date >= pressed.addMSecs(-pressed.time().msec() % 1), qPrintable(date.toString(Qt::ISODateWithMs)));
    QCOMPARE(body["actor_id"], Json(SignedInOwner::kOwner.toStdString()));  // stamped by the till's hook

    QCOMPARE(messages(), QStringList{QStringLiteral("Sale recorded successfully on cloud!")});
    // The tests tell three outcomes apart by this state: "synced" when the backend took the sale,
    // "queued" when it could not be reached and "dead" when it refused.
    QCOMPARE(sale_->till.ledgerRow(QStringLiteral("sale"))["sync_state"], Json("synced"));
    QVERIFY(sale_->printer->jobs().isEmpty());
    // Ready for the next sale.
    QCOMPARE(sale_->form->nameField()->text(), QString());
    // A cleared form still has one empty row, and the tests rely on it: they fill rows().first()
    // without adding a row.
    QCOMPARE(sale_->form->model().rows().size(), 1);
    QCOMPARE(sale_->form->footer()->discountField()->text(), QStringLiteral("0.00"));
    QCOMPARE(sale_->form->footer()->netField()->text(), QStringLiteral("0.00"));
    QCOMPARE(sale_->form->paymentBox()->currentData().toString(), QStringLiteral("Cash"));
    QVERIFY(sale_->form->footer()->saveButton()->isEnabled());
  }

  // Whatever the cashier typed, under each kind of tax, the sale the form posts adds up as
  // the backend checks it: the backend takes it.
  void shouldPostASaleTheBackendTakesWhateverWasTyped_data() {
    // Each row gives either a discount or a net, and the empty one is skipped by the test. The net
    // rows come after the discount of 10 that fillSale() enters, so the typed net has to override
    // it.
    QTest::addColumn<bool>("taxOn");
    QTest::addColumn<bool>("inclusive");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("net");
    QTest::newRow("15 % on top, a discount") << true << false << "10" << QString();
    // The gross is 3010, and 3001 falls between two reachable nets: a base of 2609.56 with 391.43
    // tax gives 3000.99, and 2609.57 with 391.44 gives 3001.01. The form has to settle the odd
    // cent so that the parts still add up.
    QTest::newRow("15 % on top, a net no discount reaches") << true << false << QString() << "3001";
    QTest::newRow("15 % included, a net") << true << true << QString() << "2500.55";
    QTest::newRow("no tax, a net") << false << false << QString() << "2999.99";
  }
  void shouldPostASaleTheBackendTakesWhateverWasTyped() {
    QFETCH(bool, taxOn);
    QFETCH(bool, inclusive);
    QFETCH(QString, discount);
    QFETCH(QString, net);
    TaxSettings::Values tax;
    tax.isTaxEnabled = taxOn;
    tax.taxPercentage = 15;
    tax.isTaxInclusive = inclusive;
    // Set before the form opens, so the form works under this tax from its first row on.
    TaxService::settings().set(tax);
    sale_->openForm(&player_);
    fillSale();
    if (!discount.isEmpty()) {
      sale_->form->model().editDiscount(discount);
    }
    if (!net.isEmpty()) {
      sale_->form->model().editNet(net);
    }

    save(false);

    QTRY_COMPARE(sale_->saved, 1);
    // The save callback alone does not prove acceptance, since it also comes for a sale kept
    // offline; the ledger state does.
    QCOMPARE(sale_->till.ledgerRow(QStringLiteral("sale"))["sync_state"], Json("synced"));
    const Json body = Json::parse(sale_->till.owner.requests("POST", kSales)[0]["body"].get<std::string>());
    // Amounts are compared as whole hundredths, because sums of decimal fractions held as doubles
    // can differ in their last bits.
    const auto minor = [&body](const char* name) { return std::llround(body[name].get<double>() * 100); };
    // Tax counts in the sum only when it is charged on top. Included tax is already part of the
    // gross, and adding it would count it twice.
    const qint64 taxOnTop = taxOn && !inclusive ? minor("tax_amount") : 0;
    QCOMPARE(minor("amount"), minor("gross_amount") - minor("discount") + taxOnTop);
  }

  // Not kept open, a form shown in a dialog closes it after the save.
  void shouldCloseItsDialogWhenNotKeptOpen() {
    QDialog host;
    // This test builds its own form, since it needs one that is not kept open and has a dialog as
    // its host. The dialog is the parent and owns the form, so the form goes when the dialog
    // leaves scope.
    auto* form = new AddSaleForm(SaleFormServices{.api = *sale_->till.api, .printer = sale_->printer.get()}, false,
                                 [this] { ++sale_->saved; }, &host);
    (new QVBoxLayout(&host))->addWidget(form);
    host.resize(1100, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::keyClicks(form->nameField(), QStringLiteral("Walk-in"));
    const int row = form->model().rows().first().id;
    form->model().setName(row, QStringLiteral("Cloth"));
    form->model().setPrice(row, QStringLiteral("10"));
    form->footer()->saveButton()->click();
    // The click returns before the question is answered, so the test can go on to poll for the
    // question and press its button.
    QTRY_VERIFY(shownTopLevel<QDialog>(SalePrintQuestion::kObjectName) != nullptr);
    shownTopLevel<QDialog>(SalePrintQuestion::kObjectName)->findChild<KitButton*>(SalePrintQuestion::kNoName)->click();
    // The dialog has to end as accepted, not merely be hidden, so that whoever opened it can tell
    // a finished sale from a dismissed form.
    QTRY_COMPARE(host.result(), int(QDialog::Accepted));
    QVERIFY(!host.isVisible());
    QCOMPARE(sale_->saved, 1);
    QCOMPARE(sale_->till.owner.requestsTo("POST", kSales), 1);
  }

  // Without a network the sale waits in the outbox, stamped and mirrored, and the
  // cashier still gets the callback and the receipt.
  void shouldKeepASaleWithoutANetworkAndStillPrint() {
    sale_->openForm(&player_);
    fillSale();
    {
      // The guard lives until the end of this block. The callback, the message and the print job
      // are all awaited inside it, so none of them can depend on the backend coming back.
      StoppedBackend down(sale_->till.owner.backend);
      save(true);
      QTRY_COMPARE(sale_->saved, 1);
      QCOMPARE(messages(), QStringList{QStringLiteral("Saved Offline! Transaction secured inside queue ledger.")});
      QTRY_COMPARE(sale_->printer->jobs().size(), 1);
    }
    const Json row = sale_->till.ledgerRow(QStringLiteral("sale"));
    QCOMPARE(row["sync_state"], Json("queued"));
    // The ledger holds money in hundredths: 300000 is the 3000.00 to pay.
    QCOMPARE(row["net"], Json(300000));
    const Json kept = Json::parse(row["payload_json"].get<std::string>());
    // The payload that waits to be sent must carry the same sequence number as its ledger row.
    QCOMPARE(kept["terminal_seq"], row["terminal_seq"]);
    QCOMPARE(int(sale_->till.outbox().size()), 1);
    QVERIFY(sale_->printer->jobs().first().name.startsWith(QStringLiteral("receipt_S-")));
    // Reads the text back out of the PDF that was printed, so the check covers the finished
    // receipt and not just the data handed to the printer.
    const QString text = PdfProbe(sale_->printer->outputPath()).text();
    for (const QString& expected : {QStringLiteral("Frame"), QStringLiteral("Cloth"), QStringLiteral("Amina"),
                                    QStringLiteral("3010.00"), QStringLiteral("3000.00/-")}) {
      QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
    }
    // The receipt prints this label in capitals, so the localized text is raised to upper case
    // before the search.
    QVERIFY2(text.contains(Localizer::instance().text(QStringLiteral("amount_paid")).toUpper()), qPrintable(text));
    QCOMPARE(sale_->form->nameField()->text(), QString());
  }

  // A sale the backend refuses is not saved anywhere: the form keeps it for a correction.
  void shouldKeepTheFormWhenTheSaleIsRefused() {
    sale_->openForm(&player_);
    fillSale();
    // Answers one request to the sales path with status 422 and a message; the test expects that
    // message on the screen after "Operation Error: ".
    sale_->till.inject(kSales,
                       Json{{"status", 422}, {"body", {{"success", false}, {"message", "Discount needs approval"}}},
                            {"times", 1}});
    // A receipt is asked for here, so the empty job list below shows that the refusal held it
    // back, not the cashier's answer.
    save(true);
    QTRY_VERIFY(!messages().isEmpty());
    QCOMPARE(messages(), QStringList{QStringLiteral("Operation Error: Discount needs approval")});
    QTRY_VERIFY(sale_->form->footer()->saveButton()->isEnabled());
    QCOMPARE(sale_->saved, 0);
    QVERIFY(sale_->printer->jobs().isEmpty());
    QCOMPARE(sale_->form->nameField()->text(), QStringLiteral("Amina"));
    QCOMPARE(sale_->form->model().gross(), qint64(301000));
    // A refused sale ends as "dead" and leaves the outbox, while an unsent one stays there to be
    // tried again. Sending the same refused record again would not change the answer.
    QCOMPARE(sale_->till.ledgerRow(QStringLiteral("sale"))["sync_state"], Json("dead"));
    QVERIFY(sale_->till.outbox().empty());
  }

  // A sale that would not add up stops the save and shows why: a row charged in the bill
  // but not an item, a line beyond the largest amount (a barcode scanned into the
  // quantity), a net payable above the bill. Nothing is posted.
  void shouldStopASaleThatWouldNotAddUp_data() {
    QTest::addColumn<QStringList>("row");  // name, price, quantity; empty: no row added
    QTest::addColumn<QString>("typedNet");  // empty: none typed
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("rowError");  // the key of the row's mark; empty: none
    const QString noItem = QStringLiteral("Please add at least one product with a valid Name and Price.");
    // The first two cases show the same message, so the mark on the row is what tells them apart.
    QTest::newRow("a charged row that is no item")
        << QStringList{"", "99", "1"} << "" << noItem << "sale_item_incomplete";
    // The price is valid here, and it is the product that breaks the limit: 1.25 x 8901234567890
    // is about 11 million million.
    QTest::newRow("a barcode scanned into the quantity")
        << QStringList{"Cloth", "1.25", "8901234567890"} << "" << noItem << "sale_line_too_large";
    // The bill is 3010.00, so 3010.01 is the smallest net above it. No row is added, and no row
    // mark is checked.
    QTest::newRow("a net payable above the bill") << QStringList{} << "3010.01" << l10n::text("sale_net_above_bill")
                                                  << "";
  }
  void shouldStopASaleThatWouldNotAddUp() {
    QFETCH(QStringList, row);
    QFETCH(QString, typedNet);
    QFETCH(QString, message);
    QFETCH(QString, rowError);
    sale_->openForm(&player_);
    fillSale();
    SaleFormModel& model = sale_->form->model();
    // Holds the id of the extra row, and stays empty in the case that adds none, so the row's mark
    // is looked up only when there is such a row.
    std::optional<int> added;
    if (!row.isEmpty()) {
      added = model.addRow();
      model.setName(*added, row.at(0));
      model.setPrice(*added, row.at(1));
      model.setQuantity(*added, row.at(2));
    }
    if (!typedNet.isEmpty()) {
      // The field already shows a net payable. Selecting it all first makes the typed digits
      // replace that value instead of being inserted into it.
      QTest::keyClick(sale_->form->footer()->netField(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(sale_->form->footer()->netField(), typedNet);
    }
    // The print question appears even for a sale that does not add up, and save() waits for it;
    // the message is checked after the answer.
    save(false);
    QTRY_VERIFY(!messages().isEmpty());
    QCOMPARE(messages(), QStringList{message});
    if (added) {
      QCOMPARE(sale_->form->rowWidget(*added)->findChild<DecoratedField*>()->error(), l10n::text(rowError.toUtf8()));
    }
    QVERIFY(sale_->form->footer()->saveButton()->isEnabled());
    // Gives a post sent by mistake time to arrive. Without the wait, the zero below could be read
    // before the request got there.
    QTest::qWait(200);
    QCOMPARE(sale_->till.owner.requestsTo("POST", kSales), 0);
  }

  // 900.10 typed for a frame of 1000 with 15 % on top: the record's parts add up to it.
  void shouldPostATypedNetPayableInPartsThatAddUp() {
    TaxSettings::Values tax;
    tax.isTaxEnabled = true;
    tax.taxPercentage = 15;
    TaxService::settings().set(tax);
    sale_->openForm(&player_);
    QTest::keyClicks(sale_->form->nameField(), QStringLiteral("Amina"));
    SaleFormModel& model = sale_->form->model();
    const int frame = model.rows().first().id;
    model.setName(frame, QStringLiteral("Frame"));
    model.setPrice(frame, QStringLiteral("1000"));
    QTest::keyClick(sale_->form->footer()->netField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(sale_->form->footer()->netField(), QStringLiteral("900.10"));
    save(false);
    QTRY_COMPARE(sale_->till.owner.requestsTo("POST", kSales), 1);

    const Json body = Json::parse(sale_->till.owner.requests("POST", kSales)[0]["body"].get<std::string>());
    QCOMPARE(body["gross_amount"], Json(1000.0));
    // 900.10 / 1.15 is 782.70 to the cent, so the discount is 1000 - 782.70 = 217.30. Tax of 15 %
    // on 782.70 is 117.405, and it has to go down to 117.40: with 117.41 the total would be
    // 900.11, not the net typed.
    QCOMPARE(body["discount"], Json(217.3));
    QCOMPARE(body["subtotal"], Json(782.7));
    QCOMPARE(body["tax_amount"], Json(117.4));
    QCOMPARE(body["amount"], Json(900.1));
  }

  // Each row names the button to press and the approval fields expected in the posted sale. The
  // cancelled case expects nothing, because the test returns before it looks at a body.
  void shouldAskAManagerAboveTheStaffLimit_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Json>("approval");
    QTest::newRow("approved with a PIN") << "online" << Json{{"discount_approved_by", "erin"}, {"discount_approval", "online"}};
    QTest::newRow("pending") << "pending" << Json{{"discount_approval", "pending"}};
    QTest::newRow("cancelled") << "cancel" << Json();
  }
  void shouldAskAManagerAboveTheStaffLimit() {
    QFETCH(QString, answer);
    QFETCH(Json, approval);
    sale_->till.signInAsStaff();
    // Erin is set up twice: with the backend, which gets the PIN, and below in the local store,
    // from which the PIN is left out.
    sale_->till.control(QStringLiteral("/__test/till/staff"),
                        {{"tenant_id", SignedInOwner::kShop.toStdString()}, {"user_id", "erin"}, {"name", "Erin"},
                         {"policy", {{"is_approver", true}}}, {"pin", kErinPin.toStdString()}});
    PosLocalStore store(DatabaseHelper::instance());
    // Only erin is marked as an approver; sam has an empty policy. That is why index 0 of the
    // approver box is expected to give erin.
    const Json staff = Json::array(
        {{{"staff_id", "erin"}, {"name", "Erin"}, {"role", "staff"}, {"policy", {{"is_approver", 1}}}},
         {{"staff_id", "sam"}, {"name", "Sam"}, {"role", "staff"}, {"policy", Json::object()}}});
    QVERIFY(store.cacheBootstrap(SignedInOwner::kShop, Json{{"staff", staff}}).ok());
    sale_->openForm(&player_);
    fillSale();
    sale_->form->model().editDiscount(QStringLiteral("400"));  // 13.3 % of 3010, above sam's 10 %
    save(false);
    QTRY_VERIFY(shownTopLevel<ManagerOverrideDialog>() != nullptr);
    ManagerOverrideDialog* dialog = shownTopLevel<ManagerOverrideDialog>();
    if (answer == u"online") {
      dialog->approverBox()->setCurrentIndex(0);
      dialog->pinField()->setText(kErinPin);
      dialog->approveButton()->click();
    } else if (answer == u"pending") {
      dialog->pendingButton()->click();
    } else {
      dialog->cancelButton()->click();
      // After a cancel the save button works again, the entries are still there and no message is
      // shown, so the cashier can lower the discount and try once more.
      QTRY_VERIFY(sale_->form->footer()->saveButton()->isEnabled());
      QTest::qWait(200);
      QCOMPARE(sale_->till.owner.requestsTo("POST", kSales), 0);
      QCOMPARE(sale_->form->nameField()->text(), QStringLiteral("Amina"));
      QVERIFY(messages().isEmpty());
      return;
    }
    QTRY_COMPARE(sale_->till.owner.requestsTo("POST", kSales), 1);
    const Json body = Json::parse(sale_->till.owner.requests("POST", kSales)[0]["body"].get<std::string>());
    // For a pending sale the approver is missing on both sides, and both lookups fall back to
    // null. A sale without approval must not name an approver.
    QCOMPARE(body.value("discount_approved_by", Json()), approval.value("discount_approved_by", Json()));
    QCOMPARE(body["discount_approval"], approval["discount_approval"]);
    QCOMPARE(body.contains("discount_approval_id"), answer == u"online");
    // The approval field has to stand directly before gross_amount. If both keys were missing, the
    // comparison would be 0 against -1 and still fail.
    QCOMPARE(keysOf(body).indexOf(QStringLiteral("discount_approval")) + 1,
             keysOf(body).indexOf(QStringLiteral("gross_amount")));
    QTRY_COMPARE(sale_->saved, 1);
  }

  // A scanned code finds its item; one another row holds already raises that row's
  // quantity. What the scanner typed on the way (another item's shorter code) adds nothing.
  void shouldMergeAScannedItemIntoItsRow() {
    // The second barcode is the start of the first, so typing 8901234567 passes through 890123,
    // which is a full match for the wrong item.
    postProduct("p-1", "Blue Cut Cloth", "8901234567", 250);
    postProduct("p-2", "Lens Spray", "890123", 90);
    sale_->openForm(&player_);
    sale_->form->model().pick(sale_->form->model().rows().first().id,
                              {QStringLiteral("p-1"), QStringLiteral("product"), QStringLiteral("Blue Cut Cloth"),
                               QStringLiteral("250")});
    // Picking an item for the only row leaves a second, empty row below it, and the scan goes into
    // that one.
    SaleItemRow* second = sale_->form->rowWidgets().at(1);
    QTest::keyClicks(second->searchField(), QStringLiteral("8901234567"));
    QTRY_COMPARE(sale_->form->model().rows().first().quantity, QStringLiteral("2"));
    QTRY_COMPARE(player_.played.size(), 1);
    QVERIFY(player_.played.first().endsWith(QStringLiteral("sounds/beep.mp3")));
    QTest::qWait(500);  // every lookup answered
    QCOMPARE(sale_->form->model().rows().size(), 2);
    QCOMPARE(sale_->form->model().rows().at(1).itemId, std::nullopt);
    QCOMPARE(second->searchField()->text(), QString());
    // Two of the item at 250 make 500.00, or 50000 hundredths; the spray at 90 has added nothing.
    QCOMPARE(sale_->form->model().gross(), qint64(50000));
  }

  // Options answered for an older text do not replace those of the text typed since.
  void shouldShowOnlyTheOptionsOfTheTextStillTyped() {
    postProduct("p-1", "Lens Alpha", "1001", 10);
    postProduct("p-2", "Lens Beta", "1002", 10);
    sale_->openForm(&player_);
    SaleItemRow* row = sale_->form->rowWidgets().first();
    // Delays one answer by 800 ms. It comes after both products are posted to this same path, so
    // the delay is left for the first lookup of the typed text.
    sale_->till.inject(QStringLiteral("/api/inventory/products"), Json{{"delay_ms", 800}, {"times", 1}});
    row->searchField()->setFocus();
    QTest::keyClicks(row->searchField(), QStringLiteral("Lens B"));
    QTRY_COMPARE(row->options()->rows().size(), 1);
    QTest::qWait(1200);  // the answer for "Len" has come by now
    // "Len" fits both products, so a late answer that was let through would make this two options.
    QCOMPARE(row->options()->rows().size(), 1);
    QCOMPARE(row->options()->rows().first()->accessibleName(), QStringLiteral("Lens Beta"));
  }

  // The same rule as for items, here for the customer field: the shared start "Ali" fits both
  // names, the full "Alic" only one.
  void shouldShowOnlyTheCustomersOfTheTextStillTyped() {
    for (const char* name : {"Alina", "Alice"}) {
      QCOMPARE(sale_->till.owner.send("POST", QStringLiteral("/api/prescriptions"),
                                      Json{{"user_id", "shop-1"}, {"name", name}, {"serial", name}})
                   .status,
               201);
    }
    sale_->openForm(&player_);
    // Set after the two customers are posted to this path, so that the delayed answer falls to a
    // lookup made while typing.
    sale_->till.inject(QStringLiteral("/api/prescriptions"), Json{{"delay_ms", 800}, {"times", 1}});
    QLineEdit* name = sale_->form->nameField();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Alic"));
    QTRY_COMPARE(sale_->form->customerField()->options()->rows().size(), 1);
    QTest::qWait(1200);
    QCOMPARE(sale_->form->customerField()->options()->rows().size(), 1);
    // Choosing the option must also work after the late answer, and it completes the typed "Alic"
    // to the customer's full name.
    sale_->form->customerField()->options()->rows().first()->click();
    QCOMPARE(name->text(), QStringLiteral("Alice"));
  }

 private:
  // Amina buys two frames at 1500 and a cloth at 10, 10 off, by card.
  void fillSale() {
    QTest::keyClicks(sale_->form->nameField(), QStringLiteral("Amina"));
    SaleFormModel& model = sale_->form->model();
    const int frame = model.rows().first().id;
    model.setName(frame, QStringLiteral("Frame"));
    model.setPrice(frame, QStringLiteral("1500"));
    model.setQuantity(frame, QStringLiteral("2"));
    const int cloth = model.addRow();
    model.setName(cloth, QStringLiteral("Cloth"));
    model.setPrice(cloth, QStringLiteral("10"));
    model.editDiscount(QStringLiteral("10"));
    // Index 1 is Card, as the posted sale shows. It differs from the Cash a cleared form goes back
    // to, so the tests can see both the choice and its reset.
    sale_->form->paymentBox()->setCurrentIndex(1);
  }

  // Presses save and answers the print question with yes or no. It returns right after the answer,
  // before the sale is posted or kept, so the caller has to wait for the outcome it expects.
  void save(bool print) {
    sale_->form->footer()->saveButton()->click();
    QTRY_VERIFY(shownTopLevel<QDialog>(SalePrintQuestion::kObjectName) != nullptr);
    QDialog* question = shownTopLevel<QDialog>(SalePrintQuestion::kObjectName);
    question->findChild<KitButton*>(print ? SalePrintQuestion::kYesName : SalePrintQuestion::kNoName)->click();
  }

  // Collects the text of each message under the form, so comparing with a one-entry list also
  // shows that no second message came up.
  QStringList messages() const {
    QStringList texts;
    for (FloatingMessage* message : sale_->form->findChildren<FloatingMessage*>()) {
      texts << message->text();
    }
    return texts;
  }

  // Puts a product into the backend's inventory and checks that it was created. Call it before
  // injecting an answer for the products path, because this request uses that path too.
  void postProduct(const char* id, const char* name, const char* barcode, int price) {
    const Json product{{"id", id},           {"user_id", "shop-1"}, {"name", name}, {"barcode", barcode},
                       {"selling_price", price}, {"quantity", 3},   {"category", "Accessories"}};
    QCOMPARE(sale_->till.owner.send("POST", QStringLiteral("/api/inventory/products"), product).status, 201);
  }

  // Shared by all tests. A form opened with the recording player below gets its address, and
  // cleanup() closes the forms while that player still exists.
  std::unique_ptr<SaleFormTestbed> sale_;
  RecordingPlayer player_;
};

ZZ_TEST_MAIN(sale_form_backend_test, SaleFormBackendTest)

#include "sale_form_backend_test.moc"
