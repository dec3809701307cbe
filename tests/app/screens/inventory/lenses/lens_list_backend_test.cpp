// The lens list against the local backend: the queries it sends, what it keeps of the
// answers, the selection, the deletions, the stock outcomes and the CSV table.

#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "../inventory_note_spy.h"
#include "build_paths.h"
#include "http_reply.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/lenses/list/model/lens_list_controller.h"
#include "services/export/csv_writer.h"
#include "signed_in_owner.h"
#include "spy_values.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Tone = InventoryNote::Tone;

const QString kLenses = QStringLiteral("/api/inventory/lens");

// The index decides the mix: every third lens from 0 is Zeiss, and every third from 1 is Single
// Vision. No index is both, so filtering by both finds nothing, which the test on choices needs.
Json aLensRecord(int index) {
  return {{"id", "l-" + std::to_string(index)},
          {"user_id", "shop-1"},
          {"barcode", std::to_string(5300000 + index)},
          {"sph", index % 2 ? "-1.25" : "+0.50"},
          {"cyl", "-0.50"},
          {"type", index % 3 == 1 ? "Single Vision" : "Progressive"},
          {"brand", index % 3 ? "ClearSight" : "Zeiss"},
          {"quantity", 4},
          {"price", 800}};
}

}  // namespace

// Each test gets a fresh controller on top of a shared backend. It runs the controller's
// coroutines to their end with waitFor, then compares the controller's state and notes with the
// queries the backend received.
class LensListBackendTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // QSignalSpy stores signal arguments as QVariant, so the note type has to be registered before
    // a spy is attached.
    qRegisterMetaType<InventoryNote>();
    owner_ = std::make_unique<SignedInOwner>();
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void init() {
    owner_->reset();
    // Built after the backend is reset, so page, filters and selection start from their defaults
    // in every test.
    list_ = std::make_unique<LensListController>(*owner_->api);
  }

  // The controller works on the owner's api, so it goes first, before the owner is reset or
  // destroyed.
  void cleanup() { list_.reset(); }

  void cleanupTestCase() { owner_.reset(); }

  void shouldAskForTheNewestLinesFirstWithEveryKey() {
    QCoro::waitFor(list_->fetchLens());

    // Empty filters are sent as empty keys and not left out. The page in the query counts from 1,
    // while the controller's pageIndex counts from 0.
    QCOMPARE(lastQuery(), QStringLiteral("user_id=shop-1&page=1&limit=10&q=&brand=&type=&sortBy=created_at&sortDir=desc"));
  }

  void shouldNotAskWithoutTheSignedInShop() {
    QVERIFY(SettingsStore::instance().remove(keys::shopId));
    QSignalSpy notes(list_.get(), &LensListController::noted);

    QCoro::waitFor(list_->fetchLens());

    // The missing shop is noticed before anything is sent, and the user gets a note instead of a
    // silent empty list.
    QCOMPARE(lensQueries().size(), 0);
    QCOMPARE(notesOf(notes),
             QList<InventoryNote>({{l10n::text("failed_to_load_lenses", {"User ID not found"}), Tone::Red}}));
  }

  void shouldLoadFromTheFirstPageWhenThePageSizeChanges() {
    addLenses(45);
    // Index 2 is the third page, which holds the last 5 of 45 lenses at ten a page. At twenty a
    // page the same index would mean other rows, hence the return to the first page.
    QCoro::waitFor(list_->choosePage(2));

    QCoro::waitFor(list_->choosePageSize(20));

    QCOMPARE(list_->query().pageIndex, 0);
    QVERIFY2(lastQuery().startsWith(QStringLiteral("user_id=shop-1&page=1&limit=20&")), qPrintable(lastQuery()));
    QCOMPARE(list_->rows().size(), 20);
  }

  void shouldShowTheNewestRequestWhenAnOlderAnswersLate() {
    addLenses(15);
    // Holds back only the first GET, so the request made second is answered first.
    owner_->backend.inject({{"path", kLenses.toStdString()}, {"method", "GET"}, {"delay_ms", 900}, {"times", 1}});

    // The task begins running as soon as it is created, so this request is already out when the
    // next one is made.
    QCoro::Task<> older = list_->fetchLens();
    QCoro::waitFor(list_->choosePage(1));
    // The late answer has to arrive before the checks, as only then could it overwrite the newer
    // page.
    QCoro::waitFor(std::move(older));

    QCOMPARE(list_->query().pageIndex, 1);
    // The second page of 15 lenses has 5 rows; 10 would mean the older answer had won.
    QCOMPARE(list_->rows().size(), 5);
    QVERIFY(!list_->loading());
  }

  void shouldKeepThePageWhenTheOrderChanges() {
    addLenses(45);
    QCoro::waitFor(list_->choosePage(2));

    QCoro::waitFor(list_->sortBy(5, true));
    // Copied now because lastQuery() moves on with the next sort.
    const QString ascending = lastQuery();
    QCoro::waitFor(list_->sortBy(5, false));

    QCOMPARE(list_->query().pageIndex, 2);
    QVERIFY2(ascending.contains(QStringLiteral("&page=3&")), qPrintable(ascending));
    QVERIFY2(ascending.endsWith(QStringLiteral("&sortBy=quantity&sortDir=asc")), qPrintable(ascending));
    QVERIFY2(lastQuery().endsWith(QStringLiteral("&sortBy=quantity&sortDir=desc")), qPrintable(lastQuery()));
  }

  void shouldKeepThePreviousPageWhenAnAnswerHasNoPageInformation_data() {
    QTest::addColumn<Json>("rule");
    QTest::addColumn<QString>("noteStart");

    // The answer is a 200 with an empty list, yet without pageInfo it must count as a failure. The
    // note is compared by its beginning, as the reason that follows is not fixed.
    QTest::newRow("a list without pageInfo")
        << Json{{"status", 200}, {"body", {{"success", true}, {"data", Json::array()}, {"total", 0}}}}
        << l10n::text("failed_to_load_lenses", {QString()});
    // The backend broke the connection off: its failure, not the network's.
    QTest::newRow("no answer and nothing cached") << Json{{"drop", true}} << l10n::text("server_failed");
  }

  void shouldKeepThePreviousPageWhenAnAnswerHasNoPageInformation() {
    QFETCH(Json, rule);
    QFETCH(QString, noteStart);
    addLenses(12);
    // Loads a good first page before the rule is injected, so there is something to keep.
    QCoro::waitFor(list_->fetchLens());
    rule["path"] = kLenses.toStdString();
    rule["method"] = "GET";
    owner_->backend.inject(rule);
    QSignalSpy notes(list_.get(), &LensListController::noted);

    QCoro::waitFor(list_->choosePage(1));

    // A successful second page would have held 2 of the 12 lenses; 10 rows show the first page is
    // still there.
    QCOMPARE(list_->rows().size(), 10);
    QCOMPARE(list_->total(), 12);
    QCOMPARE(notes.size(), 1);
    const InventoryNote shown = notesOf(notes).at(0);
    QCOMPARE(shown.tone, Tone::Red);
    QVERIFY2(shown.text.startsWith(noteStart), qPrintable(shown.text));
    QVERIFY(!list_->loading());
  }

  void shouldCountTheStockOfThePage() {
    Json rows = Json::array();
    // Chosen around the limits: 1 and 5 are low stock and 6 is not, while 0 and -2 are out of
    // stock and not low. The units add up to 0 - 2 + 1 + 5 + 6 = 10, so a negative stock is
    // subtracted.
    for (int quantity : {0, -2, 1, 5, 6}) {
      Json lens = aLensRecord(int(rows.size()));
      lens["quantity"] = quantity;
      rows.push_back(lens);
    }
    owner_->backend.inject({{"path", kLenses.toStdString()},
                            {"method", "GET"},
                            {"status", 200},
                            {"body", {{"data", rows}, {"pageInfo", {{"page", 1}, {"limit", 10}, {"total", 31}}}}}});

    QCoro::waitFor(list_->fetchLens());

    // The total comes from pageInfo and not from the five rows received.
    QCOMPARE(list_->total(), 31);
    QCOMPARE(list_->unitsOnPage(), 10);
    QCOMPARE(list_->lowStockCount(), 2);
    QCOMPARE(list_->outOfStockCount(), 2);
  }

  void shouldRebuildTheChoicesFromEachPageAndKeepSendingTheChosenOne() {
    addLenses(6);
    QCoro::waitFor(list_->fetchLens());
    QCOMPARE(list_->brandOptions(), QStringList({"All Brands", "ClearSight", "Zeiss"}));
    QCOMPARE(list_->typeOptions(), QStringList({"All Types", "Progressive", "Single Vision"}));

    QCoro::waitFor(list_->chooseBrand(QStringLiteral("Zeiss")));
    // Of the indices 0 to 5, only 0 and 3 are Zeiss.
    QCOMPARE(list_->total(), 2);
    QCOMPARE(list_->brandOptions(), QStringList({"All Brands", "Zeiss"}));
    QCoro::waitFor(list_->chooseType(QStringLiteral("Single Vision")));

    QCOMPARE(list_->total(), 0);
    // The choices come from the rows on the page, so an empty page offers nothing but the first
    // entry, even though Zeiss is still chosen.
    QCOMPARE(list_->brandOptions(), QStringList({"All Brands"}));
    QCoro::waitFor(list_->reloadCurrentPage());
    // A chosen filter must survive its disappearance from the choices, or a reload would quietly
    // widen the list.
    QVERIFY2(lastQuery().contains(QStringLiteral("&brand=Zeiss&type=Single%20Vision&")), qPrintable(lastQuery()));
  }

  void shouldSearchOnlyForNoneOrThreeCharactersOnceTypingPauses() {
    addLenses(3);
    list_->searchChanged(QStringLiteral("ze"));
    // Waits past the typing delay, so the absence of a query is due to the two characters and not
    // to the timer.
    QTest::qWait(LensListController::kSearchDelayMs + 300);
    QCOMPARE(lensQueries().size(), 0);
    list_->searchChanged(QStringLiteral("zei"));
    QTRY_COMPARE(lensQueries().size(), 1);
    // Clearing the box searches at once more, because otherwise the list would stay narrowed to
    // the old text.
    list_->searchChanged(QString());
    QTRY_COMPARE(lensQueries().size(), 2);

    QVERIFY2(lensQueries()[0].contains(QStringLiteral("&page=1&limit=10&q=zei&")), qPrintable(lensQueries()[0]));
    QVERIFY2(lensQueries()[1].contains(QStringLiteral("&page=1&limit=10&q=&")), qPrintable(lensQueries()[1]));
    QCOMPARE(list_->total(), 3);
  }

  void shouldTickAndClearOnlyThePageFromTheHeading() {
    addLenses(12);
    QCoro::waitFor(list_->fetchLens());
    // A selection may hold ids from other pages. This one does not make the page count as
    // selected.
    list_->setSelected(QStringLiteral("on-another-page"), true);
    QVERIFY(!list_->pageSelected());

    list_->setPageSelected(true);
    QVERIFY(list_->pageSelected());
    // Ten rows of this page and the one from elsewhere.
    QCOMPARE(list_->selection().size(), 11);
    list_->setPageSelected(false);

    QCOMPARE(list_->selection(), QStringList({"on-another-page"}));
  }

  void shouldCountOnlyTheDeletionsTheBackendConfirmed_data() {
    QTest::addColumn<Json>("failure");

    QTest::newRow("refused") << Json{{"status", 409}};
    QTest::newRow("never answered") << Json{{"drop", true}};
  }

  void shouldCountOnlyTheDeletionsTheBackendConfirmed() {
    QFETCH(Json, failure);
    addLenses(4);
    QCoro::waitFor(list_->choosePage(0));
    // Ticked in an order that is neither sorted nor that of the list, so the requests below can
    // show that deletions follow the order of ticking.
    for (const char* id : {"l-3", "l-1", "l-2"}) {
      list_->setSelected(QString::fromLatin1(id), true);
    }
    failure["path"] = "/api/inventory/lens/l-1";
    failure["method"] = "DELETE";
    owner_->backend.inject(failure);
    owner_->backend.inject({{"path", "/api/inventory/lens/l-3"}, {"method", "DELETE"}, {"status", 200},
                            {"body", {{"success", true}}}});
    // A 204 has no body and must count as confirmed just like the 200 with one above.
    owner_->backend.inject({{"path", "/api/inventory/lens/l-2"}, {"method", "DELETE"}, {"status", 204}});
    QSignalSpy notes(list_.get(), &LensListController::noted);

    QCoro::waitFor(list_->deleteSelectedLenses());

    // Three were chosen and l-1 failed, so the note speaks of 2.
    QCOMPARE(notesOf(notes).value(0).text, l10n::plural("deleted_multiple_lenses_success", 2, {"2"}));
    // The selection is emptied as a whole, including the lens that could not be deleted.
    QVERIFY(list_->selection().isEmpty());
    QStringList deletes;
    for (const Json& request : owner_->backend.receivedRequests()) {
      if (request.at("method") == "DELETE") {
        deletes << QString::fromStdString(request.at("path").get<std::string>());
      }
    }
    // The network layer tries a dropped DELETE once more itself.
    deletes.removeDuplicates();
    QCOMPARE(deletes, QStringList({"/api/inventory/lens/l-3", "/api/inventory/lens/l-1", "/api/inventory/lens/l-2"}));
    QVERIFY2(lastQuery().contains(QStringLiteral("&page=1&")), qPrintable(lastQuery()));
    QVERIFY(!list_->loading());
  }

  void shouldNameTheSignedInShopWhenDeletingOrSavingACode() {
    // The slash in the id must be escaped, or it would split the path in two. The lens names
    // another shop, but the query has to carry the signed-in one.
    QCoro::waitFor(list_->deleteLens(LensModel{.id = "a/b", .user_id = "another-shop"}));
    QCoro::waitFor(list_->saveBarcode(QStringLiteral("a/b"), QStringLiteral("7654321")));

    const Json sent = owner_->backend.receivedRequests();
    QCOMPARE(sent.size(), std::size_t(2));
    for (const Json& request : sent) {
      QCOMPARE(request.at("path"), Json("/api/inventory/lens/a%2Fb"));
      const QString query = QString::fromStdString(request.at("query").get<std::string>());
      QVERIFY2(query.startsWith(QStringLiteral("user_id=shop-1")), qPrintable(query));
    }
    // Only the barcode is sent, so saving a code cannot overwrite other fields of the lens.
    QCOMPARE(Json::parse(sent[1].at("body").get<std::string>()), Json({{"barcode", "7654321"}}));
  }

  void shouldTellHowAStockChangeEnded_data() {
    QTest::addColumn<LensStockOutcome>("outcome");
    QTest::addColumn<InventoryNote>("note");
    QTest::addColumn<bool>("reloaded");

    QTest::newRow("taken") << LensStockOutcome{lens_stock::Updated{7}}
                           << InventoryNote{l10n::text("stock_updated_to", {"7"}), Tone::Green} << true;
    QTest::newRow("kept for the next sync") << LensStockOutcome{lens_stock::Held{}}
                                            << InventoryNote{l10n::text("stock_saved_for_sync"), Tone::Orange} << true;
    // A failed change left the stock as it was, so the list is not fetched again; the other two
    // outcomes do reload it.
    QTest::newRow("failed") << LensStockOutcome{lens_stock::Failed{"below 0"}}
                            << InventoryNote{l10n::text("stock_update_failed", {"below 0"}), Tone::Red} << false;
  }

  void shouldTellHowAStockChangeEnded() {
    QFETCH(LensStockOutcome, outcome);
    QSignalSpy notes(list_.get(), &LensListController::noted);

    QCoro::waitFor(list_->stockChanged(outcome));

    QTEST(notesOf(notes).value(0), "note");
    QTEST(!lensQueries().isEmpty(), "reloaded");
  }

  void shouldExportThePageAsStoredWithNumbersAsWritten() {
    Json lens = aLensRecord(1);
    // The comma forces the writer to put the brand in quotes.
    lens["brand"] = "Lumen, Pro";
    lens["axis"] = 180;
    lens["diameter"] = 65;
    lens["purchase_price"] = 412.5;
    QCOMPARE(post(lens).status, 201);
    // Leaves out nearly everything, to show that missing values become empty cells while a missing
    // quantity becomes 0.
    Json bare{{"id", "l-2"}, {"sph", "-0.25"}, {"type", "Bifocal"}};
    QCOMPARE(post(bare).status, 201);
    // Sorting by brand upwards puts the lens without a brand first, which fixes the order of the
    // lines below.
    QCoro::waitFor(list_->sortBy(0, true));

    // Lines end in CR LF, so splitting at LF leaves a CR on each line but the last. Three parts
    // also mean that no line break follows the final record.
    const QList<QByteArray> lines = CsvWriter::encode(list_->csvTable()).split('\n');

    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QByteArray("Brand,Type,SPH,CYL,AXIS,ADD,Diameter,Quantity,Purchase Price,Selling Price,Barcode\r"));
    QCOMPARE(lines[1], QByteArray(",Bifocal,-0.25,,,,,0,,,\r"));
    // Axis, diameter and prices are decimals and keep ".0" when whole, as in 180.0 and 800.0,
    // while the quantity stays a plain 4.
    QCOMPARE(lines[2], QByteArray("\"Lumen, Pro\",Single Vision,-1.25,-0.50,180.0,,65.0,4,412.5,800.0,5300001"));
  }

 private:
  HttpReply post(const Json& lens) { return owner_->send("POST", kLenses, lens); }

  // Creates ids l-0 up to count - 1, each confirmed with a 201 before the next is sent.
  void addLenses(int count) {
    for (int i = 0; i < count; ++i) {
      QCOMPARE(post(aLensRecord(i)).status, 201);
    }
  }

  QStringList lensQueries() { return owner_->queries("GET", kLenses); }

  // With no query yet the index is -1, for which value() gives an empty string where operator[]
  // would not be allowed.
  QString lastQuery() { return lensQueries().value(lensQueries().size() - 1); }

  std::unique_ptr<SignedInOwner> owner_;
  // Declared after the owner and so destroyed before it, as the controller refers to the owner's
  // api.
  std::unique_ptr<LensListController> list_;
};

ZZ_TEST_GUILESS_MAIN(lens_list_backend_test, LensListBackendTest)
#include "lens_list_backend_test.moc"
