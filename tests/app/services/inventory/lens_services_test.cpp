// A lens's stock change and the lookup of any item by its barcode, against the local
// backend: what the backend receives and what the caller is answered.

#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>

#include "http_reply.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/inventory/barcode_service.h"
#include "services/inventory/lens_service.h"
#include "services/outbox/offline_queue.h"
#include "signed_in_owner.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kAdjust = QStringLiteral("/api/inventory/lens/adjust-stock");

// What an outcome says, to compare in one line.
QString described(const LensStockOutcome& outcome) {
  if (const auto* updated = std::get_if<lens_stock::Updated>(&outcome)) {
    return QStringLiteral("updated %1").arg(updated->newQty);
  }
  if (std::holds_alternative<lens_stock::Held>(outcome)) {
    return QStringLiteral("held");
  }
  // Updated and Held are ruled out above, so Failed is what remains; std::get would throw on any
  // other alternative.
  return QStringLiteral("failed: ") + std::get<lens_stock::Failed>(outcome).reason;
}

}  // namespace

// The cases prepare their items over HTTP, call the service and then read the backend's request
// log. That log holds the preparing requests too, so a case has to pick out or skip past the ones
// it means.
class LensServicesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
  }

  void init() {
    owner_->reset();
  }

  void cleanupTestCase() { owner_.reset(); }

  void shouldSendTheSignedChangeAndTakeOnlyAWholeNewQuantity_data() {
    QTest::addColumn<Json>("answer");
    QTest::addColumn<QString>("outcome");

    // No rule is injected for a null answer, so the backend does the sum itself: 3 in stock and a
    // change of -1 make 2.
    QTest::newRow("the backend's own answer") << Json() << "updated 2";
    // The quantity is fine here, but the service accepts it only with a status of 200. The failure
    // text quotes the body as it came.
    QTest::newRow("a 201") << Json{{"status", 201}, {"body", {{"newQty", 2}}}}
                           << R"(failed: Failed to update stock: {"newQty":2})";
    QTest::newRow("no newQty") << Json{{"status", 200}, {"body", {{"success", true}}}}
                               << R"(failed: Failed to update stock: {"success":true})";
    QTest::newRow("newQty as text") << Json{{"status", 200}, {"body", {{"newQty", "5"}}}}
                                    << R"(failed: Failed to update stock: {"newQty":"5"})";
    // 5.0 is a whole amount but a real number in JSON, and the service takes integers only.
    QTest::newRow("newQty as a real") << Json{{"status", 200}, {"body", {{"newQty", 5.0}}}}
                                      << R"(failed: Failed to update stock: {"newQty":5.0})";
    QTest::newRow("no answer: kept for the next sync") << Json{{"drop", true}} << "held";
  }

  void shouldSendTheSignedChangeAndTakeOnlyAWholeNewQuantity() {
    QFETCH(Json, answer);
    const QString id = addLens({{"id", "1700000000001"}, {"quantity", 3}});
    if (!answer.is_null()) {
      answer["path"] = kAdjust.toStdString();
      answer["method"] = "POST";
      owner_->backend.inject(answer);
    }

    const LensStockOutcome outcome = QCoro::waitFor(LensService::updateStock(*owner_->api, lens(id), -1));

    QTEST(described(outcome), "outcome");
    // The log also has the request whose answer was dropped, so the body can be checked in each
    // data row.
    const Json sent = Json::parse(lastBody(kAdjust));
    // ordered_json compares keys in their order, so they stand here as the service sends them. The
    // extra brackets keep the macro from splitting the braces at their commas.
    QCOMPARE(sent, (Json{{"lensId", "1700000000001"}, {"delta", -1}, {"user_id", "shop-1"}}));
    // Only a change that got no answer waits in the queue. Queueing one that was answered could
    // apply it a second time or repeat a refusal.
    QCOMPARE(OfflineQueue::length(), std::holds_alternative<lens_stock::Held>(outcome) ? 1 : 0);
  }

  void shouldTellTheServersRefusalBelowZero() {
    const QString id = addLens({{"id", "1700000000002"}, {"quantity", 1}});

    // The backend holds 1, while lens() tells the service 3. A change of -2 therefore looks
    // possible to the caller, and the refusal has to come from the server.
    const LensStockOutcome outcome = QCoro::waitFor(LensService::updateStock(*owner_->api, lens(id), -2));

    QVERIFY2(described(outcome).startsWith(QStringLiteral("failed: ")), qPrintable(described(outcome)));
    // That text is the service's own fallback, so its absence shows that the server's reason was
    // passed on.
    QVERIFY(!described(outcome).contains(QStringLiteral("Failed to update stock")));
    QCOMPARE(OfflineQueue::length(), 0);
  }

  void shouldNotSendWithoutASignedInShop() {
    // The shop id is taken away only for this case; the reset in init() has to bring it back for
    // the next one.
    QVERIFY(SettingsStore::instance().remove(keys::shopId));

    QCOMPARE(described(QCoro::waitFor(LensService::updateStock(*owner_->api, lens("1"), 1))),
             QStringLiteral("failed: User ID not found"));
    QVERIFY(owner_->backend.receivedRequests().empty());
  }

  void shouldFindAnItemInTheFirstListThatHoldsItsExactCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<std::optional<BarcodeSearchResult>>("result");
    // The number of lists asked before the search ends: products first, then frames, with lenses
    // as the fourth and last.
    QTest::addColumn<int>("reads");

    // A shop's codes are its own since the backend refuses a second holder; products are read first.
    QTest::newRow("a product, before any other list is read")
        << "4400001" << std::optional(BarcodeSearchResult{"<product>", "product", "Cleaning Kit", 250}) << 1;
    QTest::newRow("blanks around both codes")
        << " 4400002 " << std::optional(BarcodeSearchResult{"f-1", "frame", "Acme A100 (Black)", 1500}) << 2;
    QTest::newRow("a frame without a colour")
        << "4400003" << std::optional(BarcodeSearchResult{"f-2", "frame", "Acme A100", 99.5}) << 2;
    QTest::newRow("a lens after every other list")
        << "LX-9" << std::optional(BarcodeSearchResult{"l-1", "lens", "Acme Single Vision (SPH: -1.25, CYL: -0.50)", 800})
        << 4;
    QTest::newRow("a code that differs in case") << "lx-9" << std::optional<BarcodeSearchResult>() << 4;
    // The seeded codes 4400001 to 4400003 contain this text, but a partial match is no find, so
    // all four lists are read in vain.
    QTest::newRow("a code only contained in others") << "4400" << std::optional<BarcodeSearchResult>() << 4;
    QTest::newRow("a blank code") << "   " << std::optional<BarcodeSearchResult>() << 0;
  }

  void shouldFindAnItemInTheFirstListThatHoldsItsExactCode() {
    QFETCH(QString, code);
    QFETCH(std::optional<BarcodeSearchResult>, result);
    const QString productId =
        addItem("/api/inventory/products", {{"name", "Cleaning Kit"}, {"barcode", "4400001"}, {"price", 250}});
    addItem("/api/inventory/frames", {{"id", "f-1"}, {"brand", "Acme"}, {"model_number", "A100"}, {"color", "Black"},
                                      {"barcode", " 4400002 "}, {"purchase_price", 1}, {"selling_price", 1500},
                                      {"stock_quantity", 1}});
    addItem("/api/inventory/frames", {{"id", "f-2"}, {"brand", "Acme"}, {"model_number", "A100"},
                                      {"barcode", "4400003"}, {"purchase_price", 1}, {"selling_price", 99.5},
                                      {"stock_quantity", 1}});
    // LX-90 is stored before LX-9 and contains it, so a search that took the first similar code
    // would return the wrong lens.
    addItem("/api/inventory/lens", {{"id", "l-0"}, {"barcode", "LX-90"}, {"type", "Bifocal"}});
    addItem("/api/inventory/lens", {{"id", "l-1"}, {"brand", "Acme"}, {"type", "Single Vision"}, {"sph", "-1.25"},
                                    {"cyl", "-0.50"}, {"barcode", "LX-9"}, {"price", "800"}});
    // The id of the product is known only once the backend has stored it, so the data row carries
    // a marker that is replaced here.
    if (result && result->id == QLatin1String("<product>")) {
      result->id = productId;
    }
    // The five posts above are in the log already; the reads of the search start at this position.
    const size_t seeded = owner_->backend.receivedRequests().size();

    const std::optional<BarcodeSearchResult> found =
        QCoro::waitFor(BarcodeService::fetchUniversalItemByBarcode(*owner_->api, code));

    QCOMPARE(found, result);
    QStringList reads;
    const Json requests = owner_->backend.receivedRequests();
    for (size_t i = seeded; i < requests.size(); ++i) {
      const Json& request = requests.at(i);
      reads << QString::fromStdString(request.at("path").get<std::string>() + "?" + request.at("query").get<std::string>());
    }
    // The cast gives the value the type of the "reads" column, which QTEST requires.
    QTEST(int(reads.size()), "reads");
    // A blank code is answered without a request, which leaves no first read to look at.
    if (!reads.isEmpty()) {
      // The code is trimmed before it is sent: " 4400002 " is asked for as q=4400002.
      QCOMPARE(reads.first(), QStringLiteral("/api/inventory/products?user_id=shop-1&q=%1&limit=30")
                                  .arg(QString::fromUtf8(QUrl::toPercentEncoding(code.trimmed()))));
    }
  }

  void shouldNameAndPriceEachKindWithItsFallbacks_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<Json>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("price");

    // "abc" is no number, so the price falls through to selling_price, just as it does when
    // "price" is missing.
    QTest::newRow("a contact lens priced only as selling price")
        << "contact_lens" << Json{{"brand", "Acuvue"}, {"price", "abc"}, {"selling_price", 1500}} << "Acuvue" << 1500.0;
    QTest::newRow("a nameless contact lens") << "contact_lens" << Json::object() << "Contact Lens" << 0.0;
    QTest::newRow("a product with neither price") << "product" << Json{{"id", 4}} << "Product" << 0.0;
    QTest::newRow("a frame without brand, model or colour") << "frame" << Json{{"price", "12.5"}} << "Frame" << 12.5;
    // The brackets with the powers are kept even when empty, and no blank is left in front of them
    // for the missing brand and type.
    QTest::newRow("a lens with none of its keys") << "lens" << Json::object() << "(SPH: , CYL: )" << 0.0;
    QTest::newRow("a lens typed under its other key")
        << "lens" << Json{{"lens_type", "Toric"}, {"sph", "+1.00"}, {"cyl", "0"}, {"selling_price", 7}}
        << "Toric (SPH: +1.00, CYL: 0)" << 7.0;
  }

  void shouldNameAndPriceEachKindWithItsFallbacks() {
    QFETCH(QString, type);
    QFETCH(Json, row);

    // resultOf() works on the row alone, so this case needs no stored item and no request.
    const BarcodeSearchResult result = BarcodeService::resultOf(type, row);

    QTEST(result.name, "name");
    QTEST(result.price, "price");
  }

 private:
  QString addItem(const QString& path, const Json& item) {
    const HttpReply reply = owner_->send("POST", path, item);
    // On failure QCOMPARE runs a bare return, which a function returning a QString does not allow;
    // the lambda gives it a void function to leave. The lines below run in either case.
    [&] { QCOMPARE(reply.status, 201); }();
    const Json body = reply.json();
    // Some routes wrap the stored row in "data" and others answer the row itself.
    const Json& row = body.contains("data") ? body["data"] : body;
    // The plain document routes answer the store's id as "_id".
    return QString::fromStdString(row.value("id", row.value("_id", std::string())));
  }

  QString addLens(const Json& lens) { return addItem(QStringLiteral("/api/inventory/lens"), lens); }

  // The quantity is 3 whatever the backend holds, so a case can let the caller's view and the real
  // stock differ.
  static LensModel lens(const QString& id) { return LensModel{.id = id, .quantity = 3}; }

  // The last match wins, since the log is in order of arrival. Without a match the text is empty,
  // and parsing it as JSON throws.
  std::string lastBody(const QString& path) {
    std::string body;
    for (const Json& request : owner_->backend.receivedRequests()) {
      if (request.at("path") == path.toStdString()) {
        body = request.at("body").get<std::string>();
      }
    }
    return body;
  }

  std::unique_ptr<SignedInOwner> owner_;
};

ZZ_TEST_GUILESS_MAIN(lens_services_test, LensServicesTest)
#include "lens_services_test.moc"
