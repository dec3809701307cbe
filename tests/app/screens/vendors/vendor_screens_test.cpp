// The vendor register and the add-vendor page as the shop's staff use them, against the
// local backend: the search and its wait, the pager and key figures, deletions that fail,
// the form, and screenshots in English and Arabic.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "core/navigator.h"
#include "json_qtest.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_kpi_card.h"
#include "screens/vendors/add_vendor_screen.h"
#include "screens/vendors/model/vendor_fields.h"
#include "screens/vendors/model/vendor_list_model.h"
#include "screens/vendors/vendor_details_dialog.h"
#include "screens/vendors/vendor_list_screen.h"
#include "screenshot.h"
#include "signed_in_owner.h"
#include "top_level_windows.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pager.h"
#include "widgets/app_pill.h"
#include "widgets/app_search_field.h"
#include "widgets/app_table_view.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Backend rules are matched on this path and recorded requests are looked up by it, so an injected
// answer and a counted request always concern the same endpoint. A single vendor's path is this
// one with "/" and its id added.
const QString kVendorsPath = QStringLiteral("/api/vendors");

// The pager wraps its numbers in left-to-right marks, so an expected text has to carry the same
// marks; a bare "31" would not compare equal.
QString isolatedNumber(qint64 number) { return l10n::leftToRight(QString::number(number)); }

// What a screenshot must not show: a translation key in place of its text, or a part
// of the page outside it.
QStringList vendorLookFaults(QWidget* page) {
  // Matches lower-case words joined by at least one underscore: "add_vendor" is caught, "Clear"
  // and "Rs 100" are not.
  static const QRegularExpression kKey(QStringLiteral("^[a-z]+(_[a-z0-9]+)+$"));
  QStringList faults;
  for (QWidget* child : page->findChildren<QWidget*>()) {
    // isVisibleTo() asks whether the child would show if the page did, so parts hidden on purpose
    // are left out even when the page itself is not on screen. Child windows such as dialogs have
    // a place of their own and are not measured against the page.
    if (!child->isVisibleTo(page) || child->isWindow()) {
      continue;
    }
    // What a scroll area holds needs to be inside what it scrolls, not inside the page.
    QWidget* frame = page;
    // Climbs from the child to the nearest scroll area whose content holds it. A scroll bar or
    // viewport is not inside that content, and the content is not its own ancestor, so these go on
    // to be measured against the next frame out, in the end the page.
    for (QWidget* up = child->parentWidget(); up != nullptr && up != page; up = up->parentWidget()) {
      if (auto* area = qobject_cast<QScrollArea*>(up); area != nullptr && area->widget() != nullptr &&
                                                         area->widget()->isAncestorOf(child)) {
        frame = area->widget();
        break;
      }
    }
    // The child's corner is moved into the frame's coordinates before comparing. QRect::contains()
    // is false for a null rectangle, so a visible child of size 0 × 0 is reported as well.
    if (!frame->rect().contains(QRect(child->mapTo(frame, QPoint(0, 0)), child->size()))) {
      faults << QStringLiteral("outside: ") + QString::fromLatin1(child->metaObject()->className());
    }
    // Stays empty for widgets that are neither labels nor kit buttons, and the pattern cannot
    // match an empty text.
    QString text;
    if (auto* label = qobject_cast<QLabel*>(child)) {
      text = label->text();
    } else if (auto* button = qobject_cast<KitButton*>(child)) {
      text = button->text();
    }
    if (kKey.match(text).hasMatch()) {
      faults << QStringLiteral("untranslated: ") + text;
    }
  }
  return faults;
}

// Looks through the whole window, because a page inside the navigator is not itself the window
// that holds the message. The result is the last one in child order, or null when there is none,
// so tests wait for it or check it before reading a message that may still be on its way.
FloatingMessage* lastVendorMessage(QWidget* page) {
  const QList<FloatingMessage*> shown = page->window()->findChildren<FloatingMessage*>();
  return shown.isEmpty() ? nullptr : shown.last();
}

}  // namespace

// Qt Test calls initTestCase() once, init() and cleanup() around each test and each data row, and
// cleanupTestCase() at the end. One signed-in owner serves the whole run, while each test builds
// its own screens on it. Tests script the backend with inject(), drive the widgets, and then read
// back both what the screen shows and which requests reached the backend.
class VendorScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    useApplicationAssets(build_paths::sourceAssetsDir());
  }

  void init() {
    // Tests count requests from zero, so what an earlier test sent has to be gone before the next
    // begins. Loading English again also undoes a language left behind by a test that stopped at a
    // failed check.
    owner_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Runs after a failed check too, so a dialog left open by one test cannot be found by the next
  // one's search for visible windows.
  void cleanup() { TopLevelWindows::closeAll(); }

  void cleanupTestCase() { owner_.reset(); }

  // The register asks for its shop, its page of 15 and its search, "q" even when empty.
  // Two letters start nothing; a third starts the wait, and what the box holds when the
  // wait runs out is what is searched, from page 1.
  void shouldSearchOnlyOnceTheTypingHasSettled() {
    addVendors({"Clearview Lens Lab", "Harbour Frames", "North Optics"});
    VendorListScreen list(services());
    // Building the screen is enough to start the first load; it does not have to be shown.
    // QTRY_VERIFY keeps the event loop running, without which the answer would never be handled.
    QTRY_VERIFY(!list.model()->loading());
    QCOMPARE(queries(), QStringList{"user_id=shop-1&q=&page=1&limit=15"});
    QCOMPARE(list.model()->rows().size(), 3);

    QLineEdit* box = list.searchField()->editor();
    QTest::keyClicks(box, QStringLiteral("ha"));
    QVERIFY(!list.model()->searchPending());
    QTest::keyClicks(box, QStringLiteral("r"));
    QVERIFY(list.model()->searchPending());
    // Back to "ha", which is too short to start a wait but does not cancel the one already
    // running. The three-letter minimum therefore governs only the start, and "ha" is what gets
    // searched below.
    QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(list.model()->searchPending());
    // Still only the first load: neither the letters nor the backspace has sent a request so far.
    QCOMPARE(queries().size(), 1);
    // Ends the wait at once, so the test does not depend on how long it lasts.
    list.model()->settleSearchNow();
    QTRY_VERIFY(!list.model()->loading());
    QCOMPARE(queries().last(), QStringLiteral("user_id=shop-1&q=ha&page=1&limit=15"));

    // Emptying the box starts a wait as well, although an empty text is below three letters;
    // otherwise the register would stay filtered by "ha".
    QTest::mouseClick(list.searchField()->clearButton(), Qt::LeftButton);
    QVERIFY(list.model()->searchPending());
    list.model()->settleSearchNow();
    QTRY_COMPARE(queries().size(), 3);
    QCOMPARE(queries().last(), QStringLiteral("user_id=shop-1&q=&page=1&limit=15"));
  }

  // A slow answer to an older load never replaces a newer one.
  void shouldShowOnlyTheNewestLoad() {
    addVendors({"Clearview Lens Lab", "Harbour Frames", "North Optics"});
    VendorListScreen list(services());
    QTRY_VERIFY(!list.model()->loading());
    // The rule holds back a single GET for half a second. It is set after the first load has
    // finished, so that load does not use it up, and the search further down gets its answer
    // without the delay.
    owner_->backend.inject({{"path", kVendorsPath.toStdString()}, {"method", "GET"}, {"delay_ms", 500}, {"times", 1}});

    // The task is kept in a variable rather than awaited, so that the search can overtake it.
    QCoro::Task<> older = list.model()->fetchVendors(true);
    list.model()->searchChanged(QStringLiteral("harbour"));
    list.model()->settleSearchNow();
    // The three are the first load, the delayed one and the search.
    QTRY_COMPARE(queries().size(), 3);
    QTRY_VERIFY(!list.model()->loading());

    // The older load asked without a search and would bring all three vendors, so a single row and
    // a total of 1 show that the search's answer is the one kept.
    QCOMPARE(list.model()->rows().size(), 1);
    QCOMPARE(list.model()->rows().at(0)["name"], Json("Harbour Frames"));
    QCOMPARE(list.model()->total(), 1);
  }

  // 31 vendors: three pages; the last shows the 31st alone, and next is off there.
  void shouldPageThroughTheTotal() {
    std::vector<std::string> names;
    for (int i = 1; i <= 31; ++i) {
      names.push_back("Vendor " + std::to_string(i));
    }
    addVendors(names);
    VendorListScreen list(services());
    list.resize(1200, 800);
    QTRY_VERIFY(!list.model()->loading());
    AppPager* pager = list.pager();
    QCOMPARE(pager->rangeLabel()->text(), l10n::text("showing_x_of_y", QMap<QString, QString>{{"from", isolatedNumber(1)},
                                                                                                {"to", isolatedNumber(15)},
                                                                                                {"total", isolatedNumber(31)}}));
    // 31 vendors at 15 a page make 2 full pages and a rest of 1, so 3 pages.
    QCOMPARE(pager->pageLabel()->text(),
             l10n::text("page_x_of_y", QMap<QString, QString>{{"current", isolatedNumber(1)}, {"total", isolatedNumber(3)}}));
    QVERIFY(!pager->previousButton()->isEnabled());
    // The register always asks for 15 rows, so the pager offers no choice of page size.
    QVERIFY(!pager->sizeChoice()->isVisibleTo(pager));

    for (int page = 2; page <= 3; ++page) {
      // Each click waits for its page number and then for the load to end, so the second click
      // starts from a settled page 2.
      QTest::mouseClick(pager->nextButton(), Qt::LeftButton);
      QTRY_COMPARE(list.model()->page(), page);
      QTRY_VERIFY(!list.model()->loading());
    }
    QCOMPARE(list.model()->rows().size(), 1);
    // Page 3 starts at 2 × 15 + 1 = 31 and would run to 45, but the range stops at the total, 31.
    QCOMPARE(pager->rangeLabel()->text(), l10n::text("showing_x_of_y", QMap<QString, QString>{{"from", isolatedNumber(31)},
                                                                                                {"to", isolatedNumber(31)},
                                                                                                {"total", isolatedNumber(31)}}));
    QVERIFY(!pager->nextButton()->isEnabled());
    QVERIFY(pager->previousButton()->isEnabled());
    QCOMPARE(queries().last(), QStringLiteral("user_id=shop-1&q=&page=3&limit=15"));
  }

  // Balances 100, 0 and -50: payable 100, one with dues, two clear; the vendor count is
  // the backend's total, not the rows on the page.
  void shouldCountTheKeyFiguresOfThePage() {
    // The balances come as a whole number, a string and a decimal on purpose: all three forms have
    // to be read as amounts.
    const Json page{{"data",
                     {{{"id", "v-1"}, {"name", "Clearview"}, {"current_balance", 100}},
                      {{"id", "v-2"}, {"name", "Harbour"}, {"current_balance", "0"}},
                      {{"id", "v-3"}, {"name", "North"}, {"current_balance", -50.0}}}},
                    {"total", 40}};
    owner_->backend.inject({{"path", kVendorsPath.toStdString()}, {"method", "GET"}, {"status", 200}, {"body", page}});
    VendorListScreen list(services());
    QTRY_VERIFY(!list.model()->loading());

    // The cards are compared by position: total, payable, with dues, clear. Payable adds only what
    // is owed, so the advance of 50 is not taken off; a plain sum would give "Rs 50". Clear counts
    // both the zero and the negative balance.
    QStringList figures;
    for (StockKpiCard* card : list.findChildren<StockKpiCard*>()) {
      figures << card->valueLabel()->text();
    }
    QCOMPARE(figures, (QStringList{"40", "Rs 100", "1", "2"}));
  }

  // An answer whose total is not a whole number is a failed load: the page keeps what
  // it showed and says so in red.
  void shouldKeepThePageWhenAnAnswerCannotBeRead() {
    addVendors({"Clearview Lens Lab"});
    VendorListScreen list(services());
    list.show();
    QTRY_VERIFY(!list.model()->loading());
    // Only the total is wrong here, a string in place of a number. The empty list is valid, so a
    // screen that accepted this answer would lose its row and show 0.
    owner_->backend.inject({{"path", kVendorsPath.toStdString()},
                            {"method", "GET"},
                            {"status", 200},
                            {"body", {{"data", Json::array()}, {"total", "0"}}}});

    // Runs the event loop until the load has finished, so the checks below see its outcome and
    // need no retry.
    QCoro::waitFor(list.model()->fetchVendors(true));

    QCOMPARE(list.model()->rows().size(), 1);
    QCOMPARE(list.model()->total(), 1);
    QVERIFY(lastVendorMessage(&list)->isError());
    // The expected text is built with an empty reason, which leaves just the fixed beginning to
    // compare; the reason that follows may be worded in any way.
    QVERIFY(lastVendorMessage(&list)->text().startsWith(l10n::text("error_loading_vendors", {QString()})));
  }

  // A deletion counts only once the backend has done it; without an answer, or refused,
  // the row stays and the reason shows in red.
  void shouldKeepTheRowWhenADeletionFails_data() {
    QTest::addColumn<Json>("rule");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("tone");

    // Even a deletion that went through is reported in the warning tone, not as a plain message.
    QTest::newRow("deleted") << Json{{"status", 200}, {"body", {{"success", true}}}} << true
                             << l10n::text("delete_api_required") << int(FloatingMessage::Tone::Warning);
    QTest::newRow("no answer") << Json{{"drop", true}} << false
                               << "Error: " + l10n::text("server_failed") << int(FloatingMessage::Tone::Error);
    // The reason contains markup so that the test can tell whether it arrives letter for letter.
    QTest::newRow("refused, it has entries")
        << Json{{"status", 409}, {"body", {{"message", "<b>Harbour</b> still has ledger entries"}}}} << false
        << "Error: <b>Harbour</b> still has ledger entries" << int(FloatingMessage::Tone::Error);
  }

  void shouldKeepTheRowWhenADeletionFails() {
    QFETCH(Json, rule);
    QFETCH(bool, deleted);
    addVendors({"Clearview Lens Lab", "Harbour Frames"});
    VendorListScreen list(services());
    list.show();
    QTRY_VERIFY(!list.model()->loading());
    // A copy, because the row itself leaves the model when the deletion succeeds and is still
    // needed for the checks at the end.
    const Json vendor = list.model()->rows().at(0);
    // The data row gives only the answer. Path and method are added here because the id is known
    // only once the backend has created the vendor, and the rule must match this vendor's deletion
    // alone.
    rule["path"] = (kVendorsPath + QLatin1Char('/') + jsonText(vendor["id"])).toStdString();
    rule["method"] = "DELETE";
    owner_->backend.inject(rule);

    list._deleteVendor(vendor);
    // The deletion goes through a confirmation in a window of its own, which is looked up by
    // object name among the visible top-level windows and confirmed with a click.
    AppDialog* confirm = nullptr;
    QTRY_VERIFY((confirm = TopLevelWindows::visible<AppDialog>("confirmDeleteDialog")));
    QTest::mouseClick(confirm->findChild<KitButton*>(QStringLiteral("confirmDelete")), Qt::LeftButton);
    QTRY_VERIFY(lastVendorMessage(&list) != nullptr);

    QTEST(lastVendorMessage(&list)->text(), "message");
    QTEST(int(lastVendorMessage(&list)->tone()), "tone");
    QCOMPARE(lastVendorMessage(&list)->textFormat(), Qt::PlainText);
    // The injected answer stands in for the real deletion, so the backend still holds both vendors
    // and a reload would bring back two rows. One row therefore means the page dropped it by
    // itself, while the total stays at the 2 of the last load.
    QCOMPARE(list.model()->rows().size(), deleted ? 1 : 2);
    QCOMPARE(list.model()->rows().contains(vendor), !deleted);
    QCOMPARE(list.model()->total(), 2);
  }

  // The ledger opens with the vendor's record as the page has it, and however it closes,
  // the same page of the register comes again for its fresh balances.
  void shouldReloadTheSamePageAfterTheLedger() {
    std::vector<std::string> names;
    for (int i = 1; i <= 16; ++i) {
      names.push_back("Vendor " + std::to_string(i));
    }
    addVendors(names);
    // Both variables are captured by reference in the hook below, so they are declared before the
    // screen and outlive it.
    Json opened;
    std::function<void()> closeLedger;
    // Takes the place of the real ledger: it notes the record it was given and keeps the callback,
    // so the test decides when the ledger "closes".
    VendorListScreen list(services(), {.openLedger = [&](QWidget*, const Json& vendor, std::function<void()> closed) {
                            opened = vendor;
                            closeLedger = std::move(closed);
                          }});
    QTRY_VERIFY(!list.model()->loading());
    // Moves to page 2, which holds the 16th vendor alone. On page 1 a reload of the same page
    // could not be told from a return to the start.
    QCoro::waitFor(list.model()->nextPage());
    list._openLedger(list.model()->rows().at(0));
    QCOMPARE(opened, list.model()->rows().at(0));

    closeLedger();
    // The three are page 1, page 2 and the reload after closing.
    QTRY_COMPARE(queries().size(), 3);
    QCOMPARE(queries().last(), QStringLiteral("user_id=shop-1&q=&page=2&limit=15"));
  }

  // The opening balance takes an amount of two decimals, typed or pasted, with a point or a
  // comma: no sign gets in, and a paste that is no amount is refused whole.
  void shouldFilterTheOpeningBalanceAsTyped_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("kept");

    // Typing is judged letter by letter, so "12.345" loses only its last digit and "40-" only its
    // sign. A paste is judged as a whole, so "-5" and "1.2.3" leave the field empty instead of "5"
    // or "1.23".
    QTest::newRow("a third decimal typed") << "" << "12.345" << false << "12.34";
    QTest::newRow("a sign typed after the digits") << "" << "40-" << false << "40";
    QTest::newRow("a sign pasted in front") << "" << "-5" << true << "";
    QTest::newRow("a sign typed in front of digits") << "40" << "-" << false << "40";
    QTest::newRow("a second point pasted") << "" << "1.2.3" << true << "";
    QTest::newRow("a comma typed") << "" << "150,50" << false << "150,50";
  }

  void shouldFilterTheOpeningBalanceAsTyped() {
    QFETCH(QString, before);
    QFETCH(QString, entered);
    QFETCH(bool, pasted);
    AddVendorScreen page(services());
    QLineEdit* field = page.openingBalanceEdit();
    field->setText(before);
    // Puts the cursor in front of the existing text, so that the "-" of the fourth row lands
    // before the 40 and not after it.
    field->home(false);
    if (pasted) {
      // insert() checks the resulting text as one change, as a paste does, whereas keyClicks()
      // sends each character as its own key press.
      field->insert(entered);
    } else {
      QTest::keyClicks(field, entered);
    }
    QTEST(field->text(), "kept");
  }

  // From the register: a new vendor, its body in the backend's order, the page closed
  // with true and the same register page loaded again, showing it.
  void shouldShowANewVendorInTheRegister() {
    // The register sits in a real navigator, so top() shows first the form that the button opens
    // and then the return to the register.
    Navigator navigator(new QWidget, {});
    navigator.resize(1280, 860);
    auto* list = new VendorListScreen(services());
    navigator.push(list);
    navigator.show();
    QTRY_VERIFY(!list->model()->loading());
    QVERIFY(list->model()->rows().isEmpty());

    QTest::mouseClick(list->findChild<KitButton*>(QStringLiteral("addFirstVendor")), Qt::LeftButton);
    auto* page = qobject_cast<AddVendorScreen*>(navigator.top());
    QVERIFY(page);
    QVERIFY(!page->isEditing());
    QCOMPARE(page->openingBalanceEdit()->text(), QStringLiteral("0"));
    // Saving without a name stops at the form: the field shows its error and no POST goes out.
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QCOMPARE(page->nameField()->error(), l10n::text("please_enter_vendor_name"));
    QCOMPARE(owner_->requestsTo("POST", kVendorsPath), 0);

    // The spaces around the name are there to be trimmed; the body below expects it without them.
    QTest::keyClicks(page->nameEdit(), QStringLiteral("  Clearview Lens Lab "));
    QTest::keyClicks(page->phoneEdit(), QStringLiteral("+15550101"));
    page->addressEdit()->setPlainText(QStringLiteral("12 Harbour Road"));
    // Replaces the "0" the form starts with; typed keys would be added to it.
    page->openingBalanceEdit()->setText(QStringLiteral("150.5"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(navigator.top(), list);

    // The recorded body is text and is parsed into ordered_json, which keeps the order of its
    // keys. Comparing the dumps thus checks order and types together, such as the balance going
    // out as the number 150.5 and not as a string.
    const Json sent = Json::parse(owner_->requests("POST", kVendorsPath).back()["body"].get<std::string>());
    QCOMPARE(sent.dump(), Json({{"user_id", "shop-1"},
                                {"name", "Clearview Lens Lab"},
                                {"contact_number", "+15550101"},
                                {"address", "12 Harbour Road"},
                                {"opening_balance", 150.5}})
                              .dump());
    QCOMPARE(lastVendorMessage(list)->text(), l10n::text("vnd_ui_vendor_added"));
    QTRY_COMPARE(list->model()->rows().size(), 1);
    QCOMPARE(list->model()->rows().at(0)["name"], Json("Clearview Lens Lab"));
    // Balances are counted in hundredths, so 150.5 becomes 15050. The same figure is the payable
    // amount, since this is the only vendor on the page.
    QCOMPARE(VendorFields::balance(list->model()->rows().at(0)), qint64(15050));
    QCOMPARE(list->model()->payableOnPage(), qint64(15050));
    // The empty first load and one reload after saving; the refused attempt without a name caused
    // none.
    QCOMPARE(queries().size(), 2);
  }

  // A refusal leaves the form as typed, with the backend's words in red.
  void shouldKeepTheFormWhenTheBackendRefuses() {
    owner_->backend.inject({{"path", kVendorsPath.toStdString()},
                            {"method", "POST"},
                            {"status", 400},
                            {"body", {{"message", "\"opening_balance\" must be a number"}}}});
    AddVendorScreen page(services());
    page.show();
    QSignalSpy closed(&page, &AddVendorScreen::closedWith);
    QTest::keyClicks(page.nameEdit(), QStringLiteral("Harbour Frames"));
    // Return in the name field submits the form just as the save button does.
    QTest::keyClick(page.nameEdit(), Qt::Key_Return);
    QTRY_VERIFY(lastVendorMessage(&page) != nullptr);

    QCOMPARE(lastVendorMessage(&page)->text(), QStringLiteral("Error: \"opening_balance\" must be a number"));
    QVERIFY(lastVendorMessage(&page)->isError());
    // closedWith was not emitted, so the page is still open. The button must be enabled again too,
    // or the user could not retry after correcting the entry.
    QVERIFY(closed.isEmpty());
    QCOMPARE(page.nameEdit()->text(), QStringLiteral("Harbour Frames"));
    QVERIFY(page.saveButton()->isEnabled());
  }

  // No request changes a vendor: editing shows the record, locks the opening balance,
  // sends nothing and stays open.
  void shouldSendNothingFromAnEdit() {
    // Passing a record is what puts the page into edit mode; without one it creates a vendor.
    AddVendorScreen page(services(), aVendor());
    page.show();
    QSignalSpy closed(&page, &AddVendorScreen::closedWith);
    QVERIFY(page.isEditing());
    QCOMPARE(page.nameEdit()->text(), QStringLiteral("Clearview Lens Lab"));
    // This is the record's opening balance, not its current balance of 320.5.
    QCOMPARE(page.openingBalanceEdit()->text(), QStringLiteral("150"));
    QVERIFY(page.openingBalanceEdit()->isReadOnly());
    QCOMPARE(page.saveButton()->text(), l10n::text("update_vendor"));

    QTest::mouseClick(page.saveButton(), Qt::LeftButton);
    QVERIFY(lastVendorMessage(&page) != nullptr);
    QCOMPARE(lastVendorMessage(&page)->text(), l10n::text("vnd_ui_update_coming_soon"));
    QCOMPARE(lastVendorMessage(&page)->tone(), FloatingMessage::Tone::Plain);
    // Gives a request that might be sent late time to arrive. The count then covers everything the
    // backend received, not just vendor requests.
    QTest::qWait(200);
    QCOMPARE(owner_->backend.receivedRequests().size(), std::size_t{0});
    QVERIFY(closed.isEmpty());
  }

  // Names and addresses from the backend are text, never markup.
  void shouldShowNamesAsPlainText() {
    const Json vendor{{"id", "v-9"}, {"name", "<b>Bold</b> & Co"}, {"address", "<i>Lane</i> 4"}, {"current_balance", -5}};
    QWidget page;
    AppDialog* details = VendorDetailsDialog::show(&page, nullptr, vendor);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    QCOMPARE(details->findChild<ElidedLabel*>(QStringLiteral("vendorName"))->textFormat(), Qt::PlainText);
    for (QLabel* value : details->findChildren<QLabel*>(QStringLiteral("value"))) {
      QCOMPARE(value->textFormat(), Qt::PlainText);
    }
    // The dialog adds left-to-right marks to its values; they are removed so that the address
    // itself can be compared, tags included.
    QCOMPARE(l10n::withoutLeftToRightMarks(
                 details->findChild<QWidget*>(QStringLiteral("addressRow"))->findChild<QLabel*>("value")->text()),
             QStringLiteral("<i>Lane</i> 4"));
    // An advance counts as clear, in green.
    auto* status = details->findChild<AppPill*>(QStringLiteral("vendorStatus"));
    QCOMPARE(status->text(), l10n::text("vnd_ui_status_clear"));
    QCOMPARE(status->color(), ui::colors::success);
  }

  void shouldLookWholeInEachLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  void shouldLookWholeInEachLanguage() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    {
      // The empty register is captured first, because the vendors added below stay in the backend
      // for the rest of the test. The block also destroys this screen before the filled one is
      // built.
      VendorListScreen empty(services());
      empty.resize(1280, 860);
      empty.show();
      QTRY_VERIFY(!empty.model()->loading());
      QVERIFY(QTest::qWaitForWindowExposed(&empty));
      QCOMPARE(vendorLookFaults(&empty), QStringList());
      QVERIFY(!saveScreenshot(&empty, "vendor_list_empty_" + language).isEmpty());
    }
    // Latin and Arabic names stand side by side, so each language's screenshot shows both scripts.
    addVendors({"Clearview Lens Lab", "مختبر النور للبصريات", "Harbour Frames"});
    // Sent with a phone number, an address and a balance, which addVendors() does not do, so that
    // the details dialog has something to show in these places.
    owner_->send("POST", kVendorsPath,
                 {{"name", "North Optics"}, {"contact_number", "+15550199"}, {"address", "4 Quay Street, Karachi"},
                  {"opening_balance", 2500}, {"current_balance", 2500}});
    VendorListScreen list(services());
    list.resize(1280, 860);
    list.show();
    QTRY_VERIFY(!list.model()->loading() && list.model()->rows().size() == 4);
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(vendorLookFaults(&list), QStringList());
    QVERIFY(!saveScreenshot(&list, "vendor_list_" + language).isEmpty());

    // Looked up by name, so the test does not rely on the order in which the backend returns the
    // vendors.
    const auto north = std::find_if(list.model()->rows().begin(), list.model()->rows().end(),
                                    [](const Json& vendor) { return vendor["name"] == "North Optics"; });
    QVERIFY(north != list.model()->rows().end());
    AppDialog* details = VendorDetailsDialog::show(&list, nullptr, *north);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    QVERIFY(!saveScreenshot(details, "vendor_details_" + language).isEmpty());
    details->close();

    // The form is checked twice: empty for a new vendor, then filled with a record for editing.
    for (const bool edit : {false, true}) {
      AddVendorScreen page(services(), edit ? std::optional(aVendor()) : std::nullopt);
      page.resize(1100, 760);
      page.show();
      QVERIFY(QTest::qWaitForWindowExposed(&page));
      QCOMPARE(vendorLookFaults(&page), QStringList());
      QVERIFY(!saveScreenshot(&page, QStringLiteral("add_vendor_%1_%2").arg(edit ? "edit" : "create", language)).isEmpty());
    }
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Every part stays inside its page from the smallest zoom to the largest.
  void shouldStayWholeAtEachZoom_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("small") << 0.67;
    QTest::newRow("large") << 2.0;
  }

  void shouldStayWholeAtEachZoom() {
    QFETCH(double, scale);
    Look::setZoom(scale);
    // The zoom is shared by the whole program, so it must go back to 1.0 even when a check returns
    // early. Being declared before the screens, the guard runs after they are destroyed.
    const auto natural = qScopeGuard([] { Look::setZoom(1.0); });
    addVendors({"Clearview Lens Lab", "Harbour Frames"});
    VendorListScreen list(services());
    list.resize(1280, 860);
    list.show();
    QTRY_VERIFY(!list.model()->loading());
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(vendorLookFaults(&list), QStringList());
    AddVendorScreen page(services(), aVendor());
    page.resize(1280, 860);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(vendorLookFaults(&page), QStringList());
    // The zoom becomes a percentage in the file name: 2.0 gives "200".
    const QString zoom = QString::number(int(scale * 100));
    QVERIFY(!saveScreenshot(&list, "vendor_list_zoom_" + zoom).isEmpty());
    QVERIFY(!saveScreenshot(&page, "add_vendor_zoom_" + zoom).isEmpty());
  }

 private:
  FrameServices services() { return {*owner_->api, owner_->network}; }

  // The opening balance and the current balance differ so that a test can tell which of them a
  // field shows.
  static Json aVendor() {
    return {{"id", "v-1"},
            {"name", "Clearview Lens Lab"},
            {"contact_number", "+15550101"},
            {"address", "12 Harbour Road, Lahore"},
            {"opening_balance", 150},
            {"current_balance", 320.5}};
  }

  // Creates the vendors one by one with real requests. QCOMPARE returns only from this helper: a
  // refused vendor marks the test as failed and leaves the remaining names unsent, but the calling
  // test carries on.
  void addVendors(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      const HttpReply reply = owner_->send("POST", kVendorsPath, {{"name", name}, {"opening_balance", 0}});
      QCOMPARE(reply.status, 201);
    }
  }

  // The query strings of the register's loads in the order they were sent, so last() is the
  // newest. Creating or deleting a vendor does not count.
  QStringList queries() { return owner_->queries("GET", kVendorsPath); }

  std::unique_ptr<SignedInOwner> owner_;
};

ZZ_TEST_MAIN(vendor_screens_test, VendorScreensTest)
#include "vendor_screens_test.moc"
