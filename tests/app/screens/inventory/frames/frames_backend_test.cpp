// The frame list, the form's save and the stock change against the local backend: what
// the backend receives and what the list holds and says afterwards.

#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "../inventory_note_spy.h"
#include "build_paths.h"
#include "http_reply.h"
#include "l10n/localizer.h"
#include "screens/inventory/frames/model/frame_list_controller.h"
#include "screens/inventory/frames/model/frame_save.h"
#include "screens/inventory/frames/model/frame_stock_request.h"
#include "services/export/csv_writer.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/sync_service.h"
#include "signed_in_owner.h"
#include "spy_values.h"
#include "stopped_backend.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Tone = InventoryNote::Tone;
using StockKind = FrameStockRequest::Outcome::Kind;

// The list's GET, the seeding POST and, with an id appended, the read of a single frame all build
// on this path.
const QString kFrames = QStringLiteral("/api/inventory/frames");

// Everything that differs between frames comes from the index: 1 gives "f-1", "Brand 1", "M1",
// barcode 4100001 and Rimless, 0 gives Full Rim. Stock 3 lies below the minimum of 5, so each
// seeded frame counts as low on stock, and the stock tests work out their expected numbers from
// that 3.
Json aFrame(int index) {
  return {{"id", "f-" + std::to_string(index)},
          {"user_id", "shop-1"},
          {"brand", "Brand " + std::to_string(index)},
          {"model_number", "M" + std::to_string(index)},
          {"barcode", std::to_string(4100000 + index)},
          {"frame_type", index % 2 ? "Rimless" : "Full Rim"},
          {"purchase_price", 10.0},
          {"selling_price", 1500.0},
          {"stock_quantity", 3},
          {"min_stock_level", 5}};
}

}  // namespace

// One signed-in owner with its backend serves the whole class, while the list controller is new
// for each test. Coroutines are run to their end with QCoro::waitFor, so a test reads top to
// bottom unless it holds on to a task on purpose. A slot ending in _data supplies the rows for the
// slot of the same name.
class FramesBackendTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // QSignalSpy keeps signal arguments as QVariant, so the note type is registered before a spy
    // listens to noted.
    qRegisterMetaType<InventoryNote>();
    owner_ = std::make_unique<SignedInOwner>();
    // The path is set before the language is loaded. The expected notes are built from the same
    // texts, so without them the comparisons would say nothing about the wording.
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Resetting the owner first and then building a new controller keeps frames, page, sort mark and
  // selection of one test out of the next.
  void init() {
    owner_->reset();
    list_ = std::make_unique<FrameListController>(*owner_->api, owner_->network);
  }

  // The controller was built on the owner's api and network, so it goes first; the owner stays for
  // the next test.
  void cleanup() { list_.reset(); }

  void cleanupTestCase() { owner_.reset(); }

  // A plain plus in a query is commonly decoded as a space, so "a+b" has to travel as a%2Bb. The
  // whole string is compared, which also pins the order of the parameters and shows that user_id
  // is added without being passed in.
  void shouldAskForThePageInItsOrderWithThePlusEncoded() {
    QCoro::waitFor(list_->fetchFrames(2, 20, QStringLiteral("a+b"), QStringLiteral("brand"), QStringLiteral("asc")));

    QCOMPARE(lastQuery(), QStringLiteral("page=2&limit=20&q=a%2Bb&sortBy=brand&sortDir=asc&user_id=shop-1"));
  }

  void shouldTakeTheTotalInItsOrderOfPrecedence_data() {
    QTest::addColumn<Json>("answer");
    QTest::addColumn<qint64>("total");

    // Two rows make the fallback total 2, a number that none of the stated totals 57, 3 and 9
    // could be confused with.
    const Json rows = Json::array({aFrame(1), aFrame(2)});
    QTest::newRow("the page's total before the body's")
        << Json{{"data", rows}, {"pageInfo", {{"total", 57}}}, {"total", 3}} << 57LL;
    QTest::newRow("the body's total") << Json{{"data", rows}, {"total", 9}} << 9LL;
    QTest::newRow("neither: the rows") << Json{{"data", rows}} << 2LL;
    // The text "57" is not converted to a number. The load fails instead, and the new controller's
    // total stays at 0.
    QTest::newRow("no whole number: the load fails") << Json{{"data", rows}, {"total", "57"}} << 0LL;
  }

  void shouldTakeTheTotalInItsOrderOfPrecedence() {
    QFETCH(Json, answer);
    owner_->backend.inject({{"path", kFrames.toStdString()}, {"method", "GET"}, {"status", 200}, {"body", answer}});
    QSignalSpy notes(list_.get(), &FrameListController::noted);

    QCoro::waitFor(list_->fetchFrames(1));

    // QTEST compares with the "total" column of the current data row.
    QTEST(list_->total(), "total");
    // A total of 0 stands for the failing row here, the one that must raise a note. A row with a
    // valid total of 0 would need another way to tell the two apart.
    QCOMPARE(notes.size(), list_->total() == 0 ? 1 : 0);
  }

  // "br" follows "bra" within the pause, yet the first query is for "bra": a text of one or two
  // characters neither searches nor calls off the search already waiting. "b" alone asks nothing,
  // and the empty text asks for the full list, which makes two queries in all.
  void shouldSearchOnlyForNoneOrThreeCharactersOnceTypingPauses() {
    addFrames(3);
    list_->searchChanged(QStringLiteral("bra"));
    list_->searchChanged(QStringLiteral("br"));
    // The 300 ms on top of the delay give the timer time to fire and the request time to reach the
    // backend.
    QTest::qWait(FrameListController::kSearchDelayMs + 300);
    list_->searchChanged(QStringLiteral("b"));
    QTest::qWait(FrameListController::kSearchDelayMs + 300);
    list_->searchChanged(QString());
    // The request leaves from the event loop some time after the call, so the count is polled
    // instead of read once.
    QTRY_COMPARE(frameQueries().size(), 2);

    const QStringList queries = frameQueries();
    // The & after the search text proves that the value ends there, so a longer or shorter search
    // would not match.
    QVERIFY2(queries[0].startsWith(QStringLiteral("page=1&limit=10&q=bra&")), qPrintable(queries[0]));
    QVERIFY2(queries[1].startsWith(QStringLiteral("page=1&limit=10&q=&")), qPrintable(queries[1]));
  }

  // The third page of 25 holds rows 21 to 25. The low stock count and the units cover the page
  // shown and not the whole list: 5 frames, and 5 times 3 is 15 units, where all frames would give
  // 25 and 75.
  void shouldPageThroughTwentyFiveFramesTenAtATime() {
    addFrames(25);
    QCoro::waitFor(list_->fetchFrames(1));
    QCoro::waitFor(list_->nextPage());
    QCoro::waitFor(list_->nextPage());

    QCOMPARE(list_->page(), 3);
    QCOMPARE(list_->firstRow(), 21);
    QCOMPARE(list_->lastRow(), 25);
    QVERIFY(list_->hasPreviousPage());
    QVERIFY(!list_->hasNextPage());
    QCOMPARE(list_->lowStockCount(), 5);
    QCOMPARE(list_->unitsInStock(), 15);
  }

  void shouldShowTheNewestRequestWhenAnOlderAnswersLate() {
    addFrames(15);
    // The rule applies once, so only the first GET waits 900 ms and the second is answered
    // straight away.
    owner_->backend.inject({{"path", kFrames.toStdString()}, {"method", "GET"}, {"delay_ms", 900}, {"times", 1}});

    // A QCoro task starts running at the call, so page 1 is asked for before page 2 and gets the
    // delayed answer.
    QCoro::Task<> older = list_->fetchFrames(1);
    QCoro::waitFor(list_->fetchFrames(2));
    // Waiting for the older task as well lets its late answer arrive before the checks; without
    // this they would pass before it had a chance to overwrite anything.
    QCoro::waitFor(std::move(older));

    QCOMPARE(list_->page(), 2);
    // Page 2 of 15 frames has 5 rows, whereas the late page 1 would have brought 10.
    QCOMPARE(list_->rows().size(), 5);
    QVERIFY(!list_->loading());
  }

  void shouldRefreshByDateAddedKeepingTheSortMark() {
    addFrames(12);
    // Column 6 is sent as stock_quantity, and the first sort by it is ascending.
    QCoro::waitFor(list_->sortBy(6));
    QCoro::waitFor(list_->refresh());
    // Kept now, because lastQuery gives the newest GET and the next page sends another one.
    const QString refreshed = lastQuery();
    QCoro::waitFor(list_->nextPage());

    QCOMPARE(list_->sortColumn(), std::optional<int>(6));
    QVERIFY(list_->sortAscending());
    QVERIFY2(refreshed.contains(QStringLiteral("&sortBy=date_added&sortDir=desc&")), qPrintable(refreshed));
    // The refresh asked by date added just once; paging on goes back to the marked column, so the
    // mark and the order of later pages agree.
    QVERIFY2(lastQuery().startsWith(QStringLiteral("page=2&limit=10&q=&sortBy=stock_quantity&sortDir=asc&")),
             qPrintable(lastQuery()));
  }

  // A page with no copy kept leaves the page shown, and the note tells a failing
  // server from one out of reach.
  void shouldKeepThePageShownWhenThePageCannotBeRead_data() {
    QTest::addColumn<Json>("fault");
    QTest::addColumn<InventoryNote>("note");
    const InventoryNote serverFailed{l10n::text("server_failed"), Tone::Red};
    QTest::newRow("a server error") << Json{{"status", 503}} << serverFailed;
    QTest::newRow("a connection broken off") << Json{{"drop", true}} << serverFailed;
    // A null fault marks the row that stops the backend instead of injecting an answer.
    QTest::newRow("the backend stopped") << Json() << InventoryNote{l10n::text("no_internet_connection"), Tone::Orange};
  }
  void shouldKeepThePageShownWhenThePageCannotBeRead() {
    QFETCH(Json, fault);
    QFETCH(InventoryNote, note);
    // Twelve frames leave two for page 2, so 10 rows, a total of 12 and page 1 together show that
    // nothing of the failed page was taken over.
    addFrames(12);
    QCoro::waitFor(list_->fetchFrames(1));
    // Held in an optional outside the branch, so that a stopped backend stays stopped until the
    // test ends.
    std::optional<StoppedBackend> stopped;
    if (fault.is_null()) {
      stopped.emplace(owner_->backend);
    } else {
      fault["path"] = kFrames.toStdString();
      fault["method"] = "GET";
      owner_->backend.inject(fault);
    }
    // The spy starts after page 1 has loaded and therefore hears only what the failing page says.
    QSignalSpy notes(list_.get(), &FrameListController::noted);

    QCoro::waitFor(list_->nextPage());

    QCOMPARE(list_->rows().size(), 10);
    QCOMPARE(list_->total(), 12);
    QCOMPARE(list_->page(), 1);
    QCOMPARE(notesOf(notes), QList<InventoryNote>({note}));
  }

  void shouldAskTheBackendEvenWhenTheCheckFails_data() {
    QTest::addColumn<bool>("backendAnswers");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<InventoryNote>>("notes");

    QTest::newRow("its host is out of reach, the backend is not") << true << 3 << QList<InventoryNote>();
    QTest::newRow("neither answers, no copy kept")
        << false << 0 << QList<InventoryNote>({{l10n::text("no_internet_connection"), Tone::Orange}});
  }

  // The online flag is false in both rows. The list sends its request regardless, so it shows
  // three rows without a note when the backend answers, and gives the offline note only when the
  // request itself gets nowhere.
  void shouldAskTheBackendEvenWhenTheCheckFails() {
    QFETCH(bool, backendAnswers);
    QFETCH(int, rows);
    QFETCH(QList<InventoryNote>, notes);
    addFrames(3);
    owner_->network->online = false;
    std::optional<StoppedBackend> stopped;
    if (!backendAnswers) {
      stopped.emplace(owner_->backend);
    }
    QSignalSpy noted(list_.get(), &FrameListController::noted);

    QCoro::waitFor(list_->fetchFrames(1));

    QCOMPARE(list_->rows().size(), rows);
    QCOMPARE(notesOf(noted), notes);
  }

  // The refusal of f-2 does not stop the loop, since f-3 after it is still deleted. The note
  // counts the two that went, and the selection is cleared even though f-2 remains.
  void shouldDeleteTheSelectionSkippingAFailure() {
    addFrames(4);
    QCoro::waitFor(list_->fetchFrames(1));
    for (const char* id : {"f-1", "f-2", "f-3"}) {
      list_->setSelected(QString::fromLatin1(id), true);
    }
    owner_->backend.inject(
              {{"path", "/api/inventory/frames/f-2"}, {"method", "DELETE"}, {"status", 409}, {"times", 1}});
    QSignalSpy notes(list_.get(), &FrameListController::noted);

    QCoro::waitFor(list_->deleteSelectedFrames());

    QCOMPARE(notesOf(notes), QList<InventoryNote>({{l10n::plural("deleted_multiple_success", 2, {"2"}), Tone::Green}}));
    QVERIFY(list_->selection().isEmpty());
    QStringList ids;
    for (const FrameModel& frame : list_->rows()) {
      ids << frame.id;
    }
    // Sorted because the test is about which frames remain, not about the order the list shows
    // them in.
    ids.sort();
    QCOMPARE(ids, QStringList({"f-0", "f-2"}));
  }

  void shouldAddTheSignedChangeToWhatTheBackendHoldsNow_data() {
    QTest::addColumn<qint64>("elsewhere");
    QTest::addColumn<qint64>("delta");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<QString>("word");

    // Both rows start from the seeded 3: 3 - 2 + 4 is 5, and 3 - 2 is 1. The word is a text key
    // that the note translates.
    QTest::newRow("four in after another terminal took two") << -2LL << 4LL << 5LL << "increased";
    QTest::newRow("two out") << 0LL << -2LL << 1LL << "decreased";
  }

  void shouldAddTheSignedChangeToWhatTheBackendHoldsNow() {
    QFETCH(qint64, elsewhere);
    QFETCH(qint64, delta);
    QFETCH(qint64, stored);
    QFETCH(QString, word);
    addFrames(1);
    QCoro::waitFor(list_->fetchFrames(1));
    if (elsewhere != 0) {
      // Sent past the controller, so its row still says 3 while the backend holds 1. A controller
      // that wrote its own sum would store 3 + 4 = 7 instead of 5.
      QVERIFY(QCoro::waitFor(owner_->api->post(FrameStockRequest::path(), Json{{"frameId", "f-0"}, {"delta", elsewhere}}))
                  .ok());
    }
    QSignalSpy notes(list_.get(), &FrameListController::noted);

    QCoro::waitFor(list_->applyStockChange(list_->rows().at(0), delta));

    const Json post = lastRequest("POST");
    // The body carries the change alone and no resulting quantity, which is what lets changes from
    // several terminals add up.
    QCOMPARE(Json::parse(post["body"].get<std::string>()), Json({{"frameId", "f-0"}, {"delta", delta}}));
    QCOMPARE(storedStock("f-0"), stored);
    // The row takes the quantity the backend arrived at, not one worked out from the outdated row.
    QCOMPARE(list_->rows().at(0).stock_quantity, stored);
    // The direction is told by the word, so the number goes in without its sign: a change of -2
    // reads as decreased by 2.
    QCOMPARE(notesOf(notes), QList<InventoryNote>({{l10n::text("stock_update_success",
                                                                {l10n::text(word.toLatin1().constData()),
                                                                 QString::number(qAbs(delta))}),
                                                     Tone::Green}}));
  }

  // A change answered with 503 goes into the offline queue. Two runs of the queue must add it
  // once, so the stock ends at 3 + 2 = 5; a second count would make it 7.
  void shouldCountAChangeKeptOfflineOnceWhenReplayed() {
    addFrames(1);
    QCoro::waitFor(list_->fetchFrames(1));
    owner_->backend.inject({{"path", FrameStockRequest::path().toStdString()}, {"method", "POST"}, {"status", 503}, {"times", 1}});
    QSignalSpy notes(list_.get(), &FrameListController::noted);

    QCoro::waitFor(list_->applyStockChange(list_->rows().at(0), 2));
    QCOMPARE(notesOf(notes), QList<InventoryNote>({{l10n::text("stock_update_held"), Tone::Orange}}));
    QCOMPARE(OfflineQueue::load().size(), std::size_t(1));

    for (int replay = 0; replay < 2; ++replay) {
      QCoro::waitFor(SyncService::processSyncQueue(*owner_->api));
    }
    QCOMPARE(storedStock("f-0"), 5);
  }

  void shouldTakeOnlyTheAnswersEachStockPathAccepts_data() {
    QTest::addColumn<FrameStockRequest::Path>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<StockKind>("kind");

    using Path = FrameStockRequest::Path;
    // The list takes 200 alone, while the details also take 204. A 201 fails on both, even though
    // it is a success in HTTP terms.
    QTest::newRow("list, 200") << Path::List << 200 << StockKind::Updated;
    QTest::newRow("list, 201") << Path::List << 201 << StockKind::Failed;
    QTest::newRow("list, 204") << Path::List << 204 << StockKind::Failed;
    QTest::newRow("details, 200") << Path::Details << 200 << StockKind::Updated;
    QTest::newRow("details, 204") << Path::Details << 204 << StockKind::Updated;
    QTest::newRow("details, 201") << Path::Details << 201 << StockKind::Failed;
    QTest::newRow("details, kept for later on a 503") << Path::Details << 503 << StockKind::Kept;
    QTest::newRow("list, refused") << Path::List << 422 << StockKind::Failed;
  }

  void shouldTakeOnlyTheAnswersEachStockPathAccepts() {
    QFETCH(FrameStockRequest::Path, path);
    QFETCH(int, status);
    Json rule{{"path", FrameStockRequest::path().toStdString()}, {"method", "POST"}, {"status", status}};
    // A 204 answer has no body. The other bodies agree with their status, so the 201 rows fail
    // because of the status and not because the body says so.
    if (status != 204) {
      rule["body"] = {{"success", status < 300}, {"message", "as injected"}};
    }
    owner_->backend.inject(rule);
    // This frame is never stored; the injected rule answers in place of the backend's own stock
    // handling.
    const FrameModel frame{.id = "f-0", .stock_quantity = 3};

    const FrameStockRequest::Outcome outcome =
        QCoro::waitFor(FrameStockRequest::send(*owner_->api, owner_->network, frame, 1, path));

    QTEST(outcome.kind, "kind");
    // No answer carries a quantity, so 4 is the frame's 3 plus the change of 1. It is reported for
    // failed outcomes too, so callers have to look at kind before using it.
    QCOMPARE(outcome.quantity, 4);
  }

  void shouldSaveABarcodeAsTheOnlyChange() {
    addFrames(1);
    QCoro::waitFor(list_->fetchFrames(1));

    const WriteOutcome saved = QCoro::waitFor(list_->saveBarcode(QStringLiteral("f-0"), QStringLiteral("7654321")));

    QCOMPARE(saved.kind, WriteOutcome::Kind::Sent);
    const Json put = lastRequest("PUT");
    QCOMPARE(QString::fromStdString(put["path"].get<std::string>()), QStringLiteral("/api/inventory/frames/f-0"));
    QCOMPARE(Json::parse(put["body"].get<std::string>()), Json({{"barcode", "7654321"}}));
    // The row shows the new barcode without the test fetching the page again.
    QCOMPARE(list_->rows().at(0).barcode, QStringLiteral("7654321"));
  }

  // A 422 is final: the backend's reason reaches the message and nothing is queued. A 503 may
  // pass, so the same write is kept, and since that rule applies once, the queue run gets through
  // and the next fetch shows the barcode.
  void shouldSayWhyABarcodeWasNotSavedAndKeepOneForLater() {
    addFrames(1);
    QCoro::waitFor(list_->fetchFrames(1));
    const Json refusal{{"success", false}, {"message", "barcode already in use"}};
    owner_->backend.inject(
        {{"path", "/api/inventory/frames/f-0"}, {"method", "PUT"}, {"status", 422}, {"body", refusal}, {"times", 1}});

    const WriteOutcome refused = QCoro::waitFor(list_->saveBarcode(QStringLiteral("f-0"), QStringLiteral("7654321")));

    QCOMPARE(refused.kind, WriteOutcome::Kind::Refused);
    QVERIFY2(refused.message.contains(QStringLiteral("barcode already in use")), qPrintable(refused.message));
    QVERIFY(OfflineQueue::load().empty());

    owner_->backend.inject({{"path", "/api/inventory/frames/f-0"}, {"method", "PUT"}, {"status", 503}, {"times", 1}});
    const WriteOutcome kept = QCoro::waitFor(list_->saveBarcode(QStringLiteral("f-0"), QStringLiteral("7654321")));

    QCOMPARE(kept.kind, WriteOutcome::Kind::Kept);
    QCOMPARE(OfflineQueue::load().size(), std::size_t(1));
    QCoro::waitFor(SyncService::processSyncQueue(*owner_->api));
    QCoro::waitFor(list_->fetchFrames(1));
    QCOMPARE(list_->rows().at(0).barcode, QStringLiteral("7654321"));
  }

  void shouldSendAFrameTheBackendTakesAndKeepOneItRefuses() {
    const FrameModel frame{.id = "uuid-1", .barcode = "1234567", .user_id = SignedInOwner::kShop, .brand = "Lumen",
                           .model_number = "LM", .purchase_price = 10, .selling_price = 20};

    // No opened frame is passed, which makes this a new one. The first send stores uuid-1, so the
    // identical second send is turned down for its id.
    const WriteOutcome sent = QCoro::waitFor(FrameSave::send(*owner_->api, frame, std::nullopt));
    QCOMPARE(sent.kind, WriteOutcome::Kind::Sent);
    QVERIFY(FrameSave::resultOf(sent, false).closes);

    const WriteOutcome refused = QCoro::waitFor(FrameSave::send(*owner_->api, frame, std::nullopt));
    QCOMPARE(refused.kind, WriteOutcome::Kind::Refused);
    const FrameSave::Result shown = FrameSave::resultOf(refused, false);
    QVERIFY(!shown.closes);
    QCOMPARE(shown.note.tone, Tone::Red);
    QVERIFY2(shown.note.text.contains(QStringLiteral("uuid-1")), qPrintable(shown.note.text));
    // A refused frame must not be queued, as sending it again would only be refused again.
    QVERIFY(OfflineQueue::load().empty());
  }

  void shouldEditAFrameWithoutWritingTheStockOtherTerminalsChanged_data() {
    QTest::addColumn<qint64>("typed");
    QTest::addColumn<qint64>("stored");

    // The stock is 3 when the form opens and 5 after the other terminal's 2. Leaving 3 in the form
    // changes nothing, so 5 stays; typing 4 means one more, so 6.
    QTest::newRow("stock untouched") << 3LL << 5LL;
    QTest::newRow("one more typed") << 4LL << 6LL;
  }

  void shouldEditAFrameWithoutWritingTheStockOtherTerminalsChanged() {
    QFETCH(qint64, typed);
    QFETCH(qint64, stored);
    addFrames(1);
    QCoro::waitFor(list_->fetchFrames(1));
    // A copy of the row as the form opened it. The save needs it to tell what was typed from what
    // was merely shown.
    const FrameModel opened = list_->rows().at(0);
    QVERIFY(QCoro::waitFor(owner_->api->post(FrameStockRequest::path(), Json{{"frameId", "f-0"}, {"delta", 2}})).ok());
    FrameModel edited = opened;
    edited.brand = QStringLiteral("Renamed");
    edited.stock_quantity = typed;

    QCOMPARE(QCoro::waitFor(FrameSave::send(*owner_->api, edited, opened)).kind, WriteOutcome::Kind::Sent);

    // A stock_quantity in the PUT would set the stock to the form's 3 or 4 and lose the other
    // terminal's two.
    QVERIFY(!Json::parse(lastRequest("PUT")["body"].get<std::string>()).contains("stock_quantity"));
    QCOMPARE(storedStock("f-0"), stored);
    const ApiResult read = QCoro::waitFor(owner_->api->getLive(kFrames + "/f-0"));
    QCOMPARE(read.value().body["data"]["brand"], Json("Renamed"));
  }

  void shouldKeepANewFrameOfflineWithItsIdAndBarcode() {
    // The backend itself keeps running; the online flag alone sends the save to the queue, unlike
    // the list's fetch, which asks anyway.
    owner_->network->online = false;
    const FrameModel frame{.id = "uuid-2",
                           .barcode = "7000001",
                           .user_id = SignedInOwner::kShop,
                           .brand = "Lumen",
                           .model_number = "LM",
                           .purchase_price = 10,
                           .selling_price = 20};

    const WriteOutcome kept = QCoro::waitFor(FrameSave::send(*owner_->api, frame, std::nullopt));

    QCOMPARE(kept.kind, WriteOutcome::Kind::Kept);
    QCOMPARE(FrameSave::resultOf(kept, false).note, (InventoryNote{l10n::text("saved_offline_success"), Tone::Orange}));
    const std::vector<Json> outbox = OfflineQueue::load();
    QCOMPARE(outbox.size(), std::size_t(1));
    // The id and barcode are fixed before the frame is queued, so the frame created later is the
    // one already labelled.
    QCOMPARE(outbox[0]["body"]["id"], Json("uuid-2"));
    QCOMPARE(outbox[0]["body"]["barcode"], Json("7000001"));
  }

  // A text starting with = or + gets an apostrophe in front, so a spreadsheet does not work it out
  // as a formula. A cell with a comma or a quote is wrapped in quotes, with inner quotes doubled;
  // '+52-18 has neither and stays bare.
  void shouldExportThePageAsCsv() {
    Json odd = aFrame(1);
    odd["brand"] = "=HYPERLINK(\"x\")";
    odd["color"] = "Black, matte";
    odd["size"] = "+52-18";
    QCOMPARE(post(odd).status, 201);
    QCoro::waitFor(list_->fetchFrames(1));

    const QByteArray csv = CsvWriter::encode(list_->csvTable());

    const QList<QByteArray> lines = csv.split('\n');
    // Lines are parted by CR LF with none after the last, so the split gives two parts and only
    // the first ends in \r.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QByteArray("Brand,Model Number,Color,Size,Frame Type,Selling Price,Stock Quantity,Date Added,"
                                  "Barcode\r"));
    // The frame was stored a moment ago, so its date added is today's.
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(QString::fromUtf8(lines[1]), QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\",M1,\"Black, matte\",'+52-18,Rimless,"
                                                         "1500.0,3,%1,4100001").arg(day));
  }

 private:
  HttpReply post(const Json& frame) { return owner_->send("POST", kFrames, frame); }

  void addFrames(int count) {
    for (int i = 0; i < count; ++i) {
      QCOMPARE(post(aFrame(i)).status, 201);
    }
  }

  // The queries of the frame list's GETs so far.
  QStringList frameQueries() { return owner_->queries("GET", kFrames); }

  // With no GET so far the index is -1, for which value() gives an empty string instead of
  // failing.
  QString lastQuery() { return frameQueries().value(frameQueries().size() - 1); }

  Json lastRequest(const char* method) { return owner_->lastRequest(method); }

  // Asks the backend and not the list. A failed read or a missing field gives -1, which none of
  // the tests expects as a stock.
  qint64 storedStock(const QString& frameId) {
    const ApiResult read = QCoro::waitFor(owner_->api->getLive(kFrames + "/" + frameId));
    return read.ok() ? read.value().body["data"].value("stock_quantity", qint64(-1)) : -1;
  }

  // Declared before the controller, so that it is destroyed after it.
  std::unique_ptr<SignedInOwner> owner_;
  std::unique_ptr<FrameListController> list_;
};

ZZ_TEST_GUILESS_MAIN(frames_backend_test, FramesBackendTest)
#include "frames_backend_test.moc"
