// The import templates of each category, as the import wizard downloads them.

#include "shop_calls.h"

#include <QTest>

#include <memory>

class ImportRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(); }

    void cleanupTestCase() { shops_.reset(); }

    void shouldHandOutAWorkbookPerCategory_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("status");

        for (const char* category : {"frames", "lens", "contact_lens", "products"})
            QTest::newRow(category) << QString::fromLatin1(category) << 200;
        QTest::newRow("another") << QStringLiteral("sunglasses") << 404;
        QTest::newRow("a path in disguise") << QStringLiteral("..%2Fframes") << 404;
    }

    void shouldHandOutAWorkbookPerCategory()
    {
        QFETCH(QString, category);
        QFETCH(int, status);

        const HttpReply reply = shops_->callAs(shops_->ownToken, "GET", "/api/inventory/templates/" + category);

        QCOMPARE(reply.status, status);
        QCOMPARE(reply.body.startsWith("PK\x03\x04"), status == 200);
    }

    void shouldRefuseAnImportWithoutAWorkbook()
    {
        const HttpReply reply = shops_->callAs(shops_->ownToken, "POST",
            "/api/inventory/bulk-import?category=frames&user_id=shop-a", nlohmann::ordered_json::object());

        QCOMPARE(reply.status, 422);
    }

private:
    std::unique_ptr<ShopCalls> shops_;
};

QTEST_GUILESS_MAIN(ImportRoutesTest)
#include "import_routes_test.moc"
