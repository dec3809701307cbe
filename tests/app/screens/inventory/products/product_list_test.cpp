// The product list without widgets against the local backend: the query it sends, the
// page it holds online and offline, its sort, figures and selection, and what the row
// actions write, keep and say.

#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "../inventory_note_spy.h"
#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/products/model/product_list_controller.h"
#include "screens/inventory/products/model/product_resource.h"
#include "services/export/csv_writer.h"
#include "services/sync/sync_service.h"
#include "http_test_client.h"
#include "signed_in_owner.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Tone = InventoryNote::Tone;

// Builds a full record. Quantity and purchase price are Json, so a test can store text such as
// "1,200" where a number is usual. The id also goes into the brand and the barcode: id "1" gives
// "Brand 1" and "741", which later tests compare literally.
Json aProduct(const std::string& id, const std::string& name, const std::string& category, Json quantity,
              Json purchase = 2.0) {
  return {{"id", id},         {"user_id", "shop-1"},   {"name", name},         {"brand", "Brand " + id},
          {"category", category}, {"barcode", "74" + id}, {"purchase_price", purchase}, {"selling_price", 9.5},
          {"quantity", quantity}, {"supplier", "Harbour"}};
}

// Keeps the order of the rows, so a comparison checks the sort as well as which products are
// there.
QStringList idsOf(const QList<ProductItem>& rows) {
  QStringList ids;
  for (const ProductItem& row : rows) {
    ids << row.id;
  }
  return ids;
}

}  // namespace

// One signed-in owner and its backend serve all tests, while each test gets its own controller and
// spy. Tests drive the controller's coroutines to their end with QCoro::waitFor, then check three
// sides: the controller's state, the notes it emitted, and what the backend received or stores.
class ProductListTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // QSignalSpy keeps signal arguments as QVariant, so the note type must be known to the
    // meta-type system before a spy records one.
    qRegisterMetaType<InventoryNote>();
    owner_ = std::make_unique<SignedInOwner>();
    // The path has to be set before load(). English is fixed because some expected texts are
    // written out literally.
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void init() {
    // Tests reuse ids such as "1", and posting a known id is answered with 409, so the records of
    // the test before must be gone by now.
    owner_->reset();
    // A new controller starts without the page, sort, selection or held changes of the previous
    // test.
    list_ = std::make_unique<ProductListController>(*owner_->api, owner_->network);
    notes_ = std::make_unique<QSignalSpy>(list_.get(), &ProductListController::noted);
  }

  void cleanup() {
    // The spy goes first, as it listens to the controller released after it.
    notes_.reset();
    list_.reset();
  }

  // Runs after the last cleanup(), when no controller refers to the owner's api any longer.
  void cleanupTestCase() { owner_.reset(); }

  void shouldListByCategoryAndSearchWithEveryValueEncoded() {
    store({aProduct("1", "Eye Drops", "Medicine/Drops", 4), aProduct("2", "Aviator", "Sunglasses", 9),
           aProduct("3", "Spray Drops", "Accessories", 2)});
    // The first of three loads made before the search; the request count checked further down
    // rests on this number.
    QCoro::waitFor(list_->loadProducts());
    QCOMPARE(lastQuery(), QStringLiteral("page=1&limit=10&q=&sortBy=created_at&sortDir=desc&user_id=shop-1&"
                                         "category=All%20Categories"));
    QCOMPARE(list_->total(), 3);

    QCoro::waitFor(list_->chooseCategory(QStringLiteral("Medicine/Drops")));
    // The slash inside the category must arrive as %2F, and the spaces of the default category
    // above as %20.
    QVERIFY2(lastQuery().endsWith(QStringLiteral("&category=Medicine%2FDrops")), qPrintable(lastQuery()));
    QCOMPARE(idsOf(list_->rows()), QStringList{"1"});

    QCoro::waitFor(list_->chooseCategory(ProductItem::allCategories()));
    list_->searchChanged(QStringLiteral("dr"));
    // Waits 200 ms longer than the search delay, so a request for the two letters "dr" would have
    // been sent and counted. The count stays at 3: the first load and the two category choices.
    QTest::qWait(ProductListController::kSearchDelayMs + 200);
    QCOMPARE(owner_->requestsTo("GET", ProductResource::path()), 3);
    // The capitals check that case does not matter: "DROPS" finds "Spray Drops" and "Eye Drops".
    // The request goes out only after the delay, hence the retrying comparison.
    list_->searchChanged(QStringLiteral("DROPS"));
    QTRY_COMPARE(owner_->requestsTo("GET", ProductResource::path()), 4);
    // Newest first.
    QTRY_COMPARE(idsOf(list_->rows()), (QStringList{"3", "1"}));
    // A bare plus sign in a query can be read as a space, so it must be sent as %2B. The trailing
    // space is sent too, not trimmed.
    list_->searchChanged(QStringLiteral("drops+ "));
    QTRY_VERIFY2(lastQuery().contains(QStringLiteral("&q=drops%2B%20&")), qPrintable(lastQuery()));
  }

  // The backend keeps what the lists and the sale form read: it refuses what they could
  // not, and a product stays with the id its client gave it.
  void shouldRefuseWhatTheListsCouldNotRead_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Json>("body");
    QTest::addColumn<int>("status");
    const QString products = ProductResource::path();
    // The statuses tell the kinds of refusal apart: 400 for a query, 422 for a body's values, 409
    // for an id already taken and 404 for a product that does not exist.
    QTest::newRow("a sort column") << QByteArray("GET") << products + "?sortBy=name" << Json(nullptr) << 400;
    QTest::newRow("a category") << QByteArray("GET") << products + "?category=Shoes" << Json(nullptr) << 400;
    QTest::newRow("a page too large") << QByteArray("GET") << products + "?page=1&limit=101" << Json(nullptr) << 400;
    QTest::newRow("a blank name") << QByteArray("POST") << products << Json{{"id", "p-1"}, {"name", " "}} << 422;
    QTest::newRow("stock below 0") << QByteArray("POST") << products << Json{{"name", "Cord"}, {"quantity", -1}} << 422;
    // Clashes with product "9", which the test stores before each request.
    QTest::newRow("a known id") << QByteArray("POST") << products << aProduct("9", "Case", "Other", 1) << 409;
    QTest::newRow("an unknown product") << QByteArray("PUT") << ProductResource::item(QStringLiteral("p/x"))
                                        << Json{{"quantity", 1}} << 404;
  }

  void shouldRefuseWhatTheListsCouldNotRead() {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(Json, body);
    QFETCH(int, status);
    store({aProduct("9", "Case", "Other", 1)});
    HttpTestClient client;
    // Goes round the controller and the api to see the bare status. A null body is sent as no
    // bytes at all, since dump() would turn it into the text "null".
    const HttpReply reply =
        client.send(method, owner_->backend.url(path), body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()),
                    {{"Authorization", "Bearer " + owner_->token.toUtf8()}, {"Content-Type", "application/json"}});
    QCOMPARE(reply.status, status);
  }

  void shouldKeepTheRowsHeldWhenNeitherTheBackendNorACopyAnswers() {
    store({aProduct("1", "Cord", "Other", 4)});
    QCoro::waitFor(list_->loadProducts());
    owner_->network->online = false;
    // The network flag alone would not stop the load, so the list's GET is dropped as well.
    owner_->backend.inject({{"path", ProductResource::path().toStdString()}, {"method", "GET"}, {"drop", true}});

    // Asks for page 2 because only the first page has been loaded, so no earlier answer exists for
    // this query.
    QCoro::waitFor(list_->loadProducts(2));

    QCOMPARE(idsOf(list_->rows()), QStringList{"1"});
    QCOMPARE(list_->total(), 1);
    // The page number moves on to the one asked for, although the rows and the total are still
    // those of the first load.
    QCOMPARE(list_->currentPage(), 2);
  }

  // The flag only changes what the network check reports; the backend keeps answering. Even
  // store() posts with the flag off, and the load must do the same instead of giving up early.
  void shouldAskTheBackendEvenWhenTheCheckFails() {
    owner_->network->online = false;
    store({aProduct("1", "Cord", "Other", 4)});

    QCoro::waitFor(list_->loadProducts());

    QCOMPARE(idsOf(list_->rows()), QStringList{"1"});
  }

  void shouldShowOnlyTheNewestLoadsAnswer() {
    store({aProduct("1", "Aviator", "Sunglasses", 4), aProduct("2", "IOL", "IOLs", 4)});
    // Limited to one request, so the delay hits the older load and the newer one is answered at
    // once.
    owner_->backend.inject({{"path", ProductResource::path().toStdString()}, {"delay_ms", 700}, {"times", 1}});
    QCoro::Task<> older = list_->chooseCategory(QStringLiteral("Sunglasses"));
    // Gives the older request time to reach the backend and use up the delay. Without the wait the
    // newer request could take it, and the answers would come in order.
    QTest::qWait(150);
    QCoro::waitFor(list_->chooseCategory(QStringLiteral("IOLs")));
    // Waits for the late answer before checking, otherwise the test would pass simply because it
    // had not arrived yet. The task can only be moved, hence std::move.
    QCoro::waitFor(std::move(older));
    QCOMPARE(idsOf(list_->rows()), QStringList{"2"});
    QVERIFY(!list_->loading());
  }

  void shouldFailALoadWhoseTotalIsNoWholeNumber_data() {
    QTest::addColumn<Json>("body");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<bool>("fails");
    const Json row = aProduct("9", "Case", "Other", 3);
    // Without pageInfo the total falls back to the number of rows received, here 1.
    QTest::newRow("no page info: the rows counted") << Json{{"data", {row}}} << QStringList{"9"} << qint64(1) << false;
    // The total "1" is text, so the whole answer is rejected: product "1" of the earlier load
    // stays and the received row "9" is not shown.
    QTest::newRow("a total as text") << Json{{"data", {row}}, {"pageInfo", {{"total", "1"}}}} << QStringList{"1"}
                                     << qint64(1) << true;
    // Here data is an object and not a list. That counts as an empty page with total 0, not as a
    // failure.
    QTest::newRow("no list of rows: an empty page") << Json{{"data", {{"id", "9"}}}} << QStringList{} << qint64(0)
                                                    << false;
  }

  void shouldFailALoadWhoseTotalIsNoWholeNumber() {
    QFETCH(Json, body);
    QFETCH(QStringList, ids);
    QFETCH(qint64, total);
    QFETCH(bool, fails);
    store({aProduct("1", "Cord", "Other", 4)});
    // Fills the list with product "1" first, so that a failed second load has something to keep.
    QCoro::waitFor(list_->loadProducts());
    owner_->backend.inject({{"path", ProductResource::path().toStdString()}, {"status", 200}, {"body", body}});
    QCoro::waitFor(list_->loadProducts());
    QCOMPARE(idsOf(list_->rows()), ids);
    QCOMPARE(list_->total(), total);
    QCOMPARE(notesOf(*notes_).size(), fails ? 1 : 0);
    if (fails) {
      // An empty argument leaves just the fixed start of the message, so the test does not depend
      // on the error details that follow it.
      QVERIFY(notesOf(*notes_).at(0).text.startsWith(
          Localizer::instance().text(QStringLiteral("failed_to_load_products"), {QString()})));
    }
  }

  void shouldCountTheKeyFiguresOfThePage() {
    // The backend keeps no stock below 0; an older client's row may still hold one.
    owner_->backend.inject(
        {{"path", ProductResource::path().toStdString()},
         {"status", 200},
         {"body",
          {{"data",
            {aProduct("1", "A", "Other", -3, 100.0), aProduct("2", "B", "Other", 5, 2.0),
             aProduct("3", "C", "Other", 6, 1.5), aProduct("4", "D", "Other", 1234, 0.5)}}}}});
    QCoro::waitFor(list_->loadProducts());
    // The row at -3 adds nothing; counted as it is, it would bring the 1245 units down to 1242.
    QCOMPARE(list_->units(), qint64(5 + 6 + 1234));
    // 10 + 9 + 617 = 636. The negative row costs 100.0 each, so including it would take 300 off
    // and show at once.
    QCOMPARE(list_->stockAtCost(), 5 * 2.0 + 6 * 1.5 + 1234 * 0.5);
    // The quantities 5 and 6 stand on either side of the low-stock limit. The row at -3 has to
    // count as out and not as low too, or there would be two low rows.
    QCOMPARE(list_->lowCount(), 1);
    QCOMPARE(list_->outCount(), 1);
  }

  void shouldShowThePagersRange_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("pages");  // moved forward
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    // An empty list shows 0 to 0, not 1 to 0.
    QTest::newRow("nothing") << 0 << 0 << qint64(0) << qint64(0) << false << false;
    QTest::newRow("the first of three pages") << 25 << 0 << qint64(1) << qint64(10) << false << true;
    // Two steps forward skip 20 rows, so the range starts at 21 and ends at 25, the total, rather
    // than at 30.
    QTest::newRow("the last, part-filled page") << 25 << 2 << qint64(21) << qint64(25) << true << false;
  }

  void shouldShowThePagersRange() {
    QFETCH(int, stored);
    QFETCH(int, pages);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    std::vector<Json> products;
    for (int i = 0; i < stored; ++i) {
      products.push_back(aProduct(std::to_string(100 + i), "P", "Other", 1));
    }
    store(products);
    QCoro::waitFor(list_->loadProducts());
    // Each step is awaited before the next, so every move starts from a finished load.
    for (int i = 0; i < pages; ++i) {
      QCoro::waitFor(list_->nextPage());
    }
    QCOMPARE(list_->firstRow(), first);
    QCOMPARE(list_->lastRow(), last);
    QCOMPARE(list_->hasPrevious(), previous);
    QCOMPARE(list_->hasNext(), next);
  }

  void shouldSortOnlyTheRowsInView_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("taps");
    QTest::addColumn<QStringList>("ids");
    // "Zebra" comes before "apple" because the code of Z (90) is below that of a (97).
    QTest::newRow("names by character code: capitals first") << 1 << 1 << QStringList{"3", "1", "2"};
    // The second tap on the same column turns the order round: 9.0, 4.0, 1.0.
    QTest::newRow("purchase price, descending") << 4 << 2 << QStringList{"2", "3", "1"};
    QTest::newRow("stock") << 3 << 1 << QStringList{"3", "2", "1"};
    // The product without a creation time counts as made now, after the others.
    QTest::newRow("creation, no time last") << 7 << 1 << QStringList{"1", "2", "3"};
  }

  void shouldSortOnlyTheRowsInView() {
    QFETCH(int, column);
    QFETCH(int, taps);
    QFETCH(QStringList, ids);
    // One of them without a creation time, as an import may leave it.
    owner_->backend.inject({{"path", ProductResource::path().toStdString()},
                            {"status", 200},
                            {"times", 2},
                            {"body",
                             {{"data",
                               {{{"id", "1"}, {"name", "apple"}, {"quantity", 7}, {"purchase_price", 1.0},
                                 {"created_at", "2024-01-01T00:00:00Z"}},
                                {{"id", "2"}, {"name", "banana"}, {"quantity", 5}, {"purchase_price", 9.0},
                                 {"created_at", "2025-01-01 08:00:00"}},
                                {{"id", "3"}, {"name", "Zebra"}, {"quantity", 2}, {"purchase_price", 4.0}}}}}}});
    // Uses the first of the two prepared answers; the reload below takes the second.
    QCoro::waitFor(list_->loadProducts());
    for (int i = 0; i < taps; ++i) {
      list_->sortBy(column);
    }
    QCOMPARE(idsOf(list_->rows()), ids);
    QCOMPARE(list_->sortColumn(), std::optional<int>(column));
    // Sorting acts on the rows held at the moment of the tap. A reload shows the backend's order
    // again, while the chosen column stays set.
    QCoro::waitFor(list_->loadProducts());
    QCOMPARE(idsOf(list_->rows()), (QStringList{"1", "2", "3"}));
    QCOMPARE(list_->sortColumn(), std::optional<int>(column));
  }

  void shouldKeepTheSelectionAcrossPagesUntilTheHeaderBoxIsCleared() {
    std::vector<Json> products;
    for (int i = 0; i < 12; ++i) {
      products.push_back(aProduct(std::to_string(10 + i), "P", "Other", 1));
    }
    store(products);
    QCoro::waitFor(list_->loadProducts());
    // Selects the rows in view only: ten of the twelve, as a page holds ten.
    list_->setAllSelected(true);
    QVERIFY(list_->allInViewSelected());
    QCoro::waitFor(list_->nextPage());
    // The ten from the first page are still selected, but the two rows now in view are not, so the
    // header box reads as unchecked.
    QCOMPARE(list_->selection().size(), 10);
    QVERIFY(!list_->allInViewSelected());
    // Clearing the box drops the whole selection, including the ten products that are no longer in
    // view.
    list_->setAllSelected(false);
    QVERIFY(list_->selection().isEmpty());
  }

  // Another terminal sold four while this one restocked five: both changes stay, and the
  // rest of the record (a price kept as text among it) is left as it was.
  void shouldAddTheChangeToWhatTheBackendHoldsNow() {
    store({aProduct("1", "Cord", "Other", 10, "1,200")});
    QCoro::waitFor(list_->loadProducts());
    // A copy taken while the stock is 10; it is out of date as soon as the next line writes 6.
    const ProductItem loaded = list_->rows().at(0);
    put("1", {{"quantity", 6}});

    QCoro::waitFor(list_->updateProductStock(loaded, 5));

    const Json stored = read("1");
    // 6 + 5 = 11. Had the list written its own sum, 10 + 5 = 15, the four sold elsewhere would be
    // back in stock.
    QCOMPARE(stored["quantity"], Json(11));
    QCOMPARE(stored["purchase_price"], Json("1,200"));
    QCOMPARE(stored["barcode"], Json("741"));
    QCOMPARE(stored["category"], Json("Other"));
    QCOMPARE(notesOf(*notes_), (QList<InventoryNote>{{Localizer::instance().text(QStringLiteral("prd_stock_updated")),
                                                      Tone::Green}}));
    // The row takes over the backend's result, not the old row plus the change.
    QCOMPARE(list_->rows().at(0).quantity, qint64(11));
  }

  void shouldRefuseAStockOutsideItsRange_data() {
    QTest::addColumn<qint64>("stock");
    QTest::addColumn<qint64>("delta");
    // 4 - 10 would leave -6.
    QTest::newRow("below zero") << qint64(4) << qint64(-10);
    // 999990 + 20 would give 1000010. The starting stock is itself accepted, so it is the change
    // that is refused.
    QTest::newRow("past the most") << qint64(999990) << qint64(20);
  }

  void shouldRefuseAStockOutsideItsRange() {
    QFETCH(qint64, stock);
    QFETCH(qint64, delta);
    store({aProduct("1", "Cord", "Other", stock)});
    QCoro::waitFor(list_->loadProducts());
    QCoro::waitFor(list_->updateProductStock(list_->rows().at(0), delta));
    // The stored figure must be untouched: a refused change is not cut down to the nearest allowed
    // value.
    QCOMPARE(read("1")["quantity"], Json(stock));
    QCOMPARE(notesOf(*notes_).size(), 1);
    QCOMPARE(notesOf(*notes_).at(0).tone, Tone::Red);
  }

  void shouldSayInRedThatTheStockDidNotChange_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<Json>("rule");
    QTest::addColumn<qint64>("delta");
    QTest::addColumn<QString>("key");
    QTest::newRow("offline") << false << Json(nullptr) << qint64(2) << "prd_offline_stock_unchanged";
    QTest::newRow("the product is gone") << true << Json{{"status", 404}} << qint64(2) << "prd_stock_not_changed";
    QTest::newRow("the backend refuses the change") << true << Json{{"status", 422}} << qint64(2)
                                                    << "prd_stock_not_changed";
    // The row still says 3; another terminal has sold two of them since.
    QTest::newRow("the backend holds fewer than the row") << true << Json(nullptr) << qint64(-2)
                                                          << "prd_stock_not_changed";
  }

  void shouldSayInRedThatTheStockDidNotChange() {
    QFETCH(bool, online);
    QFETCH(Json, rule);
    QFETCH(qint64, delta);
    QFETCH(QString, key);
    store({aProduct("1", "Cord", "Other", 3)});
    QCoro::waitFor(list_->loadProducts());
    // For the sale of two the backend is set to 1 while the row still says 3. By the row 3 - 2
    // would fit, but 1 - 2 does not. The other cases write the same 3 back.
    const qint64 held = delta < 0 ? 1 : 3;
    put("1", {{"quantity", held}});
    owner_->network->online = online;
    if (!rule.is_null()) {
      // The rule covers only the stock change and only one request, so the read at the end gets a
      // real answer.
      rule["path"] = (ProductResource::path() + QStringLiteral("/adjust-stock")).toStdString();
      rule["method"] = "POST";
      rule["times"] = 1;
      owner_->backend.inject(rule);
    }
    QCoro::waitFor(list_->updateProductStock(list_->rows().at(0), delta));
    QCOMPARE(notesOf(*notes_).size(), 1);
    QCOMPARE(notesOf(*notes_).at(0).tone, Tone::Red);
    // Compares the message up to its first colon, since what follows may hold details the test
    // does not know.
    QVERIFY(notesOf(*notes_).at(0).text.startsWith(
        Localizer::instance().text(key, {QString()}).section(QLatin1Char(':'), 0, 0)));
    owner_->network->online = true;
    // Whatever the reason for the refusal, the backend must still hold what put() wrote.
    QCOMPARE(read("1")["quantity"], Json(held));
  }

  // In a shop whose backend stands on its own network no public host name resolves: the
  // list's stock change, edit and deletion reach the backend all the same.
  void shouldChangeEditAndDeleteWithoutAPublicHost() {
    // The name an earlier build looked up before each of them, made one that resolves nowhere.
    qputenv("ZZ_CONNECTIVITY_CHECK_HOST", "zz-no-such-host.invalid");
    store({aProduct("1", "Cord", "Other", 3)});
    QCoro::waitFor(list_->loadProducts());

    // Each of the three writes is checked by reading the record back, as a note alone would not
    // prove that it arrived.
    QCoro::waitFor(list_->updateProductStock(list_->rows().at(0), 2));
    QCOMPARE(read("1")["quantity"], Json(5));
    // Sent tells an edit that reached the backend from other outcomes.
    QCOMPARE(QCoro::waitFor(list_->editProduct(QStringLiteral("1"), Json{{"barcode", "9988776"}})).kind,
             WriteOutcome::Kind::Sent);
    QCOMPARE(read("1")["barcode"], Json("9988776"));
    QCoro::waitFor(list_->deleteProduct(list_->rows().at(0)));

    // read() gives null when the backend has no such product, so null here means it was deleted.
    QCOMPARE(read("1"), Json(nullptr));
    QCOMPARE(notesOf(*notes_).last().tone, Tone::Green);
  }

  // A change kept in the outbox shows beside the stock the backend holds, after a reload
  // too, and counts in what the next change may take.
  void shouldShowAStockChangeHeldOfflineBesideTheStock() {
    store({aProduct("1", "Cord", "Other", 3)});
    QCoro::waitFor(list_->loadProducts());
    // A 503 makes the list keep the change for later, unlike the 404 and 422 above, which end in a
    // refusal.
    owner_->backend.inject({{"path", (ProductResource::path() + QStringLiteral("/adjust-stock")).toStdString()},
                            {"method", "POST"},
                            {"status", 503},
                            {"times", 1}});

    QCoro::waitFor(list_->updateProductStock(list_->rows().at(0), -2));

    // The held change is not taken off the stock: the row still says 3, with -2 shown beside it.
    QCOMPARE(list_->rows().at(0).quantity, 3);
    QCOMPARE(list_->heldChange(QStringLiteral("1")), -2);
    // The row's 3 would allow another -2, but together with the held -2 the result is 3 - 2 - 2 =
    // -1. It is refused and not queued, so the queue stays at one entry.
    QCoro::waitFor(list_->updateProductStock(list_->rows().at(0), -2));
    QCOMPARE(notesOf(*notes_).last().tone, Tone::Red);
    QCOMPARE(SyncService::getQueueLength(), 1);
  }

  void shouldCountEverySuccessfulAnswerAsDeleted_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("200") << 200;
    QTest::newRow("204") << 204;
  }

  void shouldCountEverySuccessfulAnswerAsDeleted() {
    QFETCH(int, status);
    store({aProduct("1", "Cord", "Other", 3)});
    QCoro::waitFor(list_->loadProducts());
    // For 200 the backend's own deletion answers; 204 has to be injected.
    if (status != 200) {
      owner_->backend.inject({{"path", ProductResource::item(QStringLiteral("1")).toStdString()},
                              {"method", "DELETE"},
                              {"status", status},
                              {"times", 1}});
    }
    QCoro::waitFor(list_->deleteProduct(list_->rows().at(0)));
    QCOMPARE(notesOf(*notes_),
             (QList<InventoryNote>{{Localizer::instance().text(QStringLiteral("product_deleted_toast")), Tone::Green}}));
  }

  void shouldDeleteNothingOfflineAndSaySo() {
    store({aProduct("1", "Cord", "Other", 3)});
    QCoro::waitFor(list_->loadProducts());
    owner_->network->online = false;
    QCoro::waitFor(list_->deleteProduct(list_->rows().at(0)));
    QCOMPARE(notesOf(*notes_),
             (QList<InventoryNote>{{Localizer::instance().text(QStringLiteral("prd_offline_not_deleted")), Tone::Red}}));
    // The deletion is refused before anything is sent, and the request count shows it.
    QCOMPARE(owner_->requestsTo("DELETE", ProductResource::item(QStringLiteral("1"))), 0);
  }

  void shouldReportTheDeletedOfTheSelectionAndClearIt() {
    store({aProduct("1", "A", "Other", 3), aProduct("2", "B", "Other", 3), aProduct("3", "C", "Other", 3)});
    QCoro::waitFor(list_->loadProducts());
    list_->setAllSelected(true);
    // Only product "2" is refused, so the deletion of the selection succeeds in part.
    owner_->backend.inject({{"path", ProductResource::item(QStringLiteral("2")).toStdString()},
                            {"method", "DELETE"},
                            {"status", 403}});
    QCoro::waitFor(list_->deleteSelectedProducts());
    // The selection is emptied even though "2" was selected and is still there.
    QVERIFY(list_->selection().isEmpty());
    // The first note counts the two products really deleted, not the three selected.
    QCOMPARE(notesOf(*notes_).at(0).text,
             Localizer::instance().plural(QStringLiteral("deleted_multiple_products_success"), 2, {QStringLiteral("2")}));
    QCOMPARE(idsOf(list_->rows()), QStringList{"2"});
  }

  void shouldSaveABarcodeOnlyOnline_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<InventoryNote>("note");
    QTest::newRow("online") << true << "9988776" << InventoryNote{"Product updated successfully!", Tone::Green};
    // "741" is the barcode aProduct() gave id "1": the offline edit must leave it in place, and
    // the note says so in red.
    QTest::newRow("offline")
        << false << "741" << InventoryNote{Localizer::instance().text(QStringLiteral("prd_offline_not_saved")), Tone::Red};
  }

  void shouldSaveABarcodeOnlyOnline() {
    QFETCH(bool, online);
    QFETCH(QString, stored);
    QFETCH(InventoryNote, note);
    store({aProduct("1", "Cord", "Other", 3)});
    owner_->network->online = online;
    // An edit made offline is not kept for later, so the read after going online again must still
    // find the old barcode.
    QCoro::waitFor(list_->editProduct(QStringLiteral("1"), Json{{"barcode", "9988776"}}));
    owner_->network->online = true;
    QCOMPARE(read("1")["barcode"], Json(stored.toStdString()));
    QCOMPARE(notesOf(*notes_), QList<InventoryNote>{note});
  }

  void shouldExportTheRowsInViewWithTranslatedHeadsAndGuardedTexts() {
    store({aProduct("1", "Cord, black", "Other", 3), aProduct("2", "=SUM(A1)", "Other", 12, 1500.0)});
    QCoro::waitFor(list_->loadProducts());
    // The export follows the order on screen. By name "=SUM(A1)" comes first, as the code of =
    // (61) is below that of C (67).
    list_->sortBy(1);
    const QString csv = QString::fromUtf8(CsvWriter::encode(list_->csvTable()));
    const QStringList lines = csv.split(QStringLiteral("\r\n"));
    // One head and two rows; a line break after the last row would make a fourth, empty entry.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).startsWith(Localizer::instance().text(QStringLiteral("product_name")) + QLatin1Char(',')),
             qPrintable(lines.at(0)));
    // The leading apostrophe makes a spreadsheet show the name as text instead of running it as a
    // formula. Numbers stay bare, and 1500.0 keeps its decimal.
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("'=SUM(A1),Brand 2,12,1500.0,9.5,Harbour,")),
             qPrintable(lines.at(1)));
    // The comma inside the name would split the cell, so the name is put in quotes.
    QVERIFY2(lines.at(2).startsWith(QStringLiteral("\"Cord, black\",Brand 1,3,2.0,")), qPrintable(lines.at(2)));
  }

 private:
  // Posts one product after another, so later ones are newer and come first in the default order.
  // A failed check marks the test as failed but returns only from this helper; the calling test
  // runs on.
  void store(const std::vector<Json>& products) {
    for (const Json& product : products) {
      const ApiResult created = QCoro::waitFor(owner_->api->post(ProductResource::path(), product));
      QVERIFY2(created.ok(), product.dump().c_str());
    }
  }

  // Writes straight through the api, past the controller, as another terminal would. The rows in
  // the list do not notice and go out of date, which the stock tests rely on.
  void put(const QString& id, const Json& changes) {
    QVERIFY(QCoro::waitFor(owner_->api->put(ProductResource::item(id), changes)).ok());
  }

  // Returns null for every answer that is not a success, so a missing product and a failed request
  // look the same here.
  Json read(const QString& id) {
    const ApiResult answer = QCoro::waitFor(owner_->api->getLive(ProductResource::item(id)));
    return answer.ok() ? answer.value().body["data"] : Json(nullptr);
  }

  // Runs through all requests and keeps the last match, the newest list load. The path must match
  // exactly, so reads of single products are passed over. Empty if the list was never asked for.
  QString lastQuery() {
    QString query;
    for (const Json& request : owner_->backend.receivedRequests()) {
      if (request.at("method") == "GET" && request.at("path") == ProductResource::path().toStdString()) {
        query = QString::fromStdString(request.at("query").get<std::string>());
      }
    }
    return query;
  }

  // Declared before the controller, which is built on its api and network: members are destroyed
  // in reverse order, so the owner outlives it.
  std::unique_ptr<SignedInOwner> owner_;
  std::unique_ptr<ProductListController> list_;
  std::unique_ptr<QSignalSpy> notes_;
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// class.
ZZ_TEST_GUILESS_MAIN(product_list_test, ProductListTest)
#include "product_list_test.moc"
