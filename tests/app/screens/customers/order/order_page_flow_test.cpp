/*
 * Drives the real home screen and order form with mouse and keyboard, then checks both what the
 * page shows and which requests reached the local backend. Before each test, init empties the
 * shop, signs in, puts stock on the backend and only then opens the order page, so the form's
 * first loads find the stock. The two tests that place an order share fillTheOrder and
 * skipTheWhatsappOffer; one reads the requests sent, the other the outbox. The third types a name
 * while reads fail and counts the requests.
 */
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "core/json_values.h"
#include "core/navigator.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/customers/form_helpers/customer_dropdown_panel.h"
#include "screens/customers/order/form/customer_form.h"
#include "screens/customers/order/form/customer_info_section.h"
#include "screens/customers/order/form/customer_name_search.h"
#include "screens/customers/order/form/fulfillment_section.h"
#include "screens/customers/order/form/inventory_section.h"
#include "screens/customers/order/form/order_fields.h"
#include "screens/customers/order/form/order_section.h"
#include "screens/customers/order/form/payment_section.h"
#include "screens/customers/order/form/vendor_search.h"
#include "screens/customers/order/pages/add_customer_screen.h"
#include "screens/customers/order/selectors/floating_dropdown.h"
#include "screens/customers/order/selectors/frame_selector.h"
#include "screens/customers/order/selectors/lens_selector.h"
#include "screens/customers/order/selectors/picker_list_model.h"
#include "screens/customers/order/selectors/selector_field.h"
#include "screens/home/home_screen.h"
#include "screens/customers/receipt/customer_detail_screen.h"
#include "screens/receipts/receipt_frame.h"
#include "services/vendors/vendor_service.h"
#include "services/whatsapp/whatsapp_service.h"
#include "shop_documents.h"
#include "shop_fixture.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "ui/row_button.h"
#include "ui/toggle_switch.h"
#include "widgets/app_dialog.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;


// Item views take mouse events on their viewport, and visualRect answers in viewport coordinates,
// so the click goes there and not to the list itself. The row has to be scrolled into view.
void clickRow(QListView* list, int row) {
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

}  // namespace

// A new prescription order taken as the shop's staff would take one, from the home
// screen's "Add Customer" to the receipt page, against the local backend: once online,
// and once more without a network.
class OrderPageFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    fixture_ = std::make_unique<ShopFixture>();
  }

  // The order of steps matters: stock is added after the reset that would wipe it and before the
  // home screen exists. If a check in here fails, Qt Test skips the test function but still runs
  // cleanup.
  void init() {
    fixture_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    fixture_->signIn();
    shop_documents::addStock(fixture_->backend, QString::fromLatin1(ShopFixture::kShop));
    vendors_ = std::make_unique<VendorService>(*fixture_->api);
    whatsapp_ = std::make_unique<WhatsAppService>();
    auto orders = std::make_shared<OrderFormServices>(OrderFormServices{
        .api = *fixture_->api, .whatsapp = *whatsapp_, .fetchVendors = OrderFormServices::vendorFetch(*vendors_)});
    HomeServices services{*fixture_->api, *fixture_->auth, *fixture_->session, *fixture_->currency,
                          *fixture_->credentials};
    services.orders = orders;
    home_ = new HomeScreen(services, QString(), QStringLiteral("owner"));
    navigator_ = std::make_unique<Navigator>(home_, Navigator::RouteTable{});
    navigator_->resize(1440, 1320);
    navigator_->show();
    QVERIFY(QTest::qWaitForWindowExposed(navigator_.get()));
    home_->navigateTo(1);
    QTRY_VERIFY(home_->findChild<AddCustomerScreen*>() != nullptr);
    form_ = home_->findChild<AddCustomerScreen*>()->form();
    // Both waits are needed: a form that counts as initialized may still lack its vendors, and
    // fillTheOrder searches them.
    QTRY_VERIFY_WITH_TIMEOUT(form_->model().state()._isInitialized, kFirstLoadsMs);
    QTRY_VERIFY(!form_->model().state()._vendors.isEmpty());
  }

  // The navigator goes first because its screens use the two services destroyed after it. The
  // fixture stays for the next test, which resets it.
  void cleanup() {
    navigator_.reset();
    whatsapp_.reset();
    vendors_.reset();
  }

  void cleanupTestCase() { fixture_.reset(); }

  void shouldTakeANewOrderFromTheHomeScreen() {
    // Read before saving, since the form moves on to another serial afterwards; the receipt must
    // carry this one and the emptied form a different one.
    const QString firstSerial = form_->model().state()._serial.value_or(QString());
    QVERIFY(!firstSerial.isEmpty());
    fillTheOrder();
    QCOMPARE(form_->model().state()._cartItems.size(), 2);
    // From here the recorded requests are those of the save and what follows it, so the counts
    // below are not blurred by filling in the form.
    fixture_->forgetRequestsSoFar();

    QTest::mouseClick(form_->saveButton(), Qt::LeftButton);
    skipTheWhatsappOffer();

    QTRY_VERIFY(qobject_cast<CustomerDetailScreen*>(navigator_->top()) != nullptr);
    const auto* receipt = qobject_cast<CustomerDetailScreen*>(navigator_->top());
    QCOMPARE(json_values::textOrEmpty(json_values::member(receipt->record(), "serial")), firstSerial);
    QTRY_VERIFY(receipt->frame()->isShowingReceipt());
    QCOMPARE(fixture_->requestsTo("POST", QStringLiteral("/api/prescriptions")).size(), std::size_t{1});
    // The ledger entry is expected because fillTheOrder outsources the order to a vendor.
    QCOMPARE(fixture_->requestsTo("POST", QStringLiteral("/api/vendors/ledger")).size(), std::size_t{1});
    QCOMPARE(fixture_->requestsTo("POST", QStringLiteral("/api/sales")).size(), std::size_t{1});
    const Json orders = listed(QStringLiteral("/api/prescriptions?q=Ayesha"));
    QCOMPARE(orders.size(), std::size_t{2});  // the earlier order and this one
    // The 500 typed as the advance must arrive as a JSON number: the text "500" would not compare
    // equal.
    QCOMPARE(json(fixture_->requestsTo("POST", QStringLiteral("/api/sales")).front()).at("amount"), Json(500));
    QVERIFY(form_->model().state()._nameController.isEmpty());
    QVERIFY(form_->customer()->name()->input()->text().isEmpty());
    QVERIFY(form_->model().state()._cartItems.isEmpty());
    // Waits, unlike the checks above, because the next serial may arrive after the fields are
    // emptied; until then the optional can be empty.
    QTRY_VERIFY(form_->model().state()._serial && *form_->model().state()._serial != firstSerial);
  }

  // A name typed while the backend fails its reads asks for it once, when the typing
  // pauses, instead of sending one failing request per keystroke.
  void shouldAskForATypedNameOnceWhileTheBackendFails() {
    // Limited to GET, so that reads of this path are what fails.
    fixture_->backend.inject({{"path", "/api/prescriptions"}, {"method", "GET"}, {"status", 503}});
    fixture_->forgetRequestsSoFar();
    QLineEdit* name = form_->customer()->name()->input();
    name->setFocus();

    for (const QChar letter : QStringLiteral("Ayesha")) {
      QTest::keyClick(name, letter.toLatin1());
      // Runs the event loop between letters, so a lookup started by a single key would really be
      // sent and counted.
      QTest::qWait(40);
    }
    QTRY_COMPARE(fixture_->requestsTo("GET", QStringLiteral("/api/prescriptions")).size(), std::size_t{1});
    // The wait above ends at the first request; this pause gives surplus ones time to show before
    // the count is taken again.
    QTest::qWait(1000);  // a request per keystroke, or a retry, would have come by now

    const Json asked = fixture_->requestsTo("GET", QStringLiteral("/api/prescriptions"));
    QCOMPARE(asked.size(), std::size_t{1});
    // The whole name is required: a request sent early, with q=Ayesh, would fail here.
    QVERIFY2(QString::fromStdString(asked.at(0).at("query").get<std::string>()).contains(QStringLiteral("q=Ayesha")),
             asked.at(0).at("query").get<std::string>().c_str());
  }

  void shouldKeepTheOrderInTheOutboxWithoutANetwork() {
    // Cut only after init has loaded the form, so fillTheOrder has to manage without new answers
    // from the backend.
    fixture_->network().online = false;
    fillTheOrder();
    QTest::mouseClick(form_->saveButton(), Qt::LeftButton);
    skipTheWhatsappOffer();

    QTRY_VERIFY(qobject_cast<CustomerDetailScreen*>(navigator_->top()) != nullptr);
    QStringList texts;
    for (const FloatingMessage* message : navigator_->findChildren<FloatingMessage*>()) {
      texts << message->text();
    }
    QVERIFY2(texts.contains(QStringLiteral("Saved Offline! Will sync automatically when online.")),
             qPrintable(texts.join(QLatin1Char('|'))));
    // As many entries as the online test counts POSTs: the order, the vendor ledger entry and the
    // sale.
    QCOMPARE(ShopFixture::outbox().size(), std::size_t{3});
  }

 private:
  // Everything a customer's order takes, done through the page's own fields.
  void fillTheOrder() {
    // An earlier customer, from the list the empty name field opens with.
    CustomerNameSearch* name = form_->customer()->name();
    QTest::mouseClick(name->input(), Qt::LeftButton);
    QTRY_VERIFY(name->dropdown()->isOpen());
    CustomerDropdownPanel* panel = name->dropdown()->findChild<CustomerDropdownPanel*>();
    QVERIFY(panel != nullptr);
    RowButton* ayesha = nullptr;
    for (RowButton* row : panel->rows()) {
      if (row->accessibleName() == QLatin1String("Ayesha Siddiqui")) {
        ayesha = row;
      }
    }
    QVERIFY(ayesha != nullptr);
    QTest::mouseClick(ayesha, Qt::LeftButton);
    // Shows that choosing the customer copied more than the name. The copy has to come before the
    // pairs, as addPair relies on the eye powers it brings.
    QCOMPARE(form_->model().state()._whatsappController.isEmpty(), false);

    addPair(QStringLiteral("4100001"));
    addPair(QStringLiteral("4100002"));

    QTest::keyClicks(OrderFields::lineOf(form_->payment()->advance()), QStringLiteral("500"));
    QTest::mouseClick(form_->fulfillment()->outsourced(), Qt::LeftButton);
    VendorSearch* vendor = form_->fulfillment()->vendor();
    QTest::keyClicks(vendor->input(), QStringLiteral("Clear"));
    QTRY_VERIFY(vendor->dropdown()->isOpen());
    clickRow(vendor->list(), 0);
    QVERIFY(form_->model().state()._selectedVendorId.has_value());
    QTest::keyClicks(OrderFields::lineOf(form_->fulfillment()->labCost()), QStringLiteral("450"));
  }

  // Scans a frame and picks each eye's first suggested lens, then adds the pair.
  void addPair(const QString& barcode) {
    InventorySection* inventory = form_->inventory();
    // The selector is asked for again on each try instead of being kept in a variable, because the
    // one used for the previous pair is replaced.
    QTRY_VERIFY(inventory->frameSelector()->isVisible());  // pickers made anew after the last pair
    QTest::keyClicks(inventory->frameSelector()->field()->input(), barcode);
    QTRY_VERIFY(inventory->frameSelector()->lookup()->choice().selected().has_value());
    for (LensSelector* lens : {inventory->rightLens(), inventory->leftLens()}) {
      SelectorField* field = lens->field();
      QTest::mouseClick(field->input(), Qt::LeftButton);
      QTRY_VERIFY(field->dropdown()->isOpen());
      // Lenses are suggested by the eye's powers and suggestions head the list, so row 0 is one
      // only if the form holds powers. Nothing here types them; they must also outlast the first
      // pair.
      QCOMPARE(field->rows()->row(0).mark, PickerRow::Mark::Suggested);
      clickRow(field->list(), 0);
      QVERIFY(lens->lookup()->choice().selected().has_value());
    }
    QTest::mouseClick(inventory->addPair(), Qt::LeftButton);
  }

  void skipTheWhatsappOffer() {
    AppDialog* offer = nullptr;
    // The assignment sits inside the condition so that each try searches again; offer then holds
    // the dialog found last.
    QTRY_VERIFY((offer = navigator_->window()->findChild<AppDialog*>()) != nullptr && offer->isVisible());
    const QList<KitButton*> actions = offer->actionRow()->findChildren<KitButton*>();
    // Pins the number of buttons, because the skipping one is picked by position.
    QCOMPARE(actions.size(), 2);
    QTest::mouseClick(actions.first(), Qt::LeftButton);
  }

  // A failed answer, or one without "data", gives an empty array, so the caller's size check fails
  // instead of an exception being thrown.
  Json listed(const QString& pathAndQuery) {
    const ApiResult result = QCoro::waitFor(fixture_->api->get(pathAndQuery));
    return result.ok() ? result.value().body.value("data", Json::array()) : Json::array();
  }

  // The recorded request holds its body as text, which needs parsing of its own.
  static Json json(const Json& request) { return Json::parse(request.at("body").get<std::string>()); }

  // Members are destroyed in reverse order, so even without cleanup the navigator would go before
  // the services and the fixture last.
  std::unique_ptr<ShopFixture> fixture_;
  std::unique_ptr<VendorService> vendors_;
  std::unique_ptr<WhatsAppService> whatsapp_;
  std::unique_ptr<Navigator> navigator_;
  // Not owned here; init sets both anew for each test.
  HomeScreen* home_ = nullptr;
  CustomerForm* form_ = nullptr;
};

ZZ_TEST_ENTRY(order_page_flow_test) {
  // Declared before the application, so it is in place when that starts and is destroyed after it.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  OrderPageFlowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "order_page_flow_test.moc"
