// The lens form and the lens stock dialog as a user meets them, against the local
// backend: what is sent, what the page says and whether it closes; with screenshots in
// English and Arabic.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/lenses/form/add_lens_page.h"
#include "screens/inventory/lenses/form/edit_lens_screen.h"
#include "screens/inventory/lenses/form/lens_success_overlay.h"
#include "screens/inventory/lenses/stock/update_lens_stock_dialog.h"
#include "screenshot.h"
#include "services/outbox/offline_queue.h"
#include "signed_in_owner.h"
#include "top_level_windows.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Mode = StockChange::Mode;

// A std::string because the paths go into JSON rules and comparisons; calls that want Qt text
// convert it.
const std::string kLensPath = "/api/inventory/lens";

// Brand and powers are enough to save: the quantity is not touched, so the page has to open with
// one that passes the checks.
void fillSingle(LensFormPage& page) {
  page.field("brandCtrl")->setText(QStringLiteral("Essilor"));
  page.pick("lens_sph", QStringLiteral("-1.25"));
  page.pick("lens_cyl", QStringLiteral("-0.50"));
}

// May be called again on a page that is already in range mode; the later bounds then replace the
// earlier ones, which the matrix test relies on.
void fillRange(LensFormPage& page, const char* startSph, const char* endSph, const char* startCyl, const char* endCyl) {
  page.field("brandCtrl")->setText(QStringLiteral("Essilor"));
  page.setBulk(true);
  page.pick("lens_start_sph", QString::fromLatin1(startSph));
  page.pick("lens_end_sph", QString::fromLatin1(endSph));
  page.pick("lens_start_cyl", QString::fromLatin1(startCyl));
  page.pick("lens_end_cyl", QString::fromLatin1(endCyl));
}

// The message is looked up in the whole window, not under the page alone. findChild gives null
// when there is none, so call this only once a save has ended and its message is up.
FloatingMessage* shownNote(QWidget* page) { return page->window()->findChild<FloatingMessage*>(); }

// Has no user id, and its powers are spelled as the lists spell them, so an edit form opened on it
// can be saved without picking them again.
LensModel aStockedLens(qint64 quantity) {
  return LensModel{.id = "1700000000001", .sph = "+1.25", .cyl = "-0.50", .type = "Bifocal", .quantity = quantity};
}

}  // namespace

// The tests share one signed-in owner with its local backend. They drive a page through its
// fields, wait for the event loop to finish the save, and then compare the page's state with the
// requests the backend recorded.
class LensFormScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    useApplicationAssets(build_paths::sourceAssetsDir());
  }

  // Requests, injected answers and the network state of the previous test are cleared here.
  // English is loaded each time because the screenshot test leaves Arabic behind.
  void init() {
    owner_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanup() { TopLevelWindows::closeAll(); }

  // This resets the pointer and destroys the owner, unlike the owner_->reset() in init, which
  // keeps it and clears its state.
  void cleanupTestCase() { owner_.reset(); }

  void shouldCreateOneLensForADoublePress() {
    AddLensPage page(services());
    page.show();
    fillSingle(page);
    // The spy must exist before the click, as it records only signals sent after it was made.
    QSignalSpy closed(&page, &LensFormPage::closedWith);

    page.saveButton()->click();
    // No event loop runs between the two clicks, so the first save is still under way and the
    // second press has to be ignored.
    page.saveButton()->click();
    QTRY_COMPARE(closed.size(), 1);

    const Json posts = requests("POST", kLensPath);
    QCOMPARE(posts.size(), std::size_t{1});
    const Json sent = Json::parse(posts.at(0).at("body").get<std::string>());
    QCOMPARE(sent["sph"], Json("-1.25"));
    // An ADD that was not picked is sent as an explicit null.
    QCOMPARE(sent["add_power"], Json(nullptr));
    // Nothing was typed for the barcode, so the page made up a seven-character one itself.
    QCOMPARE(sent["barcode"].get<std::string>().size(), std::size_t{7});
    QCOMPARE(posts.at(0).at("query"), Json("user_id=shop-1"));
    QCOMPARE(closed.at(0).at(0).toBool(), true);
  }

  void shouldKeepTheFormOpenWhenTheBackendRefusesTheLens() {
    owner_->backend.inject({{"path", kLensPath}, {"method", "POST"}, {"status", 422},
                            {"body", {{"message", "brand is not sold here"}}}});
    AddLensPage page(services());
    page.show();
    fillSingle(page);
    QSignalSpy closed(&page, &LensFormPage::closedWith);

    page._submitForm();
    QTRY_VERIFY(!page.isSaving());

    // A page closes only after a delay, so checking at once would pass even if a close were on its
    // way. Waiting 200 ms beyond the delay rules that out.
    QTest::qWait(LensFormPage::kCloseDelayMs + 200);
    QCOMPARE(closed.size(), 0);
    QVERIFY(!page.overlay()->isVisible());
    QVERIFY(!page.isSaving());
    QVERIFY(shownNote(&page)->isError());
    QVERIFY2(shownNote(&page)->text().contains(QStringLiteral("brand is not sold here")),
             qPrintable(shownNote(&page)->text()));
    // A refusal is an answer from the server, so the lens must not be queued for another try as it
    // would be without a network.
    QCOMPARE(OfflineQueue::length(), 0);
  }

  void shouldKeepALensOfflineAndStillClose() {
    owner_->network->online = false;
    EditLensScreen page(services(), aStockedLens(4));
    page.show();
    QSignalSpy closed(&page, &LensFormPage::closedWith);
    page.field("brandCtrl")->setText(QStringLiteral("Zeiss"));
    page.pick("lens_cyl", QStringLiteral("-0.75"));

    page._submitForm();
    QTRY_VERIFY(!page.isSaving());

    // The lens is only kept locally, so the message warns, yet the overlay appears and the page
    // closes as after a normal save.
    QCOMPARE(shownNote(&page)->tone(), FloatingMessage::Tone::Warning);
    QVERIFY(page.overlay()->isVisible());
    QTRY_COMPARE(closed.size(), 1);
    const Json kept = OfflineQueue::load().at(0);
    QCOMPARE(kept["method"], Json("PUT"));
    // Only the end is compared because the stored endpoint begins with the backend's address. The
    // queued request has to carry the shop and the id, since it is sent later without the form.
    QVERIFY2(kept["endpoint"].get<std::string>().ends_with("/api/inventory/lens/1700000000001?user_id=shop-1"),
             kept["endpoint"].dump().c_str());
  }

  void shouldEditALensWithoutWritingTheStockOtherTerminalsChanged() {
    LensModel opened = aStockedLens(4);
    opened.user_id = SignedInOwner::kShop;
    QCOMPARE(owner_->send("POST", QString::fromStdString(kLensPath) + "?user_id=shop-1", opened.toJson()).status, 201);
    // Plays another terminal: the backend now holds 4 + 2 = 6 while the copy given to the form
    // still says 4.
    QCOMPARE(owner_->send("POST", QString::fromStdString(kLensPath) + "/adjust-stock",
                          {{"lensId", opened.id.toStdString()}, {"delta", 2}})
                 .status,
             200);
    EditLensScreen page(services(), opened);
    page.show();
    page.field("brandCtrl")->setText(QStringLiteral("Zeiss"));
    // Going from the 4 the form opened with to 5 means one more lens, not a total of 5.
    page.field("quantityCtrl")->setText(QStringLiteral("5"));

    page._submitForm();
    QTRY_VERIFY(!page.isSaving());

    const Json puts = requests("PUT", kLensPath + "/" + opened.id.toStdString());
    QCOMPARE(puts.size(), std::size_t{1});
    // A quantity in the PUT would overwrite the other terminal's change with a stale total.
    QVERIFY(!Json::parse(puts.at(0).at("body").get<std::string>()).contains("quantity"));
    const HttpReply stored = owner_->send("GET", QString::fromStdString(kLensPath) + "/" + opened.id);
    // The form's change of +1 is applied to the stock of 6, giving 7. Writing the typed total
    // would have left 5 and lost two lenses.
    QCOMPARE(stored.json()["data"]["quantity"], Json(7));
    QCOMPARE(stored.json()["data"]["brand"], Json("Zeiss"));
  }

  void shouldSendARangeInMatrixOrderAndCountIt() {
    AddLensPage page(services());
    page.show();
    fillRange(page, "-2.00", "+2.00", "-1.00", "+0.00");
    // 17 SPH steps by 5 CYL steps. The label may carry invisible direction marks around the
    // number, which are stripped before comparing.
    QCOMPARE(l10n::withoutLeftToRightMarks(page.findChild<QLabel*>(QStringLiteral("itemsCount"))->text()), "85 items");
    // Narrows the same page to 2 x 2 lenses, so the save stays small and its order can be checked
    // in full.
    fillRange(page, "-0.25", "+0.00", "-0.50", "-0.25");
    QSignalSpy closed(&page, &LensFormPage::closedWith);

    page._submitBulkMatrix();
    QTRY_VERIFY(!page.isSaving());

    QCOMPARE(shownNote(&page)->tone(), FloatingMessage::Tone::Success);
    QCOMPARE(shownNote(&page)->text(), QStringLiteral("4 lenses saved"));
    QTRY_COMPARE(closed.size(), 1);
    // Requests run side by side and may arrive in any order; the ids follow the matrix.
    QMap<qint64, QString> cells;
    for (const Json& post : requests("POST", kLensPath)) {
      const Json lens = Json::parse(post.at("body").get<std::string>());
      // QMap keeps its keys sorted, so keying by id brings the posts back into matrix order
      // however they arrived.
      cells[QString::fromStdString(lens["id"].get<std::string>()).toLongLong()] =
          QString::fromStdString(lens["sph"].get<std::string>() + "/" + lens["cyl"].get<std::string>());
    }
    QCOMPARE(cells.values(), (QStringList{"-0.25/-0.50", "-0.25/-0.25", "+0.00/-0.50", "+0.00/-0.25"}));
    // Four different ids spanning 3 have no gap between them.
    QCOMPARE(cells.lastKey() - cells.firstKey(), 3);
  }

  void shouldReportARangesRefusalsAndSendOnlyThoseAgain() {
    // With "times" at 1, a single post is refused and the other goes through. Which lens that is
    // depends on arrival, so the checks below do not name it.
    owner_->backend.inject({{"path", kLensPath}, {"method", "POST"}, {"status", 422}, {"times", 1},
                            {"body", {{"message", "no such supplier"}}}});
    AddLensPage page(services());
    page.show();
    fillRange(page, "+0.00", "+0.25", "+0.00", "+0.00");
    QSignalSpy closed(&page, &LensFormPage::closedWith);

    page._submitBulkMatrix();
    QTRY_VERIFY(!page.isSaving());

    QVERIFY(shownNote(&page)->isError());
    QVERIFY2(shownNote(&page)->text().startsWith(QStringLiteral("The server refused 1 of 2 lenses")),
             qPrintable(shownNote(&page)->text()));
    QCOMPARE(closed.size(), 0);

    // The form is submitted again unchanged; the page itself has to remember which lens was
    // refused, or the accepted one would be stored twice.
    page._submitBulkMatrix();
    QTRY_VERIFY(!page.isSaving());

    QCOMPARE(shownNote(&page)->text(), QStringLiteral("1 lens saved"));
    QTRY_COMPARE(closed.size(), 1);
    // One lens was refused and went again alone: three posts, and each power stored once.
    QCOMPARE(requests("POST", kLensPath).size(), std::size_t(3));
    QStringList stored;
    const Json lenses = owner_->send("GET", QString::fromStdString(kLensPath)).json();
    for (const Json& lens : lenses["data"]) {
      stored << QString::fromStdString(lens["sph"].get<std::string>() + "/" + lens["cyl"].get<std::string>());
    }
    // The order of the stored lenses depends on which was refused, so they are sorted before
    // comparing.
    stored.sort();
    QCOMPARE(stored, (QStringList{"+0.00/+0.00", "+0.25/+0.00"}));
  }

  void shouldPreviewAndAnswerTheStockChange_data() {
    QTest::addColumn<qint64>("current");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    // A delta of 0 marks the rows where the dialog must give no answer; the preview then shows a
    // dash.
    QTest::addColumn<qint64>("delta");

    QTest::newRow("one added at once") << 4LL << Mode::Add << "1" << "5" << 1LL;
    // Taking everything is allowed, 4 - 4 = 0, and the delta is negative because stock leaves. The
    // next row asks for one more than is held and is refused.
    QTest::newRow("all removed") << 4LL << Mode::Remove << "4" << "0" << -4LL;
    QTest::newRow("one more than held") << 4LL << Mode::Remove << "5" << "—" << 0LL;
    QTest::newRow("a decimal") << 4LL << Mode::Add << "2.5" << "—" << 0LL;
    QTest::newRow("nothing typed") << 4LL << Mode::Add << "" << "—" << 0LL;
    QTest::newRow("a negative number") << 4LL << Mode::Add << "-3" << "—" << 0LL;
    // Blanks around the number are ignored, and a lens without stock can still receive some.
    QTest::newRow("stock into an empty lens") << 0LL << Mode::Add << " 3 " << "3" << 3LL;
    QTest::newRow("nothing out of an empty lens") << 0LL << Mode::Remove << "1" << "—" << 0LL;
  }

  void shouldPreviewAndAnswerTheStockChange() {
    QFETCH(qint64, current);
    QFETCH(Mode, mode);
    QFETCH(QString, typed);
    QFETCH(qint64, delta);
    QWidget page;
    page.show();
    UpdateLensStockDialog stock(&page, aStockedLens(current));
    // open() returns at once, where exec() would block the test until somebody closed the dialog.
    stock.dialog()->open();
    stock.setMode(mode);
    stock.quantityField()->setText(typed);

    QTEST(stock.afterLabel()->text(), "after");
    stock._submit();

    QCOMPARE(stock.result().has_value(), delta != 0);
    if (delta != 0) {
      QCOMPARE(stock.result()->delta, delta);
    } else {
      // A refused entry must leave the dialog open so the user can correct it.
      QVERIFY(stock.dialog()->isVisible());
    }
  }

  void shouldNameTheLensInTheSubtitle_data() {
    QTest::addColumn<LensModel>("lens");
    QTest::addColumn<QString>("subtitle");

    QTest::newRow("no brand") << aStockedLens(1) << "Bifocal  ·  SPH +1.25  ·  CYL -0.50";
    // Parts that are missing drop out together with their separators, so no empty SPH or CYL is
    // shown.
    QTest::newRow("no powers") << LensModel{.type = "Toric", .brand = "Acme"} << "Acme Toric";
  }

  void shouldNameTheLensInTheSubtitle() {
    QFETCH(LensModel, lens);
    QTEST(l10n::withoutLeftToRightMarks(LensStockChange::subtitle(lens)), "subtitle");
  }

  void shouldShowTheFormAndDialogWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  void shouldShowTheFormAndDialogWhole() {
    QFETCH(QString, language);
    // Loaded before the page is built, so its texts and direction are in the right language from
    // the start.
    QVERIFY(Localizer::instance().load(language));
    AddLensPage page(services());
    page.resize(1280, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    fillSingle(page);
    // The type comes before the ADD because single vision has no ADD field to pick from.
    page.setType(QStringLiteral("Progressive"));
    page.pick("lens_add", QStringLiteral("1.25"));
    page.toggleCoating(QStringLiteral("Blue Cut UV"));
    // Gives the event loop time to finish layout and painting before the picture is taken.
    QTest::qWait(50);
    QVERIFY(!saveScreenshot(&page, "lens_form_single_" + language).isEmpty());
    fillRange(page, "-2.00", "+2.00", "-1.00", "+0.00");
    QVERIFY(page.findChild<QWidget*>(QStringLiteral("liveCount"))->isVisible());
    QTest::qWait(50);
    QVERIFY(!saveScreenshot(&page, "lens_form_bulk_" + language).isEmpty());

    UpdateLensStockDialog stock(&page, aStockedLens(4));
    stock.dialog()->open();
    stock.setMode(Mode::Remove);
    stock.quantityField()->setText(QStringLiteral("2"));
    // The dialog is a window of its own, so waiting for the page earlier does not cover it.
    QVERIFY(QTest::qWaitForWindowExposed(stock.dialog()));
    QTest::qWait(50);
    QVERIFY(!saveScreenshot(stock.dialog(), "lens_stock_" + language).isEmpty());
  }

 private:
  // Borrows the api and the network from the owner, so a page must not outlive it.
  FrameServices services() { return {*owner_->api, owner_->network, nullptr}; }

  Json requests(const char* method, const std::string& path) {
    return owner_->requests(method, QString::fromStdString(path));
  }

  // A pointer, so the backend starts in initTestCase and not when the test object is constructed.
  std::unique_ptr<SignedInOwner> owner_;
};

ZZ_TEST_MAIN(lens_form_screens_test, LensFormScreensTest)
#include "lens_form_screens_test.moc"
