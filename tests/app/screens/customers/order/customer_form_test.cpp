/*
 * Drives the order form and its add and edit pages in a real window with keys and mouse, then
 * checks the fields, the form's state and the requests the local backend received. One fixture
 * lives as long as the test class and is reset before each test, while the window with its page is
 * built anew by the test and dropped after it. Stock, settings and language are put in place
 * before a page is built, because the page loads and shows them from the start. `readyForm` then
 * waits for the first loading to end, and tests that build a page themselves wait in the same way.
 * Two of the tests run in English and Arabic and also save screenshots.
 */
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "order_fixtures.h"
#include "order_screen_fixture.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/customers/eye_cards/eye_card.h"
#include "screens/customers/order/form/customer_form.h"
#include "screens/customers/order/form/customer_info_section.h"
#include "screens/customers/order/form/customer_name_search.h"
#include "screens/customers/order/form/fulfillment_section.h"
#include "screens/customers/order/form/inventory_section.h"
#include "screens/customers/order/form/order_fields.h"
#include "screens/customers/order/form/payment_section.h"
#include "screens/customers/order/form/vendor_search.h"
#include "screens/customers/order/pages/add_customer_screen.h"
#include "screens/customers/order/pages/customer_form_shell.h"
#include "screens/customers/order/pages/edit_customer_screen.h"
#include "screens/customers/order/selectors/floating_dropdown.h"
#include "screens/customers/order/selectors/frame_selector.h"
#include "screens/customers/order/selectors/lens_selector.h"
#include "screens/customers/order/selectors/picker_list_model.h"
#include "screens/customers/order/selectors/selector_field.h"
#include "screenshot.h"
#include "services/pos/pos_session.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "ui/toggle_switch.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;


// Pastes `text` into the line as a user would, in one edit.
void paste(QLineEdit* line, const QString& text) {
  // Selecting everything first makes the pasted text replace the old one. The line then judges the
  // whole text in one go, whereas `keyClicks` offers it one character at a time; the lab cost rows
  // depend on that difference.
  QApplication::clipboard()->setText(text);
  line->setFocus();
  line->selectAll();
  QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
}

// Strips the direction marks from a label, so that its text can be compared with plain text
// written in a test.
QString shown(const QLabel* label) { return l10n::withoutLeftToRightMarks(label->text()); }

}  // namespace

// The order form on screen against the local backend: what each field keeps and shows,
// what stops a save, the stored lens of an edited order, and the pages in English and
// Arabic.
class CustomerFormTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once for the class. The fixture built here is freed in `cleanupTestCase`, while the
  // application object of the entry point still exists.
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    fixture_ = std::make_unique<OrderScreenFixture>();
  }

  // Runs before each test and each data row. A row may have switched to French or Arabic, and many
  // checks compare English texts such as "Required", so English and a zero tax rate are put back
  // here.
  void init() {
    fixture_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    order_fixtures::useTax(0, false);
  }

  // Runs after a failed test too, so that no form from one test is still alive when `init` resets
  // the fixture for the next.
  void cleanup() { window_.reset(); }
  void cleanupTestCase() { fixture_.reset(); }

  void shouldWaitForTheFirstLoadingOnly() {
    // The loading must end even when the lists come back empty; a form that waited for a first
    // frame or lens would never get past this.
    CustomerForm* form = openForm();  // a shop without stock
    QVERIFY(form->isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(form->model().state()._isInitialized, kFirstLoadsMs);
    QVERIFY(!form->isLoading());
  }

  void shouldOfferTheLoadedFramesInAnEmptyFrameField() {
    // The stock goes in before the form opens, so that its first loading finds it. Nothing is
    // typed afterwards: the rows have to be there on their own.
    fixture_->addShopStock();
    CustomerForm* form = readyForm();
    QCOMPARE(form->inventory()->frameSelector()->field()->rows()->rowCount(), 2);
    QCOMPARE(form->inventory()->rightLens()->field()->rows()->rowCount(), 8);
  }

  // The frame picker by keyboard: Down walks the frames listed under the field and Enter
  // takes the one reached; back above the first, Enter is the typed frame's own again.
  void shouldPickAFrameWithTheArrowKeys() {
    fixture_->addShopStock();
    CustomerForm* form = readyForm();
    FrameSelector* selector = form->inventory()->frameSelector();
    SelectorField* field = selector->field();
    // A copy taken before any picking, so the later comparisons do not depend on what the lookup
    // lists after a choice.
    const QList<FrameModel> listed = selector->lookup()->listed();
    QCOMPARE(listed.size(), 2);
    field->input()->setFocus();
    QTRY_VERIFY(field->dropdown()->isOpen());
    // Two frames are listed: the presses reach row 0, then row 1, and the third stays on row 1
    // instead of wrapping round to the top.
    QTest::keyClick(field->input(), Qt::Key_Down);
    QTest::keyClick(field->input(), Qt::Key_Down);
    QTest::keyClick(field->input(), Qt::Key_Down);
    QCOMPARE(field->currentSuggestion(), 1);
    // From row 1 up to row 0 and then to -1, which means that no row is marked and the typed text
    // stands.
    QTest::keyClick(field->input(), Qt::Key_Up);
    QTest::keyClick(field->input(), Qt::Key_Up);
    QCOMPARE(field->currentSuggestion(), -1);
    QTest::keyClick(field->input(), Qt::Key_Down);
    QTest::keyClick(field->input(), Qt::Key_Down);
    QTest::keyClick(field->input(), Qt::Key_Return);
    QVERIFY(!field->dropdown()->isOpen());
    QCOMPARE(field->input()->text(), FrameLookup::displayText(listed.at(1)));
    QCOMPARE(selector->lookup()->fieldText(), FrameLookup::displayText(listed.at(1)));
  }

  // The lab cost takes an amount as the user's language writes it, typed key by key, and
  // the amount read from it is the ledger entry's; a paste that is no amount is refused whole.
  void shouldKeepOnlyWhatTheLabCostAllows_data() {
    // "kept" is what remains in the field, and "minorUnits" the amount read from it in hundredths:
    // "150,50" gives 15050.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<qint64>("minorUnits");
    QTest::newRow("whole") << "en" << "800" << false << "800" << qint64(80000);
    QTest::newRow("a comma in French") << "fr" << "150,50" << false << "150,50" << qint64(15050);
    QTest::newRow("a point in French") << "fr" << "150.50" << false << "150.50" << qint64(15050);
    // Typed key by key, only the last digit is refused: "12.345" leaves "12.34", or 1234. The same
    // text pasted in the last row is refused as a whole and leaves the field empty.
    QTest::newRow("a third decimal typed") << "en" << "12.345" << false << "12.34" << qint64(1234);
    QTest::newRow("a letter typed") << "en" << "1a2" << false << "12" << qint64(1200);
    QTest::newRow("a sign typed") << "en" << "-5" << false << "5" << qint64(500);
    QTest::newRow("three decimals pasted") << "en" << "12.345" << true << "" << qint64(0);
  }

  void shouldKeepOnlyWhatTheLabCostAllows() {
    QFETCH(QString, language);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, kept);
    QFETCH(qint64, minorUnits);
    // The language is loaded before the form is built, replacing the English that `init` loaded.
    QVERIFY(Localizer::instance().load(language));
    CustomerForm* form = readyForm();
    // The state is changed directly, so `touch` has to follow for the form to take it up.
    form->model().state()._isOutsourced = true;
    form->model().touch();
    QLineEdit* labCost = OrderFields::lineOf(form->fulfillment()->labCost());
    if (pasted) {
      paste(labCost, typed);
    } else {
      labCost->setFocus();
      QTest::keyClicks(labCost, typed);
    }
    // Three things must agree: the text in the field, the text the model keeps for saving and the
    // amount read from it. An empty field reads as 0 here.
    QCOMPARE(labCost->text(), kept);
    QCOMPARE(form->model().state()._labCostController, kept);
    QCOMPARE(TypedMoney::read(kept).value_or(0), minorUnits);
  }

  // A lab cost beyond the largest amount would make no ledger entry: the form says so.
  void shouldRefuseALabCostBeyondTheLargestAmount() {
    fixture_->addShopStock();
    CustomerForm* form = readyForm();
    QTest::mouseClick(form->fulfillment()->outsourced(), Qt::LeftButton);
    // With a vendor chosen, the lab cost is the only thing wrong among the outsourcing fields.
    form->fulfillment()->vendor()->choose(0);
    QTest::keyClicks(OrderFields::lineOf(form->fulfillment()->labCost()), QStringLiteral("1000000000"));

    form->_submitForm();

    QCOMPARE(form->fulfillment()->labCost()->error(), l10n::text("amount_unreadable"));
    QVERIFY(fixture_->requestsTo("POST", QStringLiteral("/api/prescriptions")).empty());
  }

  void shouldCountTheCompletedYears_data() {
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("age");
    // Someone born on 29 February 2000 is still 24 on 28 February 2025. That year has no 29th, so
    // the 25th year is complete on 1 March.
    QTest::newRow("the day before a leap birthday") << QDate(2000, 2, 29) << QDate(2025, 2, 28) << "24";
    QTest::newRow("the day after it") << QDate(2000, 2, 29) << QDate(2025, 3, 1) << "25";
    QTest::newRow("on the birthday") << QDate(1990, 7, 4) << QDate(2026, 7, 4) << "36";
  }

  void shouldCountTheCompletedYears() {
    QFETCH(QDate, birth);
    QFETCH(QDate, today);
    QFETCH(QString, age);
    CustomerForm* form = readyForm();
    // The current day is passed in, so that the ages in the table do not change with the clock.
    form->customer()->setBirthDate(birth, today);
    QCOMPARE(OrderFields::lineOf(form->customer()->age())->text(), age);
    QCOMPARE(OrderFields::lineOf(form->customer()->dob())->text(), birth.toString(QStringLiteral("dd/MM/yyyy")));
  }

  void shouldShowTheDiscountAndTaxLines_data() {
    QTest::addColumn<double>("taxRate");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("discountLine");  // empty: hidden
    QTest::addColumn<QStringList>("taxParts");  // empty: hidden
    // The line shows the amount and the share whichever of them was typed: 20 % of 1000 is 200,
    // and 150 off 1000 is 15.0 %.
    QTest::newRow("20 % of 1000") << 0.0 << "1000" << "20" << true << "Discount: -200 (20.0% OFF)" << QStringList{};
    QTest::newRow("an amount off") << 0.0 << "1000" << "150" << false << "Discount: -150 (15.0% OFF)" << QStringList{};
    QTest::newRow("tax on top of 100") << 15.0 << "100" << "" << false << ""
                                       << QStringList{"Subtotal: 100.00", "VAT (15%): + 15.00", "Net total: 115.00"};
    // The discount comes off before the tax: 130 less 10 is 120, 8.25 % of that is 9.90, and
    // together 129.90. The share is 10 of 130, rounded to 7.7 %.
    QTest::newRow("a rate with decimals") << 8.25 << "130" << "10" << false << "Discount: -10 (7.7% OFF)"
                                          << QStringList{"Subtotal: 120.00", "VAT (8.25%): + 9.90", "Net total: 129.90"};
    // 15 % of 99.90 is 14.985, shown as 14.99, and the net total comes to 114.89.
    QTest::newRow("a total typed with cents") << 15.0 << "99.90" << "" << false << ""
                                              << QStringList{"Subtotal: 99.90", "VAT (15%): + 14.99", "Net total: 114.89"};
  }

  void shouldShowAmountsInTheShopsCurrency() {
    // Set before the form is built, so that the chip shows it from the start, and removed at the
    // end so that later forms do not show the dollar sign.
    QVERIFY(SettingsStore::instance().set(keys::currency, QStringLiteral("$")));
    CustomerForm* form = readyForm();
    QCOMPARE(form->payment()->amountChip()->text(), QStringLiteral("$"));
    QVERIFY(SettingsStore::instance().remove(keys::currency));
  }

  void shouldShowTheDiscountAndTaxLines() {
    QFETCH(double, taxRate);
    QFETCH(QString, total);
    QFETCH(QString, discount);
    QFETCH(bool, percent);
    QFETCH(QString, discountLine);
    QFETCH(QStringList, taxParts);
    // Must come before `readyForm`, so that the form is built with this row's rate instead of the
    // zero from `init`.
    order_fixtures::useTax(taxRate, false);
    CustomerForm* form = readyForm();
    PaymentSection* payment = form->payment();
    QTest::keyClicks(OrderFields::lineOf(payment->total()), total);
    // The chip decides how the number typed next is understood: 20 as a percentage or 150 as an
    // amount. A row without a discount types nothing.
    QTest::mouseClick(percent ? payment->percentChip() : payment->amountChip(), Qt::LeftButton);
    QTest::keyClicks(OrderFields::lineOf(payment->discount()), discount);

    // `isVisible` is true only if the parents are shown as well, which is why the form sits in a
    // window that is really on screen.
    QCOMPARE(payment->discountLine()->isVisible(), !discountLine.isEmpty());
    QCOMPARE(shown(payment->discountLine()), discountLine);
    QCOMPARE(payment->taxLine()->isVisible(), !taxParts.isEmpty());
    if (!taxParts.isEmpty()) {
      QCOMPARE(payment->taxTexts(), taxParts);
    }
  }

  void shouldKeepTheDeliveryAddressWhileItIsHidden() {
    CustomerForm* form = readyForm();
    FulfillmentSection* fulfillment = form->fulfillment();
    QVERIFY(!fulfillment->address()->isVisible());
    // Mode 1 shows the address and mode 0 hides it. Going to 0 and back proves that hiding does
    // not clear the text, so a wrong choice of mode costs the user nothing.
    chooseMode(fulfillment, 1);
    QVERIFY(fulfillment->address()->isVisible());
    QTest::keyClicks(OrderFields::lineOf(fulfillment->address()), QStringLiteral("12 Mall Road"));
    chooseMode(fulfillment, 0);
    QVERIFY(!fulfillment->address()->isVisible());
    chooseMode(fulfillment, 1);
    QCOMPARE(OrderFields::lineOf(fulfillment->address())->text(), QStringLiteral("12 Mall Road"));
  }

  void shouldStopAnOutsourcedSaveWithoutVendorAndLabCost() {
    fixture_->addShopStock();
    CustomerForm* form = readyForm();
    // Name and number are filled in, so that the outsourcing fields are what holds the save back.
    QTest::keyClicks(form->customer()->name()->input(), QStringLiteral("Ali Khan"));
    QTest::keyClicks(OrderFields::lineOf(form->customer()->whatsapp()), QStringLiteral("03001234567"));
    QTest::mouseClick(form->fulfillment()->outsourced(), Qt::LeftButton);
    QVERIFY(form->fulfillment()->vendorBox()->isVisible());

    form->_submitForm();
    // Both errors must show after a single attempt; the first one found may not hide the second.
    QCOMPARE(form->fulfillment()->vendor()->field()->error(), QStringLiteral("Please search and select a valid vendor"));
    QCOMPARE(form->fulfillment()->labCost()->error(), QStringLiteral("Required"));
    QVERIFY(fixture_->requestsTo("POST", QStringLiteral("/api/prescriptions")).empty());

    VendorSearch* vendor = form->fulfillment()->vendor();
    // Takes the first vendor offered, which exists because the shop's stock was added before the
    // form opened.
    vendor->choose(0);
    QCOMPARE(form->model().state()._selectedVendorId.has_value(), true);
    // One more letter and the text no longer names the chosen vendor, so the id has to go.
    // Otherwise the order could be saved for a vendor other than the one shown.
    QTest::keyClicks(vendor->input(), QStringLiteral("x"));
    QVERIFY(!form->model().state()._selectedVendorId);  // typing voids the choice
  }

  void shouldDoNothingWhileSaving() {
    CustomerForm* form = readyForm();
    // Set by hand, this puts the form in the middle of a save without a request being under way,
    // so any request seen below comes from the click.
    form->model().state()._isSaving = true;
    form->model().touch();
    QVERIFY(!form->saveButton()->isEnabled());
    QVERIFY(!form->resetButton()->isEnabled());
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // The absence of a request cannot be polled for, so a stray one gets 100 ms to arrive before
    // the check.
    QTest::qWait(100);
    QVERIFY(fixture_->requestsTo("POST", QStringLiteral("/api/serial/next")).empty());
  }

  void shouldSaveAnEditedOrderWithItsStoredLens_data() { languages(); }

  void shouldSaveAnEditedOrderWithItsStoredLens() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    // The lens is stored first, because the order has to name the id that the backend gave it.
    const QStringList lensIds = fixture_->add(
        QStringLiteral("/api/inventory/lens"),
        {{{"barcode", "5209001"}, {"brand", "ClearSight"}, {"type", "Single Vision"}, {"sph", "-1.25"}, {"cyl", "+0.00"},
          {"price", 800}, {"quantity", 4}}});
    fixture_->add(QStringLiteral("/api/inventory/frames"), {{{"barcode", "4100001"}, {"model_number", "LM-210"}}});
    // The order is written in the older columns: one pair whose "lens_id" holds the right id, the
    // separator and an empty left id. It has no frame.
    const Json record{{"name", "Ali Khan"},
                      {"whatsapp_number", "03001234567"},
                      {"serial", "1050"},
                      {"total_amount", 800},
                      {"lens_id", (lensIds.first() + QStringLiteral("|||")).toStdString()},
                      {"lens_details", "Right: ClearSight (SPH: -1.25, CYL: +0.00)\nLeft: "},
                      {"eye_data", {{"RIGHT EYE SPH", "-1.25"}, {"RIGHT EYE CYL", "0.00"}}}};
    const QString id = fixture_->add(QStringLiteral("/api/prescriptions"), {record}).first();
    auto* page = new EditCustomerScreen(record, id, fixture_->services());
    show(page);
    CustomerForm* form = page->form();
    QTRY_VERIFY_WITH_TIMEOUT(form->model().state()._isInitialized, kFirstLoadsMs);
    QTest::qWait(50);
    // The stored id must lead to the lens itself being chosen, not merely to its text standing in
    // the field.
    QCOMPARE(form->inventory()->rightLens()->lookup()->choice().selected()->id, lensIds.first());
    QVERIFY(!saveScreenshot(window_.get(), QStringLiteral("order_form_edit_") + language).isEmpty());

    // The spy has to exist before the save starts. The page closes only after the backend has
    // answered, hence the waiting comparison below.
    QSignalSpy closed(page, &EditCustomerScreen::closed);
    form->_submitForm();
    QTRY_COMPARE(closed.size(), 1);
    QCOMPARE(closed.first().first().toBool(), true);  // the register reloads
    const std::vector<Json> puts = fixture_->requestsTo("PUT", QStringLiteral("/api/prescriptions/") + id);
    // Exactly one update: a second would mean that the same save was sent twice.
    QCOMPARE(puts.size(), std::size_t{1});
    // The recorded request keeps its body as text, so it is parsed a second time. The first piece
    // of "lens_id" is the right lens, which must have come through the edit unchanged.
    const Json body = Json::parse(puts.front().at("body").get<std::string>());
    QCOMPARE(QString::fromStdString(body.at("lens_id").get<std::string>()).section(QStringLiteral("|||"), 0, 0),
             lensIds.first());
  }

  // The form reads one page of each list; the stock a stored order names beyond it is
  // read by id, so that each pair edited again keeps its frame and lenses.
  void shouldFindAStoredOrdersStockBeyondTheFirstPages() {
    std::vector<Json> frameRows;
    // Two rows more than one page holds, so the rows at index `kSuggestions` and after it lie
    // beyond a page that starts with the first row added. The lenses below follow the same plan
    // with `kListed`.
    for (int index = 0; index < FrameLookup::kSuggestions + 2; ++index) {
      frameRows.push_back({{"barcode", std::to_string(4300000 + index)}, {"model_number", "FR-" + std::to_string(index)}});
    }
    const QStringList frames = fixture_->add(QStringLiteral("/api/inventory/frames"), frameRows);
    std::vector<Json> lensRows;
    for (int index = 0; index < LensLookup::kListed + 2; ++index) {
      lensRows.push_back({{"barcode", std::to_string(5300000 + index)}, {"brand", "ClearSight"}, {"sph", "-1.25"}});
    }
    const QStringList lenses = fixture_->add(QStringLiteral("/api/inventory/lens"), lensRows);
    const auto pair = [](const QString& frame, const QString& right, const QString& left) {
      return Json{{"frame_id", frame.toStdString()}, {"frame_details", "FR"},  {"right_lens_id", right.toStdString()},
                  {"left_lens_id", left.toStdString()}, {"price", 900},     {"qty", 1}};
    };
    // The pairs mix stock from inside and beyond the page: the first has its left lens inside, the
    // second its right lens, and both frames lie beyond.
    const Json record{{"name", "Ali Khan"},
                      {"serial", "1051"},
                      {"total_amount", 1800},
                      {"items_json", Json::array({pair(frames.last(), lenses.last(), lenses.at(0)),
                                                  pair(frames.at(FrameLookup::kSuggestions), lenses.at(1),
                                                       lenses.at(LensLookup::kListed))})}};
    const QString id = fixture_->add(QStringLiteral("/api/prescriptions"), {record}).first();
    auto* page = new EditCustomerScreen(record, id, fixture_->services());
    show(page);
    OrderFormModel& model = page->form()->model();
    QTRY_VERIFY_WITH_TIMEOUT(model.state()._isInitialized, kFirstLoadsMs);

    for (const QString& list : {QStringLiteral("/api/inventory/frames"), QStringLiteral("/api/inventory/lens")}) {
      const std::vector<Json> asked = fixture_->requestsTo("GET", list);
      // One limited request for each list shows that the missing stock was not found by simply
      // reading the whole list.
      QCOMPARE(asked.size(), std::size_t{1});
      QVERIFY(QString::fromStdString(asked.front().at("query").get<std::string>()).contains(QStringLiteral("limit=")));
    }
    // Takes the pair back into the selectors, which must then hold the stock entries with their
    // ids.
    model._editPair(0);
    QCOMPARE(model.state()._selectedFrame->id, frames.last());
    QCOMPARE(model.state()._selectedLensRight->id, lenses.last());
    QCOMPARE(model.state()._selectedLensLeft->id, lenses.at(0));
    // Index 1 still means the second pair, although the first has just been taken up for editing.
    model._editPair(1);
    QCOMPARE(model.state()._selectedFrame->id, frames.at(FrameLookup::kSuggestions));
    QCOMPARE(model.state()._selectedLensLeft->id, lenses.at(LensLookup::kListed));
    // None of the three may have fallen back to typed text, which is how stock that was not found
    // would show up.
    QVERIFY(!model.state()._isCustomFrame && !model.state()._isCustomLensRight && !model.state()._isCustomLensLeft);
  }

  void shouldLeaveTheEditPageWithNothingByItsBackButton() {
    const Json record{{"name", "Ali Khan"}, {"whatsapp_number", "03001234567"}, {"serial", "1051"}};
    // The page gets the record and its id directly, so nothing has to be stored on the backend for
    // this test.
    auto* page = new EditCustomerScreen(record, QStringLiteral("7"), fixture_->services());
    show(page);
    QSignalSpy closed(page, &EditCustomerScreen::closed);
    QTest::mouseClick(page->findChild<CustomerFormShell*>()->backButton(), Qt::LeftButton);
    // The signal comes during the click itself, so no waiting is needed. Its argument is false:
    // nothing was saved, and the register has no reason to reload.
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.first().first().toBool(), false);
    QVERIFY(fixture_->requestsTo("PUT", QStringLiteral("/api/prescriptions/7")).empty());
  }

  void shouldPhotographTheOrderPages_data() { languages(); }

  void shouldPhotographTheOrderPages() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    // Both names are stored before the page is built, so that it can show them from the start.
    QVERIFY(SettingsStore::instance().set(keys::actorName, QStringLiteral("Sara Malik")));
    QVERIFY(SettingsStore::instance().set(PosSession::counterNameKey(), QStringLiteral("Counter 2")));
    fixture_->addShopStock();
    order_fixtures::useTax(15, false);
    auto* page = new AddCustomerScreen(fixture_->services());
    show(page);
    CustomerForm* form = page->form();
    QTRY_VERIFY_WITH_TIMEOUT(form->model().state()._isInitialized, kFirstLoadsMs);
    // The vendors are awaited separately from the first loading; choosing vendor 0 further down
    // needs at least one of them.
    QTRY_VERIFY(!form->model().state()._vendors.isEmpty());
    QTest::qWait(100);
    QVERIFY(!saveScreenshot(window_.get(), QStringLiteral("order_form_add_empty_") + language).isEmpty());

    OrderFormModel& model = form->model();
    model._fillCustomerSpecificData(model.state()._recentCustomers.last());
    InventorySection* inventory = form->inventory();
    inventory->frameSelector()->lookup()->pick(model.state()._inventoryFrames.first());
    inventory->rightLens()->lookup()->pick(model.state()._inventoryLenses.at(0));
    model._addGlassesToCurrentOrder();
    // The section is asked of the form again after the pair was added, so that nothing below works
    // with a pointer from before.
    inventory = form->inventory();
    inventory->frameSelector()->lookup()->pick(model.state()._inventoryFrames.last());
    model._addGlassesToCurrentOrder();
    QTest::mouseClick(form->fulfillment()->outsourced(), Qt::LeftButton);
    form->fulfillment()->vendor()->choose(0);
    paste(OrderFields::lineOf(form->fulfillment()->labCost()), QStringLiteral("450"));
    QTest::keyClicks(OrderFields::lineOf(form->payment()->advance()), QStringLiteral("1000"));
    dismissMessages();
    // Two pairs, the first with a frame and a right lens, the second with a frame alone: a pair
    // without any lens can be added too.
    QCOMPARE(model.state()._cartItems.size(), 2);
    QVERIFY(form->payment()->taxLine()->isVisible());
    QVERIFY(!saveScreenshot(window_.get(), QStringLiteral("order_form_add_filled_") + language).isEmpty());

    SelectorField* frames = form->inventory()->frameSelector()->field();
    frames->input()->setFocus();
    frames->openList();
    QTest::qWait(50);
    QVERIFY(frames->dropdown()->isOpen());
    QVERIFY(!saveScreenshot(window_.get(), QStringLiteral("order_form_frame_dropdown_") + language).isEmpty());

    // The right eye's value goes in before the lens list opens, so that the list has something to
    // match and puts a suggested lens in its first row.
    model.eyes().setText(EyeData::Section::RightEye, EyeData::Field::Sph, QStringLiteral("-1.25"));
    SelectorField* lenses = form->inventory()->rightLens()->field();
    lenses->input()->setFocus();
    lenses->openList();
    QTest::qWait(50);
    QVERIFY(lenses->dropdown()->isOpen());
    QCOMPARE(lenses->rows()->row(0).mark, PickerRow::Mark::Suggested);
    QVERIFY(!saveScreenshot(window_.get(), QStringLiteral("order_form_lens_dropdown_") + language).isEmpty());
  }

 private:
  // Columns and rows shared by the tests that run once in each language; the code also ends the
  // name of their screenshots.
  static void languages() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  void show(QWidget* page) {
    // Assigning a new window deletes the one before it together with its page, so one page exists
    // at a time.
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the page a child of the window, which then owns it. That is why the tests
    // create pages with plain `new` and do not delete them.
    layout->addWidget(page);
    window_->resize(1440, 1320);  // tall enough for both columns whole
    window_->show();
    // Focus, key clicks, visibility checks and screenshots need a window that is really on screen,
    // so this waits until it is.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  CustomerForm* openForm() {
    auto* form = new CustomerForm({}, fixture_->services(), {});
    show(form);
    return form;
  }

  CustomerForm* readyForm() {
    CustomerForm* form = openForm();
    // On failure the macro leaves the enclosing function with a bare `return`, which does not
    // compile in one that returns a pointer, hence the lambda. A timeout marks the test as failed,
    // but the form is still returned.
    [form] { QTRY_VERIFY_WITH_TIMEOUT(form->model().state()._isInitialized, kFirstLoadsMs); }();
    return form;
  }

  // The floating messages go, so the page behind them shows whole.
  void dismissMessages() {
    // The messages are found as children of the window. They are hidden, not deleted, and the wait
    // afterwards lets the page repaint before the screenshot.
    for (FloatingMessage* message : window_->findChildren<FloatingMessage*>()) {
      message->hide();
    }
    QTest::qWait(100);
  }

  static void chooseMode(FulfillmentSection* fulfillment, int index) {
    // Changing the index from code does not emit `activated`, which a combo box sends only for a
    // choice by the user, so it is emitted by hand.
    fulfillment->mode()->setCurrentIndex(index);
    emit fulfillment->mode()->activated(index);
  }

  // Declared before the window and so destroyed after it: the pages use the fixture's services and
  // must not outlive them.
  std::unique_ptr<OrderScreenFixture> fixture_;
  std::unique_ptr<QWidget> window_;
};

ZZ_TEST_ENTRY(customer_form_test) {
  // Created before the application and destroyed after it, so the folders are in place for its
  // whole life. The result of `qExec` is the exit code, and 0 means that no test failed.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  CustomerFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "customer_form_test.moc"
