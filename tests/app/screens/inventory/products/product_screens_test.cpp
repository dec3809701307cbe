// The product screens as the shop's staff use them, against the local backend: the hub's
// entries, the list, the stock and details dialogs, with screenshots in English and
// Arabic.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "../floating_texts.h"
#include "application_look.h"
#include "build_paths.h"
#include "chosen_file_dialogs.h"
#include "core/navigator.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_pages.h"
#include "screens/inventory/products/add_product_page.h"
#include "screens/inventory/products/model/product_list_controller.h"
#include "screens/inventory/products/model/product_resource.h"
#include "screens/inventory/products/product_form.h"
#include "screens/inventory/products/product_list_screen.h"
#include "screens/inventory/products/product_update_stock_dialog.h"
#include "screenshot.h"
#include "signed_in_owner.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pill.h"
#include "widgets/app_table_view.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Mode = ProductStockChange::Mode;

// A shelf with every stock state the list colours, and a product with nothing but a name.
std::vector<Json> productShelf() {
  // Tests pick products by position, so the order matters: 0 has ample stock and every detail, 1
  // has five left, 2 has none and no brand, supplier or barcode, 3 has no price. Append new
  // products at the end, and update the tests that wait for exactly four rows.
  return {
      Json{{"id", "p-1"}, {"name", "Aviator Classic"}, {"brand", "RAY-BAN"}, {"category", "Sunglasses"},
           {"barcode", "7400001"}, {"purchase_price", 48.0}, {"selling_price", 120.0}, {"quantity", 1234},
           {"supplier", "harbour frames"}, {"supplier_contact", "+15550120"}, {"description", "Polarised green lenses"}},
      Json{{"id", "p-2"}, {"name", "Eye Drops 10 ml"}, {"brand", "Systane"}, {"category", "Medicine/Drops"},
           {"barcode", "7400002"}, {"purchase_price", 3.8}, {"selling_price", 8.9}, {"quantity", 5}},
      Json{{"id", "p-3"}, {"name", "Hard Case"}, {"category", "Accessories"}, {"quantity", 0},
           {"selling_price", 9.0}},
      Json{{"id", "p-4"}, {"name", "Gift Voucher"}, {"category", "Other"}, {"quantity", 6}},
  };
}

}  // namespace

// One signed-in owner with its backend serves all the tests and is reset before each. Pages hold
// references into it through services(), so a page must not outlive its test. Loading, saving and
// reloading are asynchronous, hence the QTRY checks after each action.
class ProductScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    useApplicationAssets(build_paths::sourceAssetsDir());
  }

  void init() {
    owner_->reset();
    // A fresh set of dialogs for each test, so the recorded requests start empty and a cancelled
    // answer cannot leak into the next test.
    dialogs_ = std::make_shared<ChosenFileDialogs>();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanup() {
    // Picks up windows that outlive a test's own local objects, such as floating messages. Left
    // open, they would show up in the next test's shownTexts().
    for (QWidget* window : QApplication::topLevelWidgets()) {
      window->close();
      window->deleteLater();
    }
    // deleteLater only queues the deletion; this short turn of the event loop carries it out
    // before the next test starts.
    QTest::qWait(10);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanupTestCase() { owner_.reset(); }

  // Stock Control, Products, a new neck cord, then four more of it.
  void shouldTakeANewUserThroughAddingAndRestockingAProduct() {
    Navigator navigator(InventoryPages::stockControl(services()), {});
    navigator.resize(1440, 900);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    QTest::mouseClick(navigator.findChild<KitButton*>(QStringLiteral("accessories_iolsView")), Qt::LeftButton);
    // The cast gives null if the click opened some other page, and the check below ends the test
    // before the pointer is used.
    auto* list = qobject_cast<ProductListScreen*>(navigator.top());
    QVERIFY(list);
    // An unloaded list has no rows either, so the empty list means something only once loading is
    // over.
    QTRY_VERIFY(!list->controller()->loading());
    QCOMPARE(list->controller()->rows().size(), 0);

    QTest::mouseClick(list->findChild<KitButton*>(QStringLiteral("addProduct")), Qt::LeftButton);
    auto* add = qobject_cast<AddProductPage*>(navigator.top());
    QVERIFY(add);
    // The purchase price and category are left alone on purpose: saving must accept the empty
    // price, and the product must come back under the form's starting category.
    QTest::keyClicks(add->form()->line(QStringLiteral("name")), QStringLiteral("Neck Cord"));
    QTest::keyClicks(add->form()->line(QStringLiteral("selling_price")), QStringLiteral("3.5"));
    QTest::keyClicks(add->form()->line(QStringLiteral("quantity")), QStringLiteral("2"));
    QTest::mouseClick(add->form()->saveButton(), Qt::LeftButton);
    // The add page closes only after the backend has answered, so the return to the list is waited
    // for. The list then reloads without being asked, which the total of 1 shows.
    QTRY_COMPARE(navigator.top(), list);
    QTRY_COMPARE(list->controller()->total(), 1);
    // A copy, because the rows change with the reload after the stock change.
    const ProductItem cord = list->controller()->rows().at(0);
    QCOMPARE(cord.name, QStringLiteral("Neck Cord"));
    QCOMPARE(cord.category, QStringLiteral("Accessories"));

    list->_openStockDialog(cord);
    ProductUpdateStockDialog* stock = nullptr;
    // The inner parentheses hold an assignment: the search is repeated until the dialog exists,
    // and the pointer is then kept for the lines below.
    QTRY_VERIFY((stock = list->findChild<ProductUpdateStockDialog*>()));
    stock->amountField()->setText(QStringLiteral("4"));
    stock->_submit();
    // 2 in stock and 4 added make 6. The row is read again from the controller, since the copy
    // above still says 2.
    QTRY_COMPARE(list->controller()->rows().at(0).quantity, 6);
  }

  void shouldOpenTheAddPageFromTheHub() {
    Navigator navigator(InventoryPages::stockControl(services()), {});
    navigator.resize(1280, 860);
    navigator.show();
    QTest::mouseClick(navigator.findChild<KitButton*>(QStringLiteral("accessories_iolsAdd")), Qt::LeftButton);
    QVERIFY(qobject_cast<AddProductPage*>(navigator.top()));
  }

  void shouldShowTheListWideAndNarrow_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    QTest::newRow("en 1440") << "en" << 1440;
    QTest::newRow("en 1200") << "en" << 1200;
    QTest::newRow("ar 1440") << "ar" << 1440;
    QTest::newRow("ar 1200") << "ar" << 1200;
  }

  void shouldShowTheListWideAndNarrow() {
    QFETCH(QString, language);
    QFETCH(int, width);
    // The products must be stored before the page is built, so that its first load already returns
    // all four.
    stockTheShelf();
    // Loaded before the page is made, so the page is built with this language's texts and
    // direction from the start.
    QVERIFY(Localizer::instance().load(language));
    Navigator navigator(InventoryPages::productList(services()), {});
    navigator.resize(width, 860);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    auto* list = qobject_cast<ProductListScreen*>(navigator.top());
    // Both halves are needed: the end of loading alone would also accept an empty or partial
    // answer.
    QTRY_VERIFY(!list->controller()->loading() && list->controller()->rows().size() == 4);
    // Selects one row so that the screenshot shows a selection too; the wait after it lets the
    // window lay out and paint the change.
    list->controller()->setSelected(QStringLiteral("p-2"), true);
    QTest::qWait(50);

    // Compared with the screen's own constant, so the test follows when that width is moved.
    QCOMPARE(list->headerShowsLabels(), width >= ProductListScreen::kLabelledActionsWidth);
    QVERIFY(list->figures()->isVisible());
    // A scroll range of 0 means that the columns fit the width and nothing has to be scrolled
    // sideways.
    QCOMPARE(list->table()->horizontalScrollBar()->maximum(), 0);
    // An empty result counts as a failed screenshot. Language and width are part of the name, so
    // the four rows do not overwrite each other's picture.
    QVERIFY(!saveScreenshot(&navigator, QStringLiteral("product_list_%1_%2").arg(language).arg(width)).isEmpty());
  }

  void shouldGiveTheFiguresRoomToTheTableOnALowWindow() {
    Navigator navigator(InventoryPages::productList(services()), {});
    // Only the height matters here: at 860 pixels the test above finds the figures visible, at 560
    // they must be gone.
    navigator.resize(1280, 560);
    navigator.show();
    auto* list = qobject_cast<ProductListScreen*>(navigator.top());
    QTRY_VERIFY(!list->controller()->loading());
    QVERIFY(!list->figures()->isVisible());
  }

  void shouldExportNothingWhenTheSaveDialogIsCancelled() {
    stockTheShelf();
    Navigator navigator(InventoryPages::productList(services()), {});
    navigator.show();
    auto* list = qobject_cast<ProductListScreen*>(navigator.top());
    QTRY_VERIFY(!list->controller()->loading() && list->controller()->rows().size() == 4);
    // No path is what a cancelled save dialog answers.
    dialogs_->path.reset();
    list->_exportToCsv();
    // Checked without waiting, so the dialog has to be asked for within the call itself.
    QCOMPARE(dialogs_->requests.size(), 1);
    QCOMPARE(dialogs_->requests.at(0).suggestedName, QStringLiteral("products_inventory.csv"));
    // Leaves time for a message that might appear late; neither a success nor an error may be
    // shown after a cancel.
    QTest::qWait(50);
    QVERIFY(shownTexts().isEmpty());
  }

  void shouldPreviewAndRefuseTheStockChange_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("refusal");  // the message key, or empty for an answer
    // The drops have 5 in stock, so adding 1 previews 6.
    QTest::newRow("the dialog opens ready to add one") << int(Mode::Add) << "1" << "6" << "";
    QTest::newRow("empty") << int(Mode::Add) << "" << "—" << "enter_valid_qty_error";
    QTest::newRow("zero") << int(Mode::Add) << "0" << "—" << "enter_valid_qty_error";
    QTest::newRow("negative") << int(Mode::Add) << "-1" << "—" << "enter_valid_qty_error";
    QTest::newRow("part of a unit") << int(Mode::Add) << "2.5" << "—" << "enter_valid_qty_error";
    // Removing exactly what is there is allowed and leaves 0; one more, on the next row, is
    // refused with a message of its own.
    QTest::newRow("remove all") << int(Mode::Remove) << "5" << "0" << "";
    QTest::newRow("remove one more") << int(Mode::Remove) << "6" << "—" << "insufficient_stock_error";
  }

  void shouldPreviewAndRefuseTheStockChange() {
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);
    QWidget page;
    page.resize(900, 700);
    page.show();
    ProductItem drops = ProductItem::fromJson(productShelf().at(1));
    ProductUpdateStockDialog stock(&page, drops);
    stock.dialog()->open();
    stock.setMode(Mode(mode));
    // For the row "1" the field is left untouched, so the row passes only if the dialog itself
    // starts at 1.
    if (typed != QLatin1String("1")) {
      stock.amountField()->setText(typed);
    }
    // The label wraps its number in invisible left-to-right marks, which would make a plain
    // comparison fail.
    QCOMPARE(l10n::withoutLeftToRightMarks(stock.newStockLabel()->text()), shown);
    stock._submit();
    if (refusal.isEmpty()) {
      QVERIFY(stock.result().has_value());
      // The result is a signed difference, not the new stock: removing 5 gives -5, adding 1 gives
      // 1.
      QCOMPARE(stock.result()->change, (Mode(mode) == Mode::Add ? 1 : -1) * typed.toLongLong());
    } else {
      QVERIFY(!stock.result());
      // A refused amount leaves the dialog open without a result, so the user can correct it.
      QVERIFY(stock.dialog()->isVisible());
      QTRY_COMPARE(shownTexts().size(), 1);
      // The argument is the 5 units in stock; it is passed for both message keys.
      QCOMPARE(l10n::withoutLeftToRightMarks(shownTexts().at(0)),
               Localizer::instance().text(refusal, QStringList{QStringLiteral("5")}));
    }
  }

  void shouldShowTheStockDialogInBothModes_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  void shouldShowTheStockDialogInBothModes() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    QWidget page;
    // The page is given the direction of the loaded language explicitly, and the dialogs open over
    // it.
    page.setLayoutDirection(QGuiApplication::layoutDirection());
    page.resize(1200, 800);
    page.show();
    for (const auto& [mode, name] : {std::pair{Mode::Add, "add"}, std::pair{Mode::Remove, "remove"}}) {
      ProductUpdateStockDialog stock(&page, ProductItem::fromJson(productShelf().at(0)));
      stock.setMode(mode);
      // With 1234 in stock 30 is valid both ways: 1264 after adding, 1204 after removing.
      stock.amountField()->setText(QStringLiteral("30"));
      stock.dialog()->open();
      QVERIFY(QTest::qWaitForWindowExposed(stock.dialog()));
      QVERIFY(!saveScreenshot(stock.dialog(), QStringLiteral("product_stock_%1_%2").arg(name, language)).isEmpty());
      // Closed before the next pass, so the second mode's dialog does not open over the first.
      stock.dialog()->reject();
    }
  }

  void shouldShowTheDetailsByStockState_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("pill");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("language");
    QTest::newRow("ample, en") << 0 << "prd_ui_in_stock_n" << "actionsTipBanner" << "en";
    QTest::newRow("low, en") << 1 << "low_stock_badge" << "lowStockBanner" << "en";
    // An empty stock shares the banner of a low one and differs only in its pill.
    QTest::newRow("none, bare") << 2 << "stk_out_of_stock" << "lowStockBanner" << "en";
    QTest::newRow("ample, ar") << 0 << "prd_ui_in_stock_n" << "actionsTipBanner" << "ar";
    QTest::newRow("low, ar") << 1 << "low_stock_badge" << "lowStockBanner" << "ar";
  }

  void shouldShowTheDetailsByStockState() {
    QFETCH(int, row);
    QFETCH(QString, pill);
    QFETCH(QString, banner);
    QFETCH(QString, language);
    stockTheShelf();
    QVERIFY(Localizer::instance().load(language));
    Navigator navigator(InventoryPages::productList(services()), {});
    navigator.resize(1440, 900);
    navigator.show();
    auto* list = qobject_cast<ProductListScreen*>(navigator.top());
    QTRY_VERIFY(!list->controller()->loading() && list->controller()->rows().size() == 4);
    // The row as the backend gave it back, with its creation time.
    const QString id = QString::fromStdString(productShelf().at(size_t(row))["id"].get<std::string>());
    // Looked up by id, because the list need not show the products in the order they were posted.
    // The iterator is dereferenced unchecked and relies on the four rows waited for above.
    const ProductItem product = *std::find_if(list->controller()->rows().begin(), list->controller()->rows().end(),
                                              [&id](const ProductItem& item) { return item.id == id; });
    list->_viewProduct(product);
    auto* details = list->findChild<AppDialog*>(QStringLiteral("productDetailsDialog"));
    QVERIFY(details);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    const QString stockText =
        l10n::withoutLeftToRightMarks(details->findChild<AppPill*>(QStringLiteral("detailsStockPill"))->text());
    // The real text carries the quantity, while the expected one is made with an empty argument,
    // so only the first three characters are compared. That works as long as the translation does
    // not put the number there.
    QVERIFY2(stockText.startsWith(Localizer::instance().text(pill, QStringList{QString()}).trimmed().left(3)),
             qPrintable(stockText));
    QVERIFY(details->findChild<QWidget*>(banner));
    // Of the rows used here only the hard case has no brand, and it lacks supplier, contact and
    // barcode as well.
    const bool bare = product.brand.isEmpty();
    // The description widget is not made at all when there is no text, so its absence is tested,
    // not its visibility.
    QCOMPARE(details->findChild<QWidget*>(QStringLiteral("detailsDescription")) != nullptr,
             !product.description.isEmpty());
    if (bare) {
      for (const char* value : {"supplier_label", "supplier_contact", "barcode_tooltip"}) {
        auto* tile = details->findChild<QLabel*>(QString::fromLatin1(value));
        QVERIFY(tile);
        QCOMPARE(l10n::withoutLeftToRightMarks(tile->text()), QStringLiteral("—"));
      }
    }
    QVERIFY(!saveScreenshot(details, QStringLiteral("product_details_%1_%2").arg(row).arg(language)).isEmpty());

    // Its update-stock action closes it and asks for the change.
    QTest::mouseClick(details->findChild<KitButton*>(QStringLiteral("detailsUpdateStock")), Qt::LeftButton);
    QTRY_VERIFY(list->findChild<ProductUpdateStockDialog*>());
  }

 private:
  void stockTheShelf() {
    // Each post is waited for before the next one, so all the products are stored when this
    // returns. A failed QVERIFY leaves only this helper: the test is marked failed, but the caller
    // carries on.
    for (const Json& product : productShelf()) {
      QVERIFY(QCoro::waitFor(owner_->api->post(ProductResource::path(), product)).ok());
    }
  }

  // Hands out references and a bare pointer without ownership. Pages made from it must be gone
  // before init() replaces dialogs_ or cleanupTestCase() drops owner_.
  FrameServices services() { return {*owner_->api, owner_->network, nullptr, dialogs_.get()}; }

  std::unique_ptr<SignedInOwner> owner_;
  std::shared_ptr<ChosenFileDialogs> dialogs_;
};

ZZ_TEST_MAIN(product_screens_test, ProductScreensTest)
#include "product_screens_test.moc"
