// The product form and its add and edit pages against the local backend: what reaches
// the backend, what waits in the outbox, what the user is told and when the page closes.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "../floating_texts.h"
#include "application_look.h"
#include "build_paths.h"
#include "core/navigator.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/products/add_product_page.h"
#include "screens/inventory/products/edit_product_page.h"
#include "screens/inventory/products/model/product_form_rules.h"
#include "screens/inventory/products/model/product_resource.h"
#include "screens/inventory/products/product_form.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screenshot.h"
#include "services/sync/sync_service.h"
#include "signed_in_owner.h"
#include "ui/elided_label.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// A drops bottle the shop stocked on another terminal, its creation time in UTC.
const Json kStored{{"id", "p-7"}, {"user_id", "shop-1"}, {"name", "Eye Drops"}, {"brand", "Systane"},
                   {"category", "Medicine/Drops"}, {"barcode", "7400007"}, {"purchase_price", 3.8},
                   {"selling_price", 8.9}, {"quantity", 14}, {"supplier", "Harbour"}};

}  // namespace

// Drives the real add and edit pages with clicks and then asks the backend, the outbox and the
// navigator what happened. One signed-in owner serves the whole class and is reset before each
// case, while the navigator is built anew every time. open() puts a page on the navigator and
// counts its saves in saved_, and storedProduct() looks up what the backend kept.
class ProductFormTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the first init(), which already needs owner_ to exist.
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    useApplicationAssets(build_paths::sourceAssetsDir());
  }

  // Brings back the state that cases change: the owner's data, the language, which some cases
  // switch to French or Arabic, and the count of saves.
  void init() {
    owner_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    // The bare widget is the bottom page, so depth() is 1 with no form open and 2 while one is.
    navigator_ = std::make_unique<Navigator>(new QWidget, Navigator::RouteTable{});
    navigator_->resize(1280, 860);
    navigator_->show();
    saved_ = 0;
  }

  // Closes whatever windows a case left behind, so that they do not reach the next one.
  // deleteLater only takes effect in the event loop, which is why a short wait follows.
  void cleanup() {
    navigator_.reset();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      window->close();
      window->deleteLater();
    }
    QTest::qWait(10);
  }

  void cleanupTestCase() { owner_.reset(); }

  // requests counts only the product's own POST or PUT, and kept is the length of the outbox.
  // Online, one request goes out and nothing is kept. Offline it is the reverse, and the page
  // still closes, because an entry in the outbox counts as saved.
  void shouldSaveAndSayWhereTheProductWent_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("reason");  // of a refusal, in the backend's words
    QTest::newRow("a new product, online") << false << true << "12" << "✅ " << 1 << 0 << true << "";
    QTest::newRow("a new product, offline") << false << false << "12" << "📴 " << 0 << 1 << true << "";
    // -3 is a whole number, so the form lets it through and the refusal comes from the backend,
    // whose words must name the field.
    QTest::newRow("a new product the backend refuses") << false << true << "-3" << "❌ " << 1 << 0 << false
                                                       << "quantity";
    // The edit's stock goes as the change from the 14 it opened with: 6 more, then 2.
    QTest::newRow("an edited product, online") << true << true << "20" << "✅ " << 1 << 0 << true << "";
    QTest::newRow("an edited product, offline") << true << false << "20" << "📴 " << 0 << 2 << true << "";
    // Going from 14 to -1 is a change of -15, more than the stock can give.
    QTest::newRow("an edited product the backend refuses") << true << true << "-1" << "❌ " << 1 << 0 << false
                                                           << "below 0";
  }

  void shouldSaveAndSayWhereTheProductWent() {
    QFETCH(bool, edit);
    QFETCH(bool, online);
    QFETCH(QString, quantity);
    QFETCH(QString, prefix);
    QFETCH(int, requests);
    QFETCH(int, kept);
    QFETCH(bool, closes);
    QFETCH(QString, reason);
    // An edit needs its product on the backend before the page opens.
    if (edit) {
      storeTheDrops();
    }
    ProductFormPage* page = open(edit);
    ProductForm* form = page->form();
    // The blanks around the name are there on purpose: the stored name must come out trimmed,
    // while a refused form must still show them.
    form->line(QStringLiteral("name"))->setText(QStringLiteral("  Lens Spray "));
    form->line(QStringLiteral("quantity"))->setText(quantity);
    // Switched only after the product is stored and the page is open, so the preparation does not
    // depend on the online column.
    owner_->network->online = online;

    QTest::mouseClick(form->saveButton(), Qt::LeftButton);

    // The save finishes later in the event loop, so the test polls for its single message before
    // it looks at anything else.
    QTRY_COMPARE(shownTexts().size(), 1);
    QVERIFY2(shownTexts().at(0).startsWith(prefix), qPrintable(shownTexts().at(0)));
    // An edit is a PUT on the product's own path, a new product a POST on the list's path.
    const QString method = edit ? QStringLiteral("PUT") : QStringLiteral("POST");
    const QString path = edit ? ProductResource::item(QStringLiteral("p-7")) : ProductResource::path();
    QCOMPARE(owner_->requestsTo(qPrintable(method), path), requests);
    QCOMPARE(SyncService::getQueueLength(), kept);
    QCOMPARE(saved_, closes ? 1 : 0);
    QCOMPARE(navigator_->depth(), closes ? 1 : 2);
    if (!closes) {
      // The backend's reason is said, and the entries stay for another attempt.
      QVERIFY2(shownTexts().at(0).contains(reason), qPrintable(shownTexts().at(0)));
      QCOMPARE(form->line(QStringLiteral("name"))->text(), QStringLiteral("  Lens Spray "));
      QVERIFY(form->saveButton()->isEnabled());
    }
    // Offline there is nothing to look up yet, as the product is still in the outbox.
    if (closes && online) {
      // The id of a new product is not known here, so an empty one is passed and the name search
      // alone finds it.
      const Json stored = storedProduct(edit ? QStringLiteral("p-7") : QString());
      QCOMPARE(stored["name"], Json("Lens Spray"));
      QCOMPARE(stored["name_lower"], Json("lens spray"));
      QCOMPARE(stored["quantity"], Json(quantity.toInt()));
      QCOMPARE(stored["isSynced"], Json(0));
      // Fields the test did not touch must keep the values the form opened with.
      if (edit) {
        QCOMPARE(stored["barcode"], Json("7400007"));
        QCOMPARE(stored["category"], Json("Medicine/Drops"));
        QCOMPARE(stored["selling_price"], Json(8.9));
      } else {
        // Nobody typed an id or a barcode, so both were generated and only their shape can be
        // checked: 13 digits, an underscore and up to four digits, and a seven-digit number that
        // does not start with 0.
        const QString id = QString::fromStdString(stored["id"].get<std::string>());
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{13}_\\d{1,4}$")).match(id).hasMatch(), qPrintable(id));
        QVERIFY(QRegularExpression(QStringLiteral("^[1-9]\\d{6}$"))
                    .match(QString::fromStdString(stored["barcode"].get<std::string>()))
                    .hasMatch());
        // The category and price left alone in the form get these defaults.
        QCOMPARE(stored["category"], Json("Accessories"));
        QCOMPARE(stored["purchase_price"], Json(0.0));
      }
    }
  }

  // Another terminal sold two of the 14 while this one's form was open: an edit of the
  // price alone leaves the 12 the backend holds, and a price typed with a comma in French
  // is that price.
  void shouldKeepAnotherTerminalsStockChangeThroughAnEdit() {
    // Loaded before the form opens. In English a comma makes a price unreadable, as a later test
    // shows with "1,20".
    QVERIFY(Localizer::instance().load(QStringLiteral("fr")));
    storeTheDrops();
    ProductForm* form = open(true)->form();
    // Sent past the form, which still holds the 14 it opened with; the backend is now at 14 - 2 =
    // 12.
    const Json sold{{"productId", "p-7"}, {"delta", -2}};
    QCOMPARE(owner_->send("POST", ProductResource::path() + QStringLiteral("/adjust-stock"), sold).status, 200);
    QLineEdit* price = form->line(QStringLiteral("selling_price"));
    price->clear();
    // Typed key by key, so a field that refused the comma would already fail the next check.
    QTest::keyClicks(price, QStringLiteral("150,50"));
    QCOMPARE(price->text(), QStringLiteral("150,50"));

    QTest::mouseClick(form->saveButton(), Qt::LeftButton);

    QTRY_COMPARE(saved_, 1);
    const Json stored = owner_->send("GET", ProductResource::item(QStringLiteral("p-7"))).json()["data"];
    // 14 here would mean that the form had written back the quantity it opened with and undone the
    // other terminal's sale.
    QCOMPARE(stored["quantity"], Json(12));
    QCOMPARE(stored["selling_price"], Json(150.5));
    QCOMPARE(owner_->requestsTo("POST", ProductResource::path() + QStringLiteral("/adjust-stock")), 1);
  }

  void shouldSaveOnceWhenThePrimaryButtonIsPressedTwice() {
    // The delayed answer keeps the first save under way while the second click and the Return key
    // arrive.
    owner_->backend.inject({{"path", ProductResource::path().toStdString()}, {"method", "POST"}, {"delay_ms", 600}});
    ProductForm* form = open(false)->form();
    form->line(QStringLiteral("name"))->setText(QStringLiteral("Hard Case"));

    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QVERIFY(!form->saveButton()->isEnabled());
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // A disabled button stops clicks but not a save started from a text field, so the signal is
    // sent directly.
    emit form->line(QStringLiteral("name"))->returnPressed();

    QTRY_COMPARE(saved_, 1);
    QCOMPARE(owner_->requestsTo("POST", ProductResource::path()), 1);
  }

  void shouldRefuseUnreadableNumbersUnderTheirFields() {
    ProductForm* form = open(false)->form();
    form->line(QStringLiteral("name"))->setText(QStringLiteral("Neck Cord"));
    // Three ways to be unreadable in English: a decimal comma, a currency sign, and a fraction
    // where a whole quantity is needed.
    form->line(QStringLiteral("purchase_price"))->setText(QStringLiteral("1,20"));
    form->line(QStringLiteral("selling_price"))->setText(QStringLiteral("$5"));
    form->line(QStringLiteral("quantity"))->setText(QStringLiteral("2.5"));

    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // That nothing is sent cannot be polled for, so a fixed wait gives a wrong request time to go
    // out before the counts are checked.
    QTest::qWait(100);

    const QString price = Localizer::instance().text(QStringLiteral("invalid_price_error"));
    QCOMPARE(form->errorOf(ProductFormRules::Field::PurchasePrice), price);
    QCOMPARE(form->errorOf(ProductFormRules::Field::SellingPrice), price);
    QCOMPARE(form->errorOf(ProductFormRules::Field::Quantity),
             Localizer::instance().text(QStringLiteral("invalid_qty_error")));
    // The name is valid and must stay without an error, so errors appear only under the fields
    // that caused them.
    QCOMPARE(form->errorOf(ProductFormRules::Field::Name), QString());
    QCOMPARE(owner_->requestsTo("POST", ProductResource::path()), 0);
    QCOMPARE(SyncService::getQueueLength(), 0);
  }

  void shouldSaveNothingWithoutASignedInShop() {
    // Taken away before the form is opened, so the save finds no shop to store the product for.
    QVERIFY(SettingsStore::instance().remove(keys::shopId));
    ProductForm* form = open(false)->form();
    form->line(QStringLiteral("name"))->setText(QStringLiteral("Neck Cord"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(shownTexts().size(), 1);
    QCOMPARE(shownTexts().at(0),
             QStringLiteral("⚠️ ") + Localizer::instance().text(QStringLiteral("user_not_found_log_in_again")));
    // The product must not slip into the outbox either, and the page stays open with its entries.
    QCOMPARE(SyncService::getQueueLength(), 0);
    QCOMPARE(navigator_->depth(), 2);
  }

  void shouldLeaveWithoutAResultByCancelOrBack() {
    // Each round opens a fresh page, since leaving brings the navigator back to depth 1.
    for (const char* leave : {"cancelProduct", "back"}) {
      ProductFormPage* page = open(false);
      // The back button belongs to the header and is fetched from there, while Cancel is found by
      // its object name, which the page has to keep.
      KitButton* button = QString::fromLatin1(leave) == QLatin1String("back")
                              ? page->header()->backButton()
                              : page->findChild<KitButton*>(QString::fromLatin1(leave));
      QTest::mouseClick(button, Qt::LeftButton);
      QTRY_COMPARE(navigator_->depth(), 1);
    }
    // The callback given to open() must run only for a save, so after both ways out the count is
    // still 0.
    QCOMPARE(saved_, 0);
  }

  void shouldNameTheEditedProductInTheHeader_data() {
    QTest::addColumn<Json>("map");
    QTest::addColumn<QString>("subtitle");
    const QString edit = Localizer::instance().text(QStringLiteral("prd_ui_edit_subtitle"));
    // The name is trimmed and set before the fixed text with a separator; a blank name leaves out
    // the separator too.
    QTest::newRow("a name") << Json{{"name", " Hard Case "}} << QStringLiteral("Hard Case  ·  ") + edit;
    QTest::newRow("a blank name") << Json{{"name", "  "}} << edit;
  }

  void shouldNameTheEditedProductInTheHeader() {
    QFETCH(Json, map);
    QFETCH(QString, subtitle);
    QCOMPARE(EditProductPage::subtitleFor(map), subtitle);
  }

  void shouldLookWholeInEnglishAndArabic_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  // Takes a picture of each page in both languages, the language code ending the picture's name.
  // The edit page opens on top of the add page, which is not closed first.
  void shouldLookWholeInEnglishAndArabic() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    storeTheDrops();
    open(false);
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("product_form_add_") + language).isEmpty());
    ProductForm* form = open(true)->form();
    // The item's data holds the stored category, so this check does not depend on the language
    // shown.
    QCOMPARE(form->categoryBox()->currentData().toString(), QStringLiteral("Medicine/Drops"));
    // The price must read 8.9 in Arabic too, with the same digits and decimal point.
    QCOMPARE(form->line(QStringLiteral("selling_price"))->text(), QStringLiteral("8.9"));
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("product_form_edit_") + language).isEmpty());
  }

 private:
  // waitFor runs the event loop until the answer is there, so the product exists once this
  // returns.
  void storeTheDrops() {
    const ApiResult created = QCoro::waitFor(owner_->api->post(ProductResource::path(), kStored));
    QVERIFY(created.ok());
  }

  ProductFormPage* open(bool edit) {
    // The cast gives both branches one pointer type, which the conditional needs. The edit page is
    // filled from kStored and not from the backend, so it opens with a quantity of 14 whatever the
    // backend holds by then.
    ProductFormPage* page = edit ? static_cast<ProductFormPage*>(new EditProductPage(
                                       services(), QStringLiteral("p-7"),
                                       ProductFormRules::editMap(ProductItem::fromJson(kStored))))
                                 : new AddProductPage(services());
    ProductFormPage::open(navigator_->top(), page, [this] { ++saved_; });
    // Lets the event loop show and lay out the page before a test clicks on it.
    QTest::qWait(20);
    return page;
  }

  // Searches for "spray", so it finds only products whose name the save test has set. With an
  // empty id the first hit is taken, which relies on init() having reset the data. Null comes back
  // when nothing matches.
  Json storedProduct(const QString& id) {
    const ApiResult listed = QCoro::waitFor(owner_->api->get(ProductResource::path(), Json{{"q", "spray"}}));
    const Json& rows = listed.value().body["data"];
    for (const Json& row : rows) {
      if (id.isEmpty() || row["id"] == id.toStdString()) {
        return row;
      }
    }
    return nullptr;
  }

  // The pages share the owner's network object, which is how a test can take an already open form
  // offline.
  FrameServices services() { return {*owner_->api, owner_->network, nullptr}; }

  // Declared before navigator_, so it is destroyed after it and the pages never outlive the owner
  // they work with.
  std::unique_ptr<SignedInOwner> owner_;
  std::unique_ptr<Navigator> navigator_;
  int saved_ = 0;
};

// The class with Q_OBJECT stands in a .cpp file, so the generated moc file has to be included
// after it.
ZZ_TEST_MAIN(product_form_test, ProductFormTest)
#include "product_form_test.moc"
