// The contact-lens list, save and row actions against the local backend: what the
// backend receives, what it keeps, and what the list holds and says afterwards.

#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <array>
#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "../inventory_note_spy.h"
#include "build_paths.h"
#include "http_reply.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "screens/inventory/contact_lenses/model/contact_lens_form_rules.h"
#include "screens/inventory/contact_lenses/model/contact_lens_list_controller.h"
#include "screens/inventory/contact_lenses/model/contact_lens_save.h"
#include "services/export/csv_writer.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/sync_service.h"
#include "signed_in_owner.h"
#include "spy_values.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Tone = InventoryNote::Tone;

const std::string kPath = "/api/inventory/contact-lenses";

// The index settles everything the tests count on: an odd one is Toric and an even one Daily,
// index 1 alone has the supplier Clearview Lab, and each starts with a stock of 5. Index 1 thus
// gives cl-1 with the barcode 6300001.
Json aContactLens(int index) {
  return {{"id", "cl-" + std::to_string(index)},
          {"user_id", "shop-1"},
          {"brand", "Brand " + std::to_string(index)},
          {"barcode", std::to_string(6300000 + index)},
          {"lens_type", index % 2 ? "Toric" : "Daily"},
          {"sph", "-1.25"},
          {"quantity", 5},
          {"price", 20.0},
          {"purchase_price", 12.0},
          {"supplier", index == 1 ? "Clearview Lab" : "Harbour"}};
}

}  // namespace

// Works on the controller and the save functions directly, with no screen. Each test gets a reset
// backend and a new controller, acts through coroutines run to their end by QCoro::waitFor, and
// then compares three things: the request the backend recorded, the record it keeps, and the rows
// and notes of the controller.
class ContactLensBackendTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // QSignalSpy can record the argument of noted() only if its type is known to the meta-object
    // system.
    qRegisterMetaType<InventoryNote>();
    owner_ = std::make_unique<SignedInOwner>();
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void init() {
    owner_->reset();
    // A new controller for each test, so page, sort order, filter and search start from their
    // defaults.
    list_ = std::make_unique<ContactLensListController>(*owner_->api, SignedInOwner::kShop);
  }

  // The controller works on the owner's API service, so it goes before that owner is reset or
  // released.
  void cleanup() { list_.reset(); }

  void cleanupTestCase() { owner_.reset(); }

  void shouldAskForEachFilterSortAndSearch() {
    addLenses(3);
    QCoro::waitFor(list_->fetchContactLenses(0));
    // The controller counts pages from 0 and the backend from 1, so index 0 is sent as page=1.
    QCOMPARE(lastQuery(), QStringLiteral("user_id=shop-1&limit=10&page=1&sortBy=created_at&sortDir=DESC"));

    QCoro::waitFor(list_->chooseType(QStringLiteral("Rigid Gas Permeable (RGP)")));
    // The type contains spaces and brackets that may be percent-encoded in the address, so it is
    // compared after decoding.
    const QUrlQuery filtered(lastQuery());
    QCOMPARE(filtered.queryItemValue(QStringLiteral("lens_type"), QUrl::FullyDecoded),
             QStringLiteral("Rigid Gas Permeable (RGP)"));
    QVERIFY(lastQuery().startsWith(QStringLiteral("user_id=shop-1&limit=10&page=1&sortBy=created_at&sortDir=DESC&lens_type=")));
    QCoro::waitFor(list_->chooseType(QStringLiteral("Toric")));
    // Of the lenses 0, 1 and 2 only the odd one is Toric.
    QCOMPARE(list_->rows().size(), 1);

    // The first call sorts the column upwards and the second, on the same column, turns it round,
    // which is why DESC is expected.
    QCoro::waitFor(list_->sortBy(7));
    QCoro::waitFor(list_->sortBy(7));
    QCOMPARE(lastQuery(), QStringLiteral("user_id=shop-1&limit=10&page=1&sortBy=price&sortDir=DESC&lens_type=Toric"));

    // An empty type takes the filter away again.
    QCoro::waitFor(list_->chooseType(QString()));
    // The spaces around the text are trimmed, and the plus has to travel as %2B, since a bare plus
    // in a query is commonly read as a space.
    list_->searchChanged(QStringLiteral(" clearview+ "));
    QTRY_VERIFY(lastQuery().endsWith(QStringLiteral("&q=clearview%2B")));
    list_->searchChanged(QStringLiteral(" clear "));
    QTRY_VERIFY(lastQuery().endsWith(QStringLiteral("&q=clear")));
    // The query is recorded before its answer is handled, so the rows are awaited separately. Only
    // lens 1 matches, through its supplier Clearview Lab, whatever the case of the letters.
    QTRY_COMPARE(list_->rows().size(), 1);
    QCOMPARE(list_->rows().at(0).id, QStringLiteral("cl-1"));
  }

  void shouldSearchOnlyForNoneOrThreeCharactersOnceTypingPauses() {
    addLenses(2);
    list_->searchChanged(QStringLiteral("br"));
    // Waits 300 ms longer than the search delay, so a request for the two characters would have
    // been sent by now. The count of 0 also shows that building the controller loads nothing.
    QTest::qWait(ContactLensListController::kSearchDelayMs + 300);
    QCOMPARE(lensQueries().size(), 0);
    // Two changes within the delay lead to one request, which carries the later text.
    list_->searchChanged(QStringLiteral("bra"));
    list_->searchChanged(QStringLiteral("bran"));
    QTRY_COMPARE(lensQueries().size(), 1);
    QVERIFY(lastQuery().endsWith(QStringLiteral("&q=bran")));
    // Clearing the box is searched as well, and brings back the unfiltered list.
    list_->searchChanged(QString());
    QTRY_COMPARE(lensQueries().size(), 2);
    QVERIFY(!lastQuery().contains(QStringLiteral("q=")));
  }

  void shouldRefuseQueryValuesOutsideItsLists_data() {
    QTest::addColumn<QString>("query");
    QTest::newRow("a sort column it does not know") << "sortBy=supplier";
    QTest::newRow("a direction") << "sortDir=up";
    QTest::newRow("a type") << "lens_type=Weekly";
    QTest::newRow("a page too large") << "limit=101";
  }

  void shouldRefuseQueryValuesOutsideItsLists() {
    // Sent straight to the backend, past the controller, so it is the backend's own check that
    // answers 400.
    QFETCH(QString, query);
    const HttpReply reply = owner_->send("GET", QString::fromStdString(kPath) + "?" + query);
    QCOMPARE(reply.status, 400);
  }

  void shouldSortPowersAndFittingsByValue_data() {
    QTest::addColumn<QString>("field");
    for (const char* field : {"sph", "cyl", "base_curve", "diameter"}) {
      QTest::newRow(field) << QString::fromLatin1(field);
    }
  }

  void shouldSortPowersAndFittingsByValue() {
    QFETCH(QString, field);
    // By value the order is -1.75, -0.50, +0.25, +12.00, that is cl-3, cl-1, cl-0, cl-2. Sorted as
    // text the plus would come before the minus and give cl-0, cl-2, cl-1, cl-3, so the check
    // tells the two apart.
    const std::array<const char*, 4> values{"+0.25", "-0.50", "+12.00", "-1.75"};
    for (int i = 0; i < int(values.size()); ++i) {
      Json lens = aContactLens(i);
      lens[field.toStdString()] = values[size_t(i)];
      QCOMPARE(owner_->send("POST", QString::fromStdString(kPath), lens).status, 201);
    }

    const HttpReply sorted =
        owner_->send("GET", QString::fromStdString(kPath) + "?user_id=shop-1&sortDir=ASC&sortBy=" + field);
    QVERIFY2(sorted.status == 200, sorted.body.constData());

    // Held in a variable so that the document outlives the loop over its rows.
    const Json answer = sorted.json();
    QStringList ids;
    for (const Json& row : answer["data"]) {
      ids << QString::fromStdString(row["id"].get<std::string>());
    }
    QCOMPARE(ids, QStringList({"cl-3", "cl-1", "cl-0", "cl-2"}));
  }

  void shouldShowTheNewestRequestWhenAnOlderAnswersLate() {
    addLenses(4);
    // With times set to 1 only the first read is held back; the one sent after it is answered at
    // once and overtakes it.
    owner_->backend.inject({{"path", kPath}, {"method", "GET"}, {"delay_ms", 900}, {"times", 1}});

    // A QCoro task starts running when it is called, so this request is on its way before the
    // filter is chosen. It is awaited only later.
    QCoro::Task<> older = list_->fetchContactLenses(0);
    QCoro::waitFor(list_->chooseType(QStringLiteral("Toric")));
    // Lets the held answer arrive. Without this wait the checks would run before the older answer
    // had any chance to replace the newer rows.
    QCoro::waitFor(std::move(older));

    // Lenses 1 and 3 are Toric. Four rows here would mean that the older, unfiltered answer had
    // won.
    QCOMPARE(list_->rows().size(), 2);
    QCOMPARE(list_->rows().at(0).lensType, std::optional<QString>(QStringLiteral("Toric")));
    QVERIFY(!list_->loading());
  }

  // A page never kept, read while the backend fails: the rows held stay, and the note
  // blames the server, not the network; an empty page would claim the shop has no lenses.
  void shouldKeepTheRowsAndBlameTheServerWhenAPageCannotBeRead() {
    // Fourteen lenses fill a first page of 10 and leave 4 for the second, so there is a next page
    // to ask for.
    addLenses(14);
    QCoro::waitFor(list_->fetchContactLenses(0));
    owner_->backend.inject({{"path", kPath}, {"method", "GET"}, {"status", 503}, {"body", {{"message", "down"}}}});
    QSignalSpy notes(list_.get(), &ContactLensListController::noted);

    QCoro::waitFor(list_->nextPage());

    QCOMPARE(list_->rows().size(), 10);
    QCOMPARE(notesOf(notes), QList<InventoryNote>({{l10n::text("server_failed"), Tone::Red}}));
  }

  void shouldPlaceThePageInTheTotal_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::newRow("nothing") << 0 << 0 << 0LL << 0LL << false << false;
    // The pages column counts the steps forward from the first page. Two steps with 10 rows a page
    // start at 2 * 10 + 1 = 21, and the end is cut from 30 to the total of 23. The LL suffix makes
    // the literals match the qint64 columns exactly, as Qt Test demands.
    QTest::newRow("23 on the third page") << 23 << 2 << 21LL << 23LL << true << false;
    QTest::newRow("23 on the second page") << 23 << 1 << 11LL << 20LL << true << true;
  }

  void shouldPlaceThePageInTheTotal() {
    QFETCH(int, count);
    QFETCH(int, pages);
    addLenses(count);
    QCoro::waitFor(list_->fetchContactLenses(0));
    for (int page = 0; page < pages; ++page) {
      QCoro::waitFor(list_->nextPage());
    }
    QTEST(list_->firstRow(), "from");
    QTEST(list_->lastRow(), "to");
    QTEST(list_->hasPrevious(), "previous");
    QTEST(list_->hasNext(), "next");
  }

  void shouldReloadTheSamePageInTheNewOrder() {
    addLenses(45);
    // Index 3 is the fourth page, holding lenses 31 to 40 of the 45. Sorting has to stay there and
    // not go back to the first page.
    QCoro::waitFor(list_->fetchContactLenses(3));
    QCoro::waitFor(list_->sortBy(7));
    QCOMPARE(list_->pageIndex(), 3);
    QVERIFY(lastQuery().contains(QStringLiteral("&page=4&sortBy=price&sortDir=ASC")));
  }

  void shouldSaveANewLensAndAnEditThatKeepsTheBarcode() {
    ContactLensFormValues values = ContactLensFormRules::startingValues(std::nullopt);
    values.brand = QStringLiteral("AquaView");
    values.lensType = QStringLiteral("Daily");
    values.sph = QStringLiteral("-1.25");
    values.quantity = QStringLiteral("10");
    values.price = QStringLiteral("20");
    const Json body = ContactLensFormRules::body(values, "uuid-1", SignedInOwner::kShop, "");

    // The last argument is the stock the form opened with; a new lens has none.
    const WriteOutcome added = QCoro::waitFor(ContactLensSave::send(*owner_->api, body, "uuid-1", std::nullopt));
    QCOMPARE(added.kind, WriteOutcome::Kind::Sent);
    QCOMPARE(ContactLensSave::resultOf(added, false).note,
             (InventoryNote{l10n::text("contact_lens_added_cloud"), Tone::Green}));
    // The label printer gives it a code; the next edit must not take it away.
    QCoro::waitFor(list_->saveBarcode(QStringLiteral("uuid-1"), QStringLiteral("7000001")));
    // The test has not fetched the list itself: saveBarcode() reloads it after the write, which is
    // where this row comes from.
    QCOMPARE(list_->rows().at(0).barcode, QStringLiteral("7000001"));

    ContactLensFormValues edited = ContactLensFormRules::startingValues(list_->rows().at(0));
    edited.quantity = QStringLiteral("12");
    // The barcode is no field of the form values, so it is passed in from the row; that is how the
    // edit keeps it.
    const Json editBody = ContactLensFormRules::body(edited, "uuid-1", SignedInOwner::kShop, list_->rows().at(0).barcode);
    const WriteOutcome updated =
        QCoro::waitFor(ContactLensSave::send(*owner_->api, editBody, "uuid-1", list_->rows().at(0).quantity));
    QCOMPARE(updated.kind, WriteOutcome::Kind::Sent);
    QCOMPARE(lastRequest("PUT")["path"], Json(kPath + "/uuid-1"));

    QCoro::waitFor(list_->fetchContactLenses(0));
    QCOMPARE(list_->rows().at(0).barcode, QStringLiteral("7000001"));
    QCOMPARE(list_->rows().at(0).quantity, 12);
  }

  // Another terminal took two out while this one's form was open on a stock of 5: the
  // edit sends the price, and of the stock only what was typed over the 5 it opened with.
  void shouldKeepAnotherTerminalsStockChangeThroughAnEdit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // The stock was 5 and is 3 after the other terminal. Typing 5 over 5 is a change of 0 and
    // leaves 3; typing 8 is a change of +3 and gives 6.
    QTest::newRow("the price alone") << "5" << 3;
    QTest::newRow("the price and three more") << "8" << 6;
  }

  void shouldKeepAnotherTerminalsStockChangeThroughAnEdit() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    addLenses(1);
    QCoro::waitFor(list_->fetchContactLenses(0));
    // A copy of the row as the form saw it. Its quantity of 5 is what the typed number is measured
    // against, whatever the backend holds by then.
    const ContactLensItemCL opened = list_->rows().at(0);
    const Json taken{{"contactLensId", "cl-0"}, {"delta", -2}};
    // Goes directly to the backend, so the controller knows nothing of the two taken out.
    QCOMPARE(owner_->send("POST", QString::fromStdString(kPath + "/adjust-stock"), taken).status, 200);
    ContactLensFormValues edited = ContactLensFormRules::startingValues(opened);
    edited.price = QStringLiteral("24.50");
    edited.quantity = typed;

    const WriteOutcome saved = QCoro::waitFor(ContactLensSave::send(
        *owner_->api, ContactLensFormRules::body(edited, "cl-0", SignedInOwner::kShop, opened.barcode), "cl-0",
        opened.quantity));

    QCOMPARE(saved.kind, WriteOutcome::Kind::Sent);
    // A quantity in the PUT would overwrite the other terminal's change, so the edit must leave it
    // out.
    QVERIFY(!Json::parse(lastRequest("PUT")["body"].get<std::string>()).contains("quantity"));
    QCOMPARE(storedQuantity("cl-0"), Json(stored));
    QCOMPARE(owner_->send("GET", QString::fromStdString(kPath) + "/cl-0").json()["price"], Json(24.5));
  }

  void shouldHoldASaveOfflineAndSendItOnReplay() {
    owner_->network->online = false;
    const Json body = aContactLens(9);

    const WriteOutcome kept = QCoro::waitFor(ContactLensSave::send(*owner_->api, body, "cl-9", std::nullopt));

    QCOMPARE(kept.kind, WriteOutcome::Kind::Kept);
    const ContactLensSave::Result shown = ContactLensSave::resultOf(kept, false);
    // A save kept for later closes the form just as a sent one does; the orange note tells the
    // difference.
    QVERIFY(shown.closes);
    QCOMPARE(shown.note, (InventoryNote{l10n::text("saved_offline_contact_lens"), Tone::Orange}));
    QCOMPARE(OfflineQueue::load().size(), std::size_t(1));

    owner_->network->online = true;
    // Sends what the queue holds. The entry must be gone afterwards, or the next run would send it
    // again.
    QCoro::waitFor(SyncService::processSyncQueue(*owner_->api));
    QVERIFY(OfflineQueue::load().empty());
    QCoro::waitFor(list_->fetchContactLenses(0));
    QCOMPARE(list_->total(), 1);
    QCOMPARE(list_->rows().at(0).id, QStringLiteral("cl-9"));
  }

  void shouldKeepTheFormOpenWhenTheBackendRefuses() {
    QCOMPARE(owner_->send("POST", QString::fromStdString(kPath), aContactLens(1)).status, 201);
    // The same id as the stored lens, so the backend turns down the second one.
    Json again = aContactLens(1);
    again["brand"] = "Another";

    const WriteOutcome refused = QCoro::waitFor(ContactLensSave::send(*owner_->api, again, "cl-1", std::nullopt));

    QCOMPARE(refused.kind, WriteOutcome::Kind::Refused);
    const ContactLensSave::Result shown = ContactLensSave::resultOf(refused, false);
    QVERIFY(!shown.closes);
    QCOMPARE(shown.note.tone, Tone::Red);
    // The full text carries the backend's reason, so only the first 10 characters of the wording
    // are compared; the check after it looks for the id within that reason.
    QVERIFY2(shown.note.text.startsWith(l10n::text("error_saving_contact_lens", {QString()}).left(10)),
             qPrintable(shown.note.text));
    QVERIFY2(shown.note.text.contains(QStringLiteral("cl-1")), qPrintable(shown.note.text));
    // A refusal is final: only a save that could not be delivered is put in the queue.
    QVERIFY(OfflineQueue::load().empty());
  }

  void shouldSendTheSignedChangeAndShowTheStockAnswered_data() {
    QTest::addColumn<qint64>("change");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<QString>("message");
    // Starting from 5, a change of -3 leaves 2 and one of +10 gives 15. The last column is a text
    // key, looked up in the test.
    QTest::newRow("remove 3 of 5") << -3LL << 2LL << "stock_decreased_success";
    QTest::newRow("add 10") << 10LL << 15LL << "stock_increased_success";
  }

  void shouldSendTheSignedChangeAndShowTheStockAnswered() {
    QFETCH(qint64, change);
    QFETCH(qint64, stored);
    QFETCH(QString, message);
    addLenses(1);
    QCoro::waitFor(list_->fetchContactLenses(0));
    QSignalSpy notes(list_.get(), &ContactLensListController::noted);

    QCoro::waitFor(list_->applyStockChange(list_->rows().at(0), change));

    const Json post = lastRequest("POST");
    QCOMPARE(post["path"], Json(kPath + "/adjust-stock"));
    // The request carries the signed change and not the new total, so the backend adds it to
    // whatever it holds.
    QCOMPARE(Json::parse(post["body"].get<std::string>()), Json({{"contactLensId", "cl-0"}, {"delta", change}}));
    QCOMPARE(storedQuantity("cl-0"), Json(stored));
    QCOMPARE(list_->rows().at(0).quantity, stored);
    // The answer updates the stock in the row and must leave the other fields as they were.
    QCOMPARE(list_->rows().at(0).brand, QStringLiteral("Brand 0"));
    // value(0) yields an empty note when none was sent, so a missing note fails the comparison
    // instead of reading past the end of the list.
    QCOMPARE(notesOf(notes).value(0).text, Localizer::instance().text(message));
  }

  void shouldAddToAStockStoredAsAReal() {
    Json lens = aContactLens(0);
    // Written as 12.0 so the backend receives a real number; the row has to show it as 12 and a
    // change of 1 has to make 13.
    lens["quantity"] = 12.0;
    QCOMPARE(owner_->send("POST", QString::fromStdString(kPath), lens).status, 201);
    QCoro::waitFor(list_->fetchContactLenses(0));
    QCOMPARE(list_->rows().at(0).quantity, 12);

    QCoro::waitFor(list_->applyStockChange(list_->rows().at(0), 1));

    QCOMPARE(storedQuantity("cl-0"), Json(13));
  }

  void shouldRefuseToTakeMoreThanTheBackendHolds() {
    addLenses(1);
    QCoro::waitFor(list_->fetchContactLenses(0));
    QSignalSpy notes(list_.get(), &ContactLensListController::noted);

    // One more than the 5 in stock, which would give -1. The backend and the row both have to stay
    // at 5.
    QCoro::waitFor(list_->applyStockChange(list_->rows().at(0), -6));

    QCOMPARE(storedQuantity("cl-0"), Json(5));
    QCOMPARE(list_->rows().at(0).quantity, 5);
    QCOMPARE(notesOf(notes).value(0).tone, Tone::Red);
  }

  void shouldReplayEveryChangeHeldOfflineOnTheStockTheBackendHolds() {
    addLenses(1);
    QCoro::waitFor(list_->fetchContactLenses(0));
    // A 503 counts as a backend that cannot be reached, so the change is held and not refused.
    // With times at 1 each injection covers a single request, which is why it is injected again
    // before the second change.
    const Json unreachable{{"path", kPath + "/adjust-stock"}, {"method", "POST"}, {"status", 503}, {"times", 1}};
    owner_->backend.inject(unreachable);
    QSignalSpy notes(list_.get(), &ContactLensListController::noted);

    QCoro::waitFor(list_->applyStockChange(list_->rows().at(0), 5));
    // The row shows the change beside the stock the backend holds, not as done.
    QCOMPARE(list_->rows().at(0).quantity, 5);
    // The waiting change is kept apart from the quantity, so the row does not claim a stock the
    // backend has not confirmed.
    QCOMPARE(list_->heldChange(QStringLiteral("cl-0")), 5);
    QCOMPARE(notesOf(notes), (QList<InventoryNote>{{l10n::text("stock_update_held"), Tone::Orange}}));
    // The backend cannot be reached for reads either: the reload shows the cached page,
    // and the change still waiting beside it.
    owner_->backend.inject({{"path", kPath}, {"method", "GET"}, {"status", 503}, {"times", 1}});
    QCoro::waitFor(list_->fetchContactLenses(0));
    QCOMPARE(list_->rows().at(0).quantity, 5);
    QCOMPARE(list_->heldChange(QStringLiteral("cl-0")), 5);
    owner_->backend.inject(unreachable);
    QCoro::waitFor(list_->applyStockChange(list_->rows().at(0), 3));
    // The two changes are queued as separate entries and not merged into one.
    QCOMPARE(OfflineQueue::load().size(), std::size_t(2));

    QCoro::waitFor(SyncService::processSyncQueue(*owner_->api));

    // Replaying both on the stock held gives 5 + 5 + 3 = 13.
    QCOMPARE(storedQuantity("cl-0"), Json(13));
    QCoro::waitFor(list_->fetchContactLenses(0));
    QCOMPARE(list_->rows().at(0).quantity, 13);
    // With the queue empty nothing is held any more; a leftover here would show the change twice,
    // once in the stock and once beside it.
    QCOMPARE(list_->heldChange(QStringLiteral("cl-0")), 0);
  }

  void shouldSaveABarcodeAsTheOnlyChangeAndReload() {
    addLenses(1);
    QCoro::waitFor(list_->fetchContactLenses(0));

    QCoro::waitFor(list_->saveBarcode(QStringLiteral("cl-0"), QStringLiteral("7654321")));

    // The body holds the barcode and nothing else, so the write cannot carry old values of other
    // fields over newer ones.
    QCOMPARE(Json::parse(lastRequest("PUT")["body"].get<std::string>()), Json({{"barcode", "7654321"}}));
    QCOMPARE(list_->rows().at(0).barcode, QStringLiteral("7654321"));
    QCOMPARE(list_->rows().at(0).brand, QStringLiteral("Brand 0"));
  }

  void shouldCountOnlyTheDeletionsTheBackendTook() {
    addLenses(3);
    QCoro::waitFor(list_->fetchContactLenses(0));
    list_->setAllSelected(true);
    // One of the three deletions fails, so the note has to count 2 and not the number selected.
    owner_->backend.inject({{"path", kPath + "/cl-1"}, {"method", "DELETE"}, {"status", 404}});
    QSignalSpy notes(list_.get(), &ContactLensListController::noted);

    QCoro::waitFor(list_->deleteSelected());

    QCOMPARE(notesOf(notes).value(0).text, l10n::plural("deleted_multiple_contact_lenses_success", 2, {"2"}));
    // The selection is emptied although cl-1 was not deleted and is still listed.
    QVERIFY(list_->selection().isEmpty());
    QCOMPARE(list_->total(), 1);
    QCOMPARE(list_->rows().at(0).id, QStringLiteral("cl-1"));
    QVERIFY(lastRequest("DELETE")["query"].get<std::string>().find("user_id=shop-1") != std::string::npos);
  }

  void shouldKeepTheRowWhenTheBackendCannotBeReachedForADeletion() {
    addLenses(1);
    QCoro::waitFor(list_->fetchContactLenses(0));
    // The connection is dropped without an answer. Unlike a stock change, the deletion then ends
    // in a red note and the row stays.
    owner_->backend.inject({{"path", kPath + "/cl-0"}, {"method", "DELETE"}, {"drop", true}});
    QSignalSpy notes(list_.get(), &ContactLensListController::noted);

    QCoro::waitFor(list_->deleteOne(list_->rows().at(0)));

    QCOMPARE(list_->rows().size(), 1);
    QCOMPARE(notesOf(notes).size(), 1);
    QCOMPARE(notesOf(notes).at(0).tone, Tone::Red);
    // The rest of the message depends on the error, so only the first 8 characters of the wording
    // are compared.
    QVERIFY(notesOf(notes).at(0).text.startsWith(l10n::text("delete_failed_error", {QString()}).left(8)));
  }

  void shouldRemoveADeletedRowAtOnce() {
    addLenses(2);
    QCoro::waitFor(list_->fetchContactLenses(0));
    // A copy, because the row itself leaves the list with the deletion and its id is still needed
    // for the checks.
    const ContactLensItemCL gone = list_->rows().at(0);

    QCoro::waitFor(list_->deleteOne(gone));

    QCOMPARE(list_->rows().size(), 1);
    QVERIFY(list_->rows().at(0).id != gone.id);
    QCOMPARE(owner_->send("GET", QString::fromStdString(kPath) + "/" + gone.id).status, 404);
  }

  void shouldExportThePageWithItsGapsAndQuoting() {
    Json odd = aContactLens(1);
    // The comma forces quotes round the cell, and the quotes inside it are doubled.
    odd["brand"] = "Acme, \"Pro\"";
    // A null power and fields never set are exported as N/A, while the empty colour below stays an
    // empty cell.
    odd["sph"] = nullptr;
    odd["color"] = "";
    // A text starting with an equals sign gets an apostrophe in front, so a spreadsheet does not
    // run it as a formula. The cylinder +0.50 begins with a plus but is exported unchanged.
    odd["material"] = "=cmd";
    odd["cyl"] = "+0.50";
    odd["expiry_date"] = "2027-01-31";
    // A whole price is written with one decimal, so 45 becomes 45.0, and 12.5 stays as it is.
    odd["price"] = 45;
    odd["purchase_price"] = 12.5;
    QCOMPARE(owner_->send("POST", QString::fromStdString(kPath), odd).status, 201);
    QCoro::waitFor(list_->fetchContactLenses(0));

    const QList<QByteArray> lines = CsvWriter::encode(list_->csvTable()).split('\n');

    // A header and one row make exactly two pieces, so no line break follows the last row. The
    // header keeps its carriage return because the lines are joined with CR and LF and split at LF
    // alone.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QByteArray("Brand,Lens Type,SPH,CYL,AXIS,BC,DIA,Color,Material,Stock,Purchase Price,"
                                  "Selling Price,Supplier,Expiry Date,Barcode\r"));
    QCOMPARE(QString::fromUtf8(lines[1]), QStringLiteral("\"Acme, \"\"Pro\"\"\",Toric,N/A,+0.50,N/A,N/A,N/A,,'=cmd,5,"
                                                         "12.5,45.0,Clearview Lab,2027-01-31,6300001"));
  }

 private:
  static bool IsoTimeWithoutZone(const Json& value) {
    const QString text = QString::fromStdString(value.get<std::string>());
    return text.contains(QLatin1Char('T')) && !text.endsWith(QLatin1Char('Z')) && !text.contains(QLatin1Char('+'));
  }

  // Stores lenses with the indexes 0 to count - 1. A failed post marks the test as failed but
  // returns only from this helper, so the calling test goes on.
  void addLenses(int count) {
    for (int i = 0; i < count; ++i) {
      QCOMPARE(owner_->send("POST", QString::fromStdString(kPath), aContactLens(i)).status, 201);
    }
  }

  QStringList lensQueries() { return owner_->queries("GET", QString::fromStdString(kPath)); }

  // With no query recorded the index is -1, for which value() gives an empty string instead of
  // failing.
  QString lastQuery() { return lensQueries().value(lensQueries().size() - 1); }

  Json lastRequest(const char* method) { return owner_->lastRequest(method); }

  Json storedQuantity(const QString& id) {
    // A contact lens is read as the record itself, not in "data".
    return owner_->send("GET", QString::fromStdString(kPath) + "/" + id).json()["quantity"];
  }

  std::unique_ptr<SignedInOwner> owner_;
  // Declared after owner_, so it is destroyed first, while the API service it works on still
  // exists.
  std::unique_ptr<ContactLensListController> list_;
};

ZZ_TEST_GUILESS_MAIN(contact_lens_backend_test, ContactLensBackendTest)
#include "contact_lens_backend_test.moc"
