// One barcode names one item of a shop, whatever its kind: the stock routes refuse a code
// another item of the shop carries, on creation and on change.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kBarcodeContactLenses = QStringLiteral("/api/inventory/contact-lenses");
const QString kBarcodeProducts = QStringLiteral("/api/inventory/products");

// A new item of each kind, as its form writes it.
Json anItem(const QString& collection, const std::string& id, const std::string& barcode)
{
    // A frame counts its stock in stock_quantity, a contact lens or a product in quantity, and the
    // lens form here sends no count.
    if (collection == kFrames)
        return {{"id", id}, {"user_id", "shop-a"}, {"brand", "Lumen"}, {"model_number", "M-" + id},
            {"barcode", barcode}, {"purchase_price", 10.0}, {"selling_price", 20.0}, {"stock_quantity", 1}};
    if (collection == kLenses)
        return {{"id", id}, {"user_id", "shop-a"}, {"brand", "Clear"}, {"sph", "+1.00"}, {"barcode", barcode}};
    if (collection == kBarcodeContactLenses)
        return {{"id", id}, {"user_id", "shop-a"}, {"brand", "Aqua"}, {"barcode", barcode}, {"quantity", 3}};
    // A collection that matches none of the above gets the product form, so a further kind needs a
    // branch of its own.
    return {{"id", id}, {"user_id", "shop-a"}, {"name", "Cloth"}, {"barcode", barcode}, {"quantity", 3}};
}

} // namespace

// One backend process serves the whole class, and init brings it back to the same start before
// each test and each data row: shop-a holds one frame, "held", with the code 1234567. The tests
// then try that code from other items, from another shop and after the frame is gone.
class ShopBarcodesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(); }

    void init()
    {
        // The rows reuse the ids "new" and "theirs", so the creations count on an emptied stock.
        shops_->backend.reset();
        QCOMPARE(shops_->call("POST", kFrames, anItem(kFrames, "held", "1234567")).status, 201);
    }

    void cleanupTestCase() { shops_.reset(); }

    void shouldRefuseACodeAnotherItemCarries_data()
    {
        QTest::addColumn<QString>("collection");

        // The held item is a frame, so this row collides within one collection and the other three
        // collide across collections.
        QTest::newRow("frame") << kFrames;
        QTest::newRow("lens") << kLenses;
        QTest::newRow("contact lens") << kBarcodeContactLenses;
        QTest::newRow("product") << kBarcodeProducts;
    }

    void shouldRefuseACodeAnotherItemCarries()
    {
        QFETCH(QString, collection);

        const HttpReply taken = shops_->call("POST", collection, anItem(collection, "new", "1234567"));
        QCOMPARE(taken.status, 409);
        QCOMPARE(taken.json()["code"], Json("DUPLICATE_BARCODE"));
        // A refusal must leave nothing behind, and the id stays free for the next creation.
        QCOMPARE(shops_->call("GET", collection + "/new").status, 404);

        QCOMPARE(shops_->call("POST", collection, anItem(collection, "new", "7654321")).status, 201);
        // The change holds the code alone, so the check has to work on a partial save too.
        const HttpReply changed = shops_->call("PUT", collection + "/new", {{"barcode", "1234567"}});
        QCOMPARE(changed.status, 409);
        QCOMPARE(changed.json()["code"], Json("DUPLICATE_BARCODE"));
        // The item keeps its own code through a whole save, and the other shop has codes of its own.
        QCOMPARE(shops_->call("PUT", collection + "/new", anItem(collection, "new", "7654321")).status, 200);
        Json elsewhere = anItem(collection, "theirs", "1234567");
        elsewhere["user_id"] = "shop-b";
        QCOMPARE(shops_->callAs(shops_->otherToken, "POST", collection, elsewhere).status, 201);
    }

    void shouldLetItemsWithoutACodeBeMany()
    {
        // The lenses of a range carry none.
        const std::vector<std::string> none {"", "", "null", "null"};
        // The second of each pair (i = 1 and i = 3) is the one that would collide if an empty
        // code, or the four letters "null", counted as a code.
        for (std::size_t i = 0; i < none.size(); ++i)
            QCOMPARE(shops_->call("POST", kLenses, anItem(kLenses, "range-" + std::to_string(i), none[i])).status, 201);
    }

    void shouldFreeACodeWithItsItem()
    {
        QCOMPARE(shops_->call("PUT", kFrames + "/held", {{"barcode", "1234567"}, {"brand", "Vista"}}).status, 200);
        QCOMPARE(shops_->call("DELETE", kFrames + "/held").status, 200);
        // The code passes from a frame to a product, so the deletion has to free it for the other
        // kinds as well.
        QCOMPARE(shops_->call("POST", kBarcodeProducts, anItem(kBarcodeProducts, "p-1", "1234567")).status, 201);
    }

private:
    std::unique_ptr<ShopCalls> shops_;
};

ZZ_TEST_GUILESS_MAIN(shop_barcodes_test, ShopBarcodesTest)
#include "shop_barcodes_test.moc"
