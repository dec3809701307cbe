// The stock lists and forms closed while their first request waits: the home shell builds a
// page anew on each switch, so a page can go while its list loads or its save is on the way.
// The answer that comes afterwards must reach nothing of the page (the sanitizer build tells
// a use of the freed page apart).

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "screens/inventory/contact_lenses/add_contact_lens_page.h"
#include "screens/inventory/contact_lenses/contact_lens_form.h"
#include "screens/inventory/contact_lenses/contact_lens_list_screen.h"
#include "screens/inventory/contact_lenses/model/contact_lens_list_controller.h"
#include "screens/inventory/frames/add_frame_screen.h"
#include "screens/inventory/frames/frame_form.h"
#include "screens/inventory/frames/frame_list_screen.h"
#include "screens/inventory/frames/model/frame_list_controller.h"
#include "screens/inventory/lenses/form/add_lens_page.h"
#include "screens/inventory/lenses/list/lens_list_screen.h"
#include "screens/inventory/lenses/list/model/lens_list_controller.h"
#include "screens/inventory/products/add_product_page.h"
#include "screens/inventory/products/model/product_list_controller.h"
#include "screens/inventory/products/model/product_resource.h"
#include "screens/inventory/products/product_form.h"
#include "screens/inventory/products/product_list_screen.h"
#include "services/http/api_service.h"
#include "signed_in_owner.h"
#include "top_level_windows.h"
#include "ui/kit_button.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Long enough that the page is surely closed before its answer comes.
constexpr int kHeldMs = 1500;
// A read the test sends once the page is closed, held as long: its answer comes after the
// page's own, whose handling has then run.
const QString kAfterwards = QStringLiteral("/api/vendors");

// A stock screen that has sent its first request, and whether that request still waits.
struct Started {
  QWidget* screen = nullptr;
  // Reads its flag through a raw pointer taken from the screen, so it may be called only while the
  // screen lives.
  std::function<bool()> waiting;
};

// Picks an entry by its data value as a user would. setCurrentIndex() does not emit activated(),
// which Qt keeps for choices made by the user, so it is emitted by hand for slots tied to it. A
// missing value fails the test but returns only from this helper.
void choose(QComboBox* box, const QString& value) {
  const int index = box->findData(value);
  QVERIFY2(index >= 0, qPrintable(value));
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// A list needs no input before it asks for its rows, so the list starters only build the screen.
// Whether the read still waits is told by the controller's loading flag.
Started frameList(const FrameServices& services) {
  auto* list = new FrameListScreen(services, {});
  return {list, [controller = list->controller()] { return controller->loading(); }};
}

Started lensList(const FrameServices& services) {
  auto* list = new LensListScreen(services, {});
  return {list, [controller = list->controller()] { return controller->loading(); }};
}

Started contactLensList(const FrameServices& services) {
  auto* list = new ContactLensListScreen(services, {});
  return {list, [controller = list->controller()] { return controller->loading(); }};
}

Started productList(const FrameServices& services) {
  auto* list = new ProductListScreen(services, {});
  return {list, [controller = list->controller()] { return controller->loading(); }};
}

// Builds the form for a new frame, with no existing one passed in, fills it and submits. The
// request to expect is therefore a POST, and the busy save button tells that it still waits.
Started frameForm(const FrameServices& services) {
  auto* page = new AddFrameScreen(services, std::nullopt);
  FrameForm* form = page->form();
  const std::pair<const char*, const char*> typed[] = {
      {"brandCtrl", "Aurum"}, {"modelCtrl", "AU-1"}, {"purchaseCtrl", "80"}, {"sellingCtrl", "210"}, {"stockCtrl", "2"}};
  for (const auto& [field, text] : typed) {
    form->field(field)->setText(QString::fromLatin1(text));
  }
  // Submitting is called directly instead of through a click, so the form need not be shown yet.
  form->_submit();
  return {page, [form] { return form->saveButton()->isBusy(); }};
}

Started lensForm(const FrameServices& services) {
  auto* page = new AddLensPage(services);
  page->field("brandCtrl")->setText(QStringLiteral("Essilor"));
  page->pick("lens_sph", QStringLiteral("-1.25"));
  page->pick("lens_cyl", QStringLiteral("-0.50"));
  page->_submitForm();
  // This page reports the waiting save itself, where the other forms are asked through their save
  // button.
  return {page, [page] { return page->isSaving(); }};
}

Started contactLensForm(const FrameServices& services) {
  auto* page = new AddContactLensPage(services);
  ContactLensForm* form = page->form();
  form->line(QStringLiteral("brand"))->setText(QStringLiteral("ToriFit"));
  // The type is chosen before the powers, and a cylinder is given along with the Toric type.
  choose(form->choice(QStringLiteral("lens_type")), QStringLiteral("Toric"));
  choose(form->choice(QStringLiteral("sph")), QStringLiteral("-1.25"));
  choose(form->choice(QStringLiteral("cyl")), QStringLiteral("-0.75"));
  form->line(QStringLiteral("quantity"))->setText(QStringLiteral("2"));
  form->line(QStringLiteral("price"))->setText(QStringLiteral("55"));
  form->_handleSubmit();
  return {page, [form] { return form->saveButton()->isBusy(); }};
}

Started productForm(const FrameServices& services) {
  auto* page = new AddProductPage(services);
  ProductForm* form = page->form();
  // The name alone is enough for this form to send its save; the other fields keep what the form
  // starts with.
  form->line(QStringLiteral("name"))->setText(QStringLiteral("Hard Case"));
  form->_saveProduct();
  return {page, [form] { return form->saveButton()->isBusy(); }};
}

}  // namespace

// Each data row gives a function that starts a screen, plus the method and path of the request
// that screen sends. The one test body holds that request at the backend, deletes the screen while
// it waits and then keeps the event loop running until the late answer has been handled.
class StockScreensClosedMidwayTest : public QObject {
  Q_OBJECT

  using Start = std::function<Started(const FrameServices&)>;

 private slots:
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // The test expects exactly one request to its path, so the counts of the previous row have to be
  // cleared first.
  void init() { owner_->reset(); }

  // Also runs after a row that failed before it deleted its screen, which would otherwise stay
  // open into the next row.
  void cleanup() { TopLevelWindows::closeAll(); }

  void cleanupTestCase() { owner_.reset(); }

  void shouldTakeTheAnswerOfAClosedScreenWithoutTouchingIt_data() {
    // The functions are wrapped in Start because Qt Test requires the type streamed into a column,
    // and the one fetched from it, to be exactly the type declared here.
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::newRow("frame list") << Start(frameList) << "GET" << "/api/inventory/frames";
    QTest::newRow("lens list") << Start(lensList) << "GET" << "/api/inventory/lens";
    QTest::newRow("contact-lens list") << Start(contactLensList) << "GET" << ContactLensListController::resource();
    QTest::newRow("product list") << Start(productList) << "GET" << ProductResource::path();
    QTest::newRow("frame form") << Start(frameForm) << "POST" << "/api/inventory/frames";
    QTest::newRow("lens form") << Start(lensForm) << "POST" << "/api/inventory/lens";
    QTest::newRow("contact-lens form") << Start(contactLensForm) << "POST" << ContactLensListController::resource();
    QTest::newRow("product form") << Start(productForm) << "POST" << ProductResource::path();
  }

  void shouldTakeTheAnswerOfAClosedScreenWithoutTouchingIt() {
    QFETCH(Start, start);
    QFETCH(QString, method);
    QFETCH(QString, path);
    // Both delays have to be in place before the screen starts, since its request goes out at
    // once. The method is part of the rule because the lists and forms share paths.
    owner_->backend.inject({{"path", path.toStdString()}, {"method", method.toStdString()}, {"delay_ms", kHeldMs}});
    owner_->backend.inject({{"path", kAfterwards.toStdString()}, {"method", "GET"}, {"delay_ms", kHeldMs}});

    const Started started = start(services());
    QVERIFY(started.screen);
    started.screen->show();
    // Waits until the backend has counted the request, so the screen is deleted with an answer
    // really on its way.
    QTRY_COMPARE(owner_->requestsTo(method.toLatin1().constData(), path), 1);
    // Shows that the answer has not come yet; otherwise the deletion would prove nothing. It has
    // to be read before the delete, as it looks into the screen.
    QVERIFY(started.waiting());
    delete started.screen;

    // Sent after the page's request and held for the same 1500 ms, so it ends later. Waiting on it
    // runs the event loop, in which the page's answer is delivered; its own result does not
    // matter.
    static_cast<void>(QCoro::waitFor(owner_->api->getLive(kAfterwards)));
    // A little more time for work that the answers have queued in the event loop.
    QTest::qWait(50);
  }

 private:
  FrameServices services() { return {*owner_->api, owner_->network, nullptr}; }

  std::unique_ptr<SignedInOwner> owner_;
};

ZZ_TEST_MAIN(stock_screens_closed_midway_test, StockScreensClosedMidwayTest)
#include "stock_screens_closed_midway_test.moc"
