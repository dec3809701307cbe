// The contact-lens screens as the shop's staff use them, against the local backend: the
// hub's entries, the list, the form, the details, stock and label dialogs, with
// screenshots in English and Arabic.

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "core/navigator.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/barcode_labels/barcode_dialog.h"
#include "screens/inventory/contact_lenses/add_contact_lens_page.h"
#include "screens/inventory/contact_lenses/contact_lens_details_dialog.h"
#include "screens/inventory/contact_lenses/contact_lens_form.h"
#include "screens/inventory/contact_lenses/contact_lens_list_screen.h"
#include "screens/inventory/contact_lenses/edit_contact_lens_page.h"
#include "screens/inventory/contact_lenses/model/contact_lens_list_controller.h"
#include "screens/inventory/contact_lenses/update_contact_lens_stock_dialog.h"
#include "screens/inventory/inventory_pages.h"
#include "screenshot.h"
#include "services/http/api_service.h"
#include "signed_in_owner.h"
#include "top_level_windows.h"
#include "ui/kit_button.h"
#include "widgets/app_dialog.h"
#include "widgets/app_table_view.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Used both to post the starting lenses and to name the requests the backend is told to fail.
const QString kContactLensPath = QStringLiteral("/api/inventory/contact-lenses");

// Dates are counted from today because the list judges expiry by the current day; fixed dates
// would change state as time passes.
std::string dayFromToday(int days) {
  return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// A page of lenses with every state the list colours: out, low and in stock; expired,
// expiring today and later; a toric one with a negative cylinder.
std::vector<Json> contactLensShelf() {
  // Tests rely on these rows: four in number, one expired and one expiring today, 24 pieces of
  // cl-3 and 3 of cl-2. The barcode of cl-4 is the text "null", not a JSON null, and the label
  // test expects it to be treated as no code.
  return {
      Json{{"id", "cl-1"}, {"brand", "AquaView"}, {"lens_type", "Daily"}, {"sph", "-1.25"}, {"base_curve", "8.6"},
       {"diameter", "14.2"}, {"quantity", 0}, {"price", 25.0}, {"expiry_date", dayFromToday(-1)}, {"color", "Blue"},
       {"material", "Hydrogel"}, {"barcode", "6300001"}},
      Json{{"id", "cl-2"}, {"brand", "ToriFit"}, {"lens_type", "Toric"}, {"sph", "-2.75"}, {"cyl", "-1.25"},
       {"axis", "180"}, {"quantity", 3}, {"price", 55.0}, {"expiry_date", dayFromToday(0)}, {"barcode", "6300002"},
       {"coatings", {"UV", "Protein Resistant"}}, {"eye_side", "Right Eye"}, {"supplier", "Clearview Lens Lab"},
       {"water_content", 38.0}, {"oxygen_permeability", 120.0}},
      Json{{"id", "cl-3"}, {"brand", "ClearDay"}, {"lens_type", "Yearly"}, {"sph", "+2.00"}, {"quantity", 24},
       {"price", 39.5}, {"expiry_date", dayFromToday(200)}, {"barcode", "6300003"}},
      Json{{"id", "cl-4"}, {"brand", "IrisTone"}, {"lens_type", "Spectra Custom"}, {"quantity", 8}, {"price", 32.0},
       {"barcode", "null"}},
  };
}

}  // namespace

// One signed-in owner with its backend serves all tests and is reset before each of them, so a
// test that needs lenses calls stockTheShelf itself. Loading and saving are asynchronous, hence
// the QTRY macros, which keep the event loop running until a condition holds or time runs out.
class ContactLensScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    useApplicationAssets(build_paths::sourceAssetsDir());
  }

  void init() {
    owner_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Qt Test runs this after a failed test as well, so windows left open and a language left loaded
  // do not reach the next test.
  void cleanup() {
    TopLevelWindows::closeAll();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Releases the owner while the application object still exists, instead of leaving it to the
  // destructor of the test object.
  void cleanupTestCase() { owner_.reset(); }

  // Stock Control, Contact Lenses, a new toric lens, then four more boxes of it.
  void shouldTakeANewUserThroughAddingAndRestockingALens() {
    // The shelf is not stocked here: the test counts on an empty list, so that the lens it adds is
    // the only one.
    Navigator navigator(InventoryPages::stockControl(services()), {});
    navigator.resize(1440, 900);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    QTest::mouseClick(navigator.findChild<KitButton*>(QStringLiteral("contact_lensesView")), Qt::LeftButton);
    auto* list = qobject_cast<ContactLensListScreen*>(navigator.top());
    QVERIFY(list);
    QTRY_VERIFY(!list->controller()->loading());

    QTest::mouseClick(list->findChild<KitButton*>(QStringLiteral("addContactLens")), Qt::LeftButton);
    auto* add = qobject_cast<AddContactLensPage*>(navigator.top());
    QVERIFY(add);
    ContactLensForm* form = add->form();
    QTest::keyClicks(form->line(QStringLiteral("brand")), QStringLiteral("ToriFit"));
    // Choosing Toric is what brings up the cylinder field, so this has to come before the cylinder
    // can be checked or filled in.
    choose(form->choice(QStringLiteral("lens_type")), QStringLiteral("Toric"));
    QVERIFY(form->choice(QStringLiteral("cyl"))->isVisibleTo(form));
    choose(form->choice(QStringLiteral("sph")), QStringLiteral("-1.25"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QCOMPARE(navigator.top(), add);  // CYL is required of a toric lens
    choose(form->choice(QStringLiteral("cyl")), QStringLiteral("-0.75"));
    QTest::keyClicks(form->line(QStringLiteral("quantity")), QStringLiteral("2"));
    QTest::keyClicks(form->line(QStringLiteral("price")), QStringLiteral("55"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // The form closes only once the save has gone through, and the navigator must then show the
    // same list object as before, with the new lens already loaded.
    QTRY_COMPARE(navigator.top(), list);
    QTRY_COMPARE(list->controller()->total(), 1);
    // A copy, so it stays valid when the list replaces its rows after the stock change.
    const ContactLensItemCL lens = list->controller()->rows().at(0);
    QCOMPARE(lens.sph, std::optional<QString>(QStringLiteral("-1.25")));
    QCOMPARE(lens.cyl, std::optional<QString>(QStringLiteral("-0.75")));
    // No id was typed, so the record received one while it was being added; the test checks its
    // length.
    QCOMPARE(lens.id.size(), 36);

    list->_updateStock(lens);
    UpdateContactLensStockDialog* stock = nullptr;
    // The assignment sits inside the condition, so each retry searches again until the dialog
    // exists.
    QTRY_VERIFY((stock = list->findChild<UpdateContactLensStockDialog*>()));
    stock->amountField()->setText(QStringLiteral("4"));
    stock->_submit();
    // The 2 entered in the form plus the 4 added here.
    QTRY_COMPARE(list->controller()->rows().at(0).quantity, 6);
  }

  void shouldShowTheListWideAndNarrow_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    QTest::newRow("en 1440") << "en" << 1440;
    QTest::newRow("en 1100") << "en" << 1100;
    QTest::newRow("ar 1440") << "ar" << 1440;
    QTest::newRow("ar 1100") << "ar" << 1100;
  }

  void shouldShowTheListWideAndNarrow() {
    QFETCH(QString, language);
    QFETCH(int, width);
    // The lenses must be in the backend before the list is created, since its first load has to
    // bring all four.
    stockTheShelf();
    QVERIFY(Localizer::instance().load(language));
    Navigator navigator(InventoryPages::contactLensList(services()), {});
    navigator.resize(width, 860);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    auto* list = qobject_cast<ContactLensListScreen*>(navigator.top());
    // The row count is checked along with the loading flag, because a load that ended without
    // bringing the lenses also leaves the flag false.
    QTRY_VERIFY(!list->controller()->loading() && list->controller()->rows().size() == 4);
    list->controller()->setSelected(QStringLiteral("cl-2"), true);

    // The header's button labels depend on the width: 1440 leaves room for them and 1100 does not.
    QCOMPARE(list->headerShowsLabels(), width >= 1400);
    // cl-1 expired yesterday. cl-2 expires today and so counts as soon, while cl-3, 200 days
    // ahead, and cl-4, without a date, count as neither.
    QCOMPARE(list->controller()->expiredCount(), 1);
    QCOMPARE(list->controller()->expiringSoonCount(), 1);
    // Language and width go into the name so that the four rows do not overwrite each other's
    // screenshot.
    QVERIFY(!saveScreenshot(&navigator, QStringLiteral("contact_lens_list_%1_%2").arg(language).arg(width)).isEmpty());
  }

  // Four boxes added while the backend could not take them: the row shows them waiting
  // beside the stock, after an offline reload too, so nobody adds them again.
  void shouldShowAStockChangeHeldOffline_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  void shouldShowAStockChangeHeldOffline() {
    QFETCH(QString, language);
    stockTheShelf();
    QVERIFY(Localizer::instance().load(language));
    Navigator navigator(InventoryPages::contactLensList(services()), {});
    navigator.resize(1440, 860);
    navigator.show();
    auto* list = qobject_cast<ContactLensListScreen*>(navigator.top());
    QTRY_VERIFY(!list->controller()->loading() && list->controller()->rows().size() == 4);
    const std::string adjust = kContactLensPath.toStdString() + "/adjust-stock";
    // Makes one stock adjustment fail with 503, so the change has to be held instead of applied by
    // the backend.
    owner_->backend.inject({{"path", adjust}, {"method", "POST"}, {"status", 503}, {"times", 1}});
    // Works on a copy of the rows, because the iterator into it must stay valid while the stock
    // change alters the controller's own list.
    const auto shelf = list->controller()->rows();
    const auto cl3 = std::find_if(shelf.begin(), shelf.end(), [](const auto& lens) { return lens.id == "cl-3"; });
    QCoro::waitFor(list->controller()->applyStockChange(*cl3, 4));
    // The reload is failed as well. The held change must therefore survive a list that could not
    // be fetched afresh.
    owner_->backend.inject({{"path", kContactLensPath.toStdString()}, {"method", "GET"}, {"status", 503}, {"times", 1}});
    QCoro::waitFor(list->controller()->fetchContactLenses(0));

    // Gathers the text of every cell, so the check does not depend on which column shows the
    // stock. Direction marks are removed first, since they would make equal-looking texts differ.
    QStringList cells;
    QAbstractItemModel* rows = list->table()->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
      for (int column = 0; column < rows->columnCount(); ++column) {
        cells << l10n::withoutLeftToRightMarks(rows->index(row, column).data().toString());
      }
    }
    // 24 in stock plus the 4 held gives 28, shown next to "+4". Building the text through the
    // Localizer lets one check serve both languages.
    const QString held =
        Localizer::instance().text(QStringLiteral("stock_with_held"), {QStringLiteral("28"), QStringLiteral("+4")});
    QVERIFY2(cells.contains(held), qPrintable(cells.join(QStringLiteral(" | "))));
    QVERIFY(!saveScreenshot(&navigator, QStringLiteral("contact_lens_list_held_") + language).isEmpty());
  }

  void shouldShowTheDetailsEditAndStockDialogsInEitherLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  void shouldShowTheDetailsEditAndStockDialogsInEitherLanguage() {
    QFETCH(QString, language);
    stockTheShelf();
    QVERIFY(Localizer::instance().load(language));
    Navigator navigator(InventoryPages::contactLensList(services()), {});
    navigator.resize(1440, 900);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    auto* list = qobject_cast<ContactLensListScreen*>(navigator.top());
    QTRY_VERIFY(!list->controller()->loading() && list->controller()->rows().size() == 4);
    const ContactLensItemCL toric = rowWithId(list, QStringLiteral("cl-2"));

    list->_viewItem(toric);
    // Looked up without waiting, so _viewItem must create the dialog as a child of the list before
    // it returns.
    auto* details = list->findChild<AppDialog*>(QStringLiteral("contactLensDetailsDialog"));
    QVERIFY(details);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    QVERIFY(!saveScreenshot(details, QStringLiteral("contact_lens_details_") + language).isEmpty());
    details->reject();

    // cl-2 has 3 in stock, so the amount 3 shows both outcomes: 6 after adding, and an empty stock
    // after removing.
    for (const auto& [mode, name] : {std::pair{ContactLensStockChange::Mode::Add, "add"},
                                     std::pair{ContactLensStockChange::Mode::Remove, "remove"}}) {
      UpdateContactLensStockDialog stock(list, toric);
      stock.setMode(mode);
      stock.amountField()->setText(QStringLiteral("3"));
      // open returns at once, where exec would block the test before the screenshot.
      stock.dialog()->open();
      QVERIFY(QTest::qWaitForWindowExposed(stock.dialog()));
      QVERIFY(!saveScreenshot(stock.dialog(), QStringLiteral("contact_lens_stock_%1_%2").arg(name, language)).isEmpty());
      stock.dialog()->reject();
    }

    list->editItem(toric);
    auto* edit = qobject_cast<EditContactLensPage*>(navigator.top());
    QVERIFY(edit);
    // The selected option's data is compared, not its visible text. The wait allows the form to
    // fill itself from the record after the page is pushed.
    QTRY_COMPARE(edit->form()->choice(QStringLiteral("cyl"))->currentData().toString(), QStringLiteral("-1.25"));
    QVERIFY(!saveScreenshot(&navigator, QStringLiteral("contact_lens_form_edit_") + language).isEmpty());
    // Returns to the list so that the new form opens from there and not on top of the edit page.
    navigator.pop();

    auto* add = new AddContactLensPage(services());
    navigator.push(add);
    choose(add->form()->choice(QStringLiteral("lens_type")), QStringLiteral("Toric"));
    choose(add->form()->choice(QStringLiteral("sph")), QStringLiteral("-1.25"));
    choose(add->form()->choice(QStringLiteral("cyl")), QStringLiteral("-0.75"));
    QVERIFY(!saveScreenshot(&navigator, QStringLiteral("contact_lens_form_new_toric_") + language).isEmpty());
  }

  void shouldSaveACodeBeforeTheLabelDialogOpens() {
    stockTheShelf();
    Navigator navigator(InventoryPages::contactLensList(services()), {});
    navigator.resize(1440, 860);
    navigator.show();
    auto* list = qobject_cast<ContactLensListScreen*>(navigator.top());
    QTRY_VERIFY(!list->controller()->loading() && list->controller()->rows().size() == 4);
    // The table's action takes a row number, so the lens is searched for by its unusable barcode
    // rather than assumed to be at a fixed place.
    const int row = int(std::find_if(list->controller()->rows().begin(), list->controller()->rows().end(),
                                     [](const ContactLensItemCL& lens) { return lens.barcode == QStringLiteral("null"); }) -
                        list->controller()->rows().begin());

    list->table()->actionTriggered(row, QStringLiteral("barcode"));

    // Once the dialog exists, the PUT is looked for without further waiting. This is what proves
    // that the code was saved before the dialog opened.
    QTRY_VERIFY(list->findChild<BarcodeDialog*>() != nullptr);
    // Ends up holding the last PUT received. If there was none it stays null, and the path
    // comparison below fails.
    Json put;
    for (const Json& request : owner_->backend.receivedRequests()) {
      if (request.at("method") == "PUT") {
        put = request;
      }
    }
    QCOMPARE(put["path"], Json("/api/inventory/contact-lenses/cl-4"));
    // The recorded body is JSON kept as text inside the recorded request, so it has to be parsed
    // once more.
    const std::string code = Json::parse(put["body"].get<std::string>())["barcode"].get<std::string>();
    QCOMPARE(int(code.size()), 7);
    // The list must take over the very code that was sent, not merely show some code.
    QTRY_COMPARE(rowWithId(list, QStringLiteral("cl-4")).barcode, QString::fromStdString(code));
  }

 private:
  // Reads from owner_, so it can be called only between initTestCase and cleanupTestCase.
  FrameServices services() { return {*owner_->api, owner_->network, nullptr}; }

  // Finds the option by its data, which stays the same when the language changes the visible text.
  // QComboBox does not emit activated for a change made in code, so the signal is sent by hand, as
  // if a user had chosen. A failed check here leaves this helper, not the calling test.
  static void choose(QComboBox* box, const QString& value) {
    const int index = box->findData(value);
    QVERIFY2(index >= 0, qPrintable(value));
    box->setCurrentIndex(index);
    emit box->activated(index);
  }

  // Returns a copy, or a default record when the id is not in the list, so it can be polled inside
  // QTRY_COMPARE while rows are still changing.
  static ContactLensItemCL rowWithId(ContactLensListScreen* list, const QString& id) {
    for (const ContactLensItemCL& lens : list->controller()->rows()) {
      if (lens.id == id) {
        return lens;
      }
    }
    return {};
  }

  // Posts the lenses one after another, each waited for, under the shop's own user id. The loop
  // takes every lens by value because it adds that key. A failed post marks the test as failed but
  // returns only from this helper.
  void stockTheShelf() {
    for (Json lens : contactLensShelf()) {
      lens["user_id"] = SignedInOwner::kShop.toStdString();
      const ApiResult posted = QCoro::waitFor(owner_->api->post(kContactLensPath, lens));
      QVERIFY(posted.ok());
    }
  }

  std::unique_ptr<SignedInOwner> owner_;
};

// As with any Q_OBJECT class defined in a .cpp, the .moc include that follows is required for
// linking.
ZZ_TEST_MAIN(contact_lens_screens_test, ContactLensScreensTest)
#include "contact_lens_screens_test.moc"
