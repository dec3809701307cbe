// The frame screens as the shop's staff use them, against the local backend: the list,
// the form, the details, stock and label dialogs and the import wizard and report, with
// screenshots in English and Arabic.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "chosen_file_dialogs.h"
#include "core/navigator.h"
#include "file_selector/file_dialogs.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "pdf_file_printer.h"
#include "pdf_probe.h"
#include "private_user_folders.h"
#include "screens/inventory/barcode_labels/barcode_dialog.h"
#include "screens/inventory/bulk_import/bulk_import_wizard.h"
#include "screens/inventory/bulk_import/import_report_dialog.h"
#include "screens/inventory/frames/add_frame_screen.h"
#include "screens/inventory/frames/frame_details_dialog.h"
#include "screens/inventory/frames/frame_form.h"
#include "screens/inventory/frames/frame_list_screen.h"
#include "screens/inventory/frames/model/frame_list_controller.h"
#include "screens/inventory/frames/update_stock_dialog.h"
#include "screens/inventory/inventory_pages.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/state/currency_provider.h"
#include "screenshot.h"
#include "services/barcode/label_preset.h"
#include "services/http/api_service.h"
#include "signed_in_owner.h"
#include "top_level_windows.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_search_field.h"
#include "widgets/app_table_header.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;


// The dialog and form tests lean on these values: stock 3 lies below the minimum 5, so removing 2
// leaves 1, removing 4 is too many and removing 3 just fits. The selling price 1500 is the text
// the form test expects. The id and barcode match those of item(), so change both together.
FrameModel aFrame() {
  return FrameModel{.id = "f-1",
                    .barcode = "4100001",
                    .brand = "Lumen",
                    .model_number = "LM-210",
                    .color = "Black",
                    .size = "52-18-140",
                    .frame_type = "Full Rim",
                    .shape = "Rectangle",
                    .gender = "Unisex",
                    .purchase_price = 40,
                    .selling_price = 1500,
                    .stock_quantity = 3,
                    .min_stock_level = 5,
                    .supplier_name = "Harbour Frames Ltd",
                    .supplier_contact = "+15550120",
                    .description = "Matte acetate, spring hinges"};
}

}  // namespace

// One signed-in owner serves the whole run and is reset before each test, while the file dialogs
// and the printer are made anew. Tests reach these through services() and outlets(), which hand
// out raw pointers to the fixture's members, so a screen must not outlive the test that built it.
class FrameScreensTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once, ahead of everything else. The owner made here is kept for all tests,
  // which is why init() has to reset it.
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    useApplicationAssets(build_paths::sourceAssetsDir());
  }

  // Runs before each data row as well as each plain test. The new ChosenFileDialogs starts without
  // a chosen path or recorded requests from an earlier row, which the checks on requests need.
  // English is loaded here, so a test that compares English wording without loading a language
  // does not depend on the test before it.
  void init() {
    owner_->reset();
    dialogs_ = std::make_shared<ChosenFileDialogs>();
    printer_ = std::make_shared<PdfFilePrinter>(folder_.filePath(QStringLiteral("printed.pdf")));
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Qt Test calls this even when a check has failed and returned early, so windows left open by a
  // failed row are closed before the next one looks for its own.
  void cleanup() { TopLevelWindows::closeAll(); }

  // This destroys the owner, unlike owner_->reset() in init(), which calls the owner's own reset
  // and keeps the object.
  void cleanupTestCase() { owner_.reset(); }

  void shouldStandInTwoColumnsFrom1140Wide_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("twoColumns");

    QTest::newRow("en, narrow") << "en" << 900 << false;
    QTest::newRow("en, wide") << "en" << 1300 << true;
    QTest::newRow("ar, narrow") << "ar" << 900 << false;
    QTest::newRow("ar, wide") << "ar" << 1300 << true;
  }

  // The two widths lie on either side of 1140, and both languages run because the texts and the
  // reading direction differ. Given a frame, the form comes up filled, so the price 1500 must read
  // "1500", without decimals or grouping.
  void shouldStandInTwoColumnsFrom1140Wide() {
    QFETCH(QString, language);
    QFETCH(int, width);
    QVERIFY(Localizer::instance().load(language));
    AddFrameScreen page(services(), aFrame());
    page.resize(width, 900);
    page.show();
    // Qt delivers the resize of a hidden widget when it is shown, so the column layout is read
    // only after the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QTEST(page.form()->isTwoColumns(), "twoColumns");
    QCOMPARE(page.form()->field("sellingCtrl")->text(), QStringLiteral("1500"));
    QVERIFY(!saveScreenshot(&page, QStringLiteral("frame_form_%1_%2").arg(language).arg(width)).isEmpty());
  }

  // A refused save must cost the user nothing: the screen does not close, the typed brand is still
  // there, the save button can be pressed again and the server's reason is shown.
  void shouldKeepTheFormOpenAsTypedWhenTheBackendRefusesTheFrame() {
    // Makes the backend answer the save with status 422. Its message has quotation marks in it,
    // and the check below looks for a later part of the sentence.
    owner_->backend.inject({{"path", "/api/inventory/frames"},
                            {"method", "POST"},
                            {"status", 422},
                            {"body", {{"message", "\"brand\" is taken by another supplier"}}}});
    AddFrameScreen page(services(), std::nullopt);
    page.show();
    // The spy has to be connected before the submit, or a closing signal sent during it would go
    // uncounted.
    QSignalSpy closed(&page, &AddFrameScreen::closedWith);
    const std::pair<const char*, const char*> typed[] = {
        {"brandCtrl", "Aurum"}, {"modelCtrl", "AU-1"}, {"purchaseCtrl", "80"}, {"sellingCtrl", "210"}, {"stockCtrl", "2"}};
    for (const auto& [field, text] : typed) {
      page.form()->field(field)->setText(QString::fromLatin1(text));
    }

    // The submit returns before the answer has come, so the test waits for the button to stop
    // being busy. That wait would also end at once if nothing had been sent; the message checked
    // below is what proves that the refusal arrived.
    page.form()->_submit();
    QTRY_VERIFY(!page.form()->saveButton()->isBusy());

    QCOMPARE(closed.size(), 0);
    QCOMPARE(page.form()->field("brandCtrl")->text(), QStringLiteral("Aurum"));
    QVERIFY(page.form()->saveButton()->isEnabled());
    // The message is searched from the page's window, not from the form, and its text is printed
    // when the check fails.
    auto* shown = page.window()->findChild<FloatingMessage*>();
    QVERIFY(shown);
    QVERIFY(shown->isError());
    QVERIFY2(shown->text().contains(QStringLiteral("taken by another supplier")), qPrintable(shown->text()));
  }

  // The rows pin the exact limit: 1179 still shows icons and 1180 is the first width with labels.
  void shouldShowHeaderActionsAsIconsBelow1180Wide_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("labelled");

    QTest::newRow("narrow") << 1000 << false;
    QTest::newRow("just below") << 1179 << false;
    QTest::newRow("wide") << 1180 << true;
  }

  void shouldShowHeaderActionsAsIconsBelow1180Wide() {
    QFETCH(int, width);
    FrameListScreen list(services(), {});
    list.resize(width, 800);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    QTEST(list.headerShowsLabels(), "labelled");
    // The labels do not depend on the data, but the first load is waited for so that it ends
    // before the list goes out of scope.
    QTRY_VERIFY(!list.controller()->loading());
  }

  // The banner over ticked frames counts them in the language's plural form; ticked
  // frames need not be on the page.
  void shouldCountTheTickedFramesInTheLanguage_data() {
    // Arabic has separate plural forms for one, two, three to ten, and eleven upwards, and each
    // has a row here. The forms for one and two spell the count in words, so only 3 and 11 show a
    // digit.
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("ticked");
    QTest::addColumn<QString>("text");
    QTest::newRow("English, one") << "en" << 1 << "1 frame selected";
    QTest::newRow("English, two") << "en" << 2 << "2 frames selected";
    QTest::newRow("Arabic, one") << "ar" << 1 << "تم تحديد إطار واحد";
    QTest::newRow("Arabic, two") << "ar" << 2 << "تم تحديد إطارين";
    QTest::newRow("Arabic, three") << "ar" << 3 << "تم تحديد 3 إطارات";
    QTest::newRow("Arabic, eleven") << "ar" << 11 << "تم تحديد 11 إطارًا";
  }

  void shouldCountTheTickedFramesInTheLanguage() {
    QFETCH(QString, language);
    QFETCH(int, ticked);
    QFETCH(QString, text);
    QVERIFY(Localizer::instance().load(language));
    FrameListScreen list(services(), {});
    list.resize(1280, 860);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_VERIFY(!list.controller()->loading());
    // Selection goes by id, so made-up ids such as "elsewhere-0" count although the list has no
    // such rows. Three passes give three ids and the text for three.
    for (int frame = 0; frame < ticked; ++frame) {
      list.controller()->setSelected(QStringLiteral("elsewhere-%1").arg(frame), true);
    }
    QStringList shown;
    // Every label of the banner that has text is collected, without its direction marks, and
    // compared with a list of one. A second text in the banner would therefore fail the test, as
    // would a missing one.
    for (const QLabel* label : list.selectionBanner()->findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) {
        shown << l10n::withoutLeftToRightMarks(label->text());
      }
    }
    QCOMPARE(shown, QStringList{text});
    // One screenshot per language is enough, so only the row with a single ticked frame takes it.
    if (ticked == 1) {
      QVERIFY(!saveScreenshot(&list, QStringLiteral("frame_list_one_ticked_") + language).isEmpty());
    }
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Brand badges, type pills and stock pills in either language, and the heading's box
  // that ticks the page and clears the whole selection.
  void shouldShowBadgesAndPillsAndSelectThePageFromTheHeading_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Arabic") << QStringLiteral("ar");
  }

  void shouldShowBadgesAndPillsAndSelectThePageFromTheHeading() {
    QFETCH(QString, language);
    struct Stocked {
      const char* id;
      const char* brand;
      const char* type;
      int stock;
      int minimum;
    };
    // One frame for each stock state: 0 is out of stock, 3 is under the minimum of 5, and 1200 is
    // well above it and long enough to show how large numbers are written. The lower-case "lumen"
    // shows that the badge takes a capital, and the empty type of "f-in" shows the dash.
    const Stocked stocked[] = {{"f-out", "lumen", "Full Rim", 0, 5},
                               {"f-low", "Aurum", "Rimless", 3, 5},
                               {"f-in", "Vista", "", 1200, 5}};
    for (const Stocked& row : stocked) {
      FrameModel frame = aFrame();
      frame.id = QString::fromLatin1(row.id);
      frame.user_id = SignedInOwner::kShop;
      // Gives each frame its own seven-digit code: "f-out" has 5 characters and stock 0, so 5 * 7
      // + 0 = 35 makes 4100035; "f-low" gives 35 + 3 = 38 and 4100038; "f-in" gives 4 * 7 + 0 = 28
      // and 4100028. Other ids or quantities could make two codes equal or change their length.
      frame.barcode = QStringLiteral("41000") + QString::number(frame.id.size() * 7 + row.stock % 10);
      frame.brand = QString::fromLatin1(row.brand);
      frame.model_number = frame.id.toUpper();
      frame.frame_type = QString::fromLatin1(row.type);
      frame.stock_quantity = row.stock;
      frame.min_stock_level = row.minimum;
      // The frames are posted straight to the backend before the list exists, so that its first
      // load already finds them.
      const ApiResult posted =
          QCoro::waitFor(owner_->api->post(QStringLiteral("/api/inventory/frames"), frame.toJson()));
      QVERIFY(posted.ok());
    }
    QVERIFY(Localizer::instance().load(language));
    FrameListScreen list(services(), {});
    list.resize(1280, 860);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_COMPARE(list.controller()->rows().size(), 3);
    QTRY_VERIFY(!list.controller()->loading());

    const QAbstractItemModel* model = list.table()->model();
    // Rows are looked up by id, so the checks do not rest on the order in which the backend
    // returns the frames. An id that is not on the page gives -1.
    const auto rowOf = [&list](const char* id) {
      const QList<FrameModel>& rows = list.controller()->rows();
      for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).id == QLatin1String(id)) {
          return row;
        }
      }
      return -1;
    };
    // Cells are read through the model and its roles, not from painted pixels. Column 1 holds the
    // brand, 5 the type and 7 the stock; moving a column means changing these numbers.
    const auto cell = [model](int row, int column, int role) { return model->index(row, column).data(role); };
    const int out = rowOf("f-out");
    const int low = rowOf("f-low");
    const int in = rowOf("f-in");
    QCOMPARE(cell(out, 1, AppTableModel::MarkRole).toString(), QStringLiteral("L"));
    QCOMPARE(cell(out, 1, Qt::ToolTipRole).toString(), QStringLiteral("lumen"));
    QCOMPARE(cell(out, 5, Qt::DisplayRole).toString(), QStringLiteral("Full Rim"));
    QVERIFY(cell(out, 5, AppTableModel::ColorRole).isValid());
    QCOMPARE(cell(in, 5, Qt::DisplayRole).toString(), QStringLiteral("—"));
    QVERIFY2(!cell(in, 5, AppTableModel::ColorRole).isValid(), "no type is a plain dash, not a pill");
    // The expected texts are made from the loaded language, so this must stay below the load. The
    // comparison is exact and includes the direction marks that keep a number in order within
    // Arabic text. The tuple's row number is the one found by id above.
    const std::tuple<int, QString, QRgb> pills[] = {
        {out, l10n::text("out_of_stock"), ui::colors::danger},
        {low, l10n::text("low_stock_badge", {l10n::leftToRight(QStringLiteral("3"))}), ui::colors::warning},
        {in, l10n::leftToRight(StockUi::qty(1200.0)), ui::colors::success}};
    for (const auto& [row, text, color] : pills) {
      QCOMPARE(cell(row, 7, Qt::DisplayRole).toString(), text);
      QCOMPARE(cell(row, 7, AppTableModel::ColorRole).value<QRgb>(), color);
    }
    // The box that selects the page is drawn by the table's header; there must be no separate
    // check box widget under this name.
    QVERIFY(!list.findChild<QCheckBox*>(QStringLiteral("selectAllFrames")));

    // Reads the box's state from the heading of column 0. A heading without a state would also
    // read as Unchecked, since that is the value zero, so the Checked comparison below is the one
    // that proves the box works.
    const auto heading = [model] {
      return model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).value<Qt::CheckState>();
    };
    auto* header = qobject_cast<AppTableHeader*>(list.table()->horizontalHeader());
    QVERIFY(header);
    // A frame that is not on the page leaves the box unticked. The click then adds the page's
    // three frames to it, which makes 1 + 3 = 4 selected.
    list.controller()->setSelected(QStringLiteral("on-another-page"), true);
    QCOMPARE(heading(), Qt::Unchecked);
    // The click goes to the viewport, because a Qt header view receives its mouse events there.
    // The position comes from the header's own box rectangle, so it holds in both reading
    // directions.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->checkBox(0).center().toPoint());
    QCOMPARE(list.controller()->selection().size(), 4);
    QCOMPARE(heading(), Qt::Checked);
    QVERIFY(!saveScreenshot(&list, QStringLiteral("frame_list_cells_") + language).isEmpty());
    // The second click drops all four, including the one from another page, and not just the three
    // rows in view.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->checkBox(0).center().toPoint());
    QVERIFY2(list.controller()->selection().isEmpty(), "clearing the heading empties the whole selection");

    // A page without rows never shows its box ticked, even with frames selected elsewhere.
    list.controller()->setSelected(QStringLiteral("f-in"), true);
    // The search empties the page while "f-in" remains selected. Both waits are needed before the
    // heading is read, as the rows can be empty while a load is still running.
    QTest::keyClicks(list.searchField()->editor(), QStringLiteral("nothing-like-it"));
    QTRY_VERIFY(list.controller()->rows().isEmpty());
    QTRY_VERIFY(!list.controller()->loading());
    QCOMPARE(heading(), Qt::Unchecked);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldShowTheDialogsWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  // Each dialog is opened, photographed and closed before the next, so that each picture shows one
  // of them. The page underneath is only their parent.
  void shouldShowTheDialogsWhole() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    QWidget page;
    page.resize(1200, 800);
    page.show();

    // Held in a QPointer, which turns null if the dialog is deleted, so closing it cannot leave a
    // dangling pointer behind.
    QPointer<AppDialog> details = FrameDetailsDialog::viewFrame(&page, services(), aFrame(), {});
    QVERIFY(QTest::qWaitForWindowExposed(details));
    QVERIFY(!saveScreenshot(details, "frame_details_" + language).isEmpty());
    details->close();

    UpdateStockDialog stock(&page, aFrame());
    stock.dialog()->open();
    // Removing 2 from a stock of 3 must show 1 left. The pill uses the true minus sign U+2212, so
    // a comparison with a plain hyphen would fail.
    stock.setMode(StockChange::Mode::Remove);
    stock.quantityField()->setText(QStringLiteral("2"));
    QVERIFY(QTest::qWaitForWindowExposed(stock.dialog()));
    QCOMPARE(stock.dialog()->findChild<QLabel*>(QStringLiteral("stockChangePill"))->text(), QStringLiteral("\u22122"));
    QCOMPARE(stock.dialog()->findChild<QLabel*>(QStringLiteral("stockAfter"))->text(), QStringLiteral("1"));
    QVERIFY(!saveScreenshot(stock.dialog(), "frame_stock_" + language).isEmpty());
    stock.dialog()->close();

    auto* labels = new BarcodeDialog(&page, outlets(), item(), LabelSettings{});
    labels->dialog()->open();
    QVERIFY(QTest::qWaitForWindowExposed(labels->dialog()));
    QVERIFY(!saveScreenshot(labels->dialog(), "frame_labels_" + language).isEmpty());
    labels->dialog()->close();

    QPointer<AppDialog> wizard = BulkImportWizard::open(&page, dialogs_.get(), ImportLook::frames(), {});
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    QVERIFY(!saveScreenshot(wizard, "frame_import_wizard_" + language).isEmpty());
    wizard->close();

    // The second failure has neither an index nor a reason, so the report must also open on an
    // entry that names only the item. The braces matter: nlohmann reads a list of name and value
    // pairs as an object, and the list around the two objects as an array.
    QPointer<AppDialog> report = ImportReportDialog::open(
        &page, ImportLook::frames(),
        Json{{"successCount", 12},
             {"failedCount", 2},
             {"failures",
              {{{"index", 4}, {"identifier", "Lumen LM-9"}, {"reason", "the selling price must be above 0"}},
               {{"identifier", "Vista"}}}}});
    QVERIFY(QTest::qWaitForWindowExposed(report));
    QVERIFY(!saveScreenshot(report, "frame_import_report_" + language).isEmpty());
    report->close();
  }

  // Follows one dialog through three tries on a stock of 3: Enter confirms nothing, 4 is refused
  // because it would go below zero, and 3 is accepted because taking the last piece is allowed.
  void shouldKeepTheStockDialogOpenUntilTheQuantityCanBeApplied() {
    QWidget page;
    UpdateStockDialog stock(&page, aFrame());
    stock.dialog()->open();
    QVERIFY(QTest::qWaitForWindowExposed(stock.dialog()));
    stock.setMode(StockChange::Mode::Remove);
    stock.quantityField()->setText(QStringLiteral("1"));
    QTest::keyClick(stock.quantityField(), Qt::Key_Return);
    QVERIFY2(!stock.result(), "Enter in the quantity field confirms nothing");
    stock.quantityField()->setText(QStringLiteral("4"));

    stock._confirm();
    QVERIFY(!stock.result());
    stock.quantityField()->setText(QStringLiteral("3"));
    stock._confirm();

    // The change is signed, so removing 3 gives -3. With value_or an empty result is not
    // dereferenced but compared through a default one.
    QCOMPARE(stock.result().value_or(StockUpdateResult{}).delta, -3);
  }

  // 38.3 by 24.6 is off the first preset, 38 by 25, by 0.3 and 0.4, both within half a millimetre,
  // so preset 0 is chosen. The width field still shows 38.3: the match does not round the stored
  // size. 60 by 30 is near no preset and counts as custom.
  void shouldChooseThePresetWithinHalfAMillimetre_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("widthField");

    QTest::newRow("38 by 25") << 38.0 << 25.0 << 0 << "38.0";
    QTest::newRow("38.3 by 24.6") << 38.3 << 24.6 << 0 << "38.3";
    QTest::newRow("60 by 30") << 60.0 << 30.0 << LabelPreset::kCustom << "60.0";
  }

  void shouldChooseThePresetWithinHalfAMillimetre() {
    QFETCH(double, width);
    QFETCH(double, height);
    QWidget page;

    BarcodeDialog labels(&page, outlets(), item(), LabelSettings{.size = {width, height}});

    QTEST(labels.presetIndex(), "preset");
    QTEST(labels.widthField()->text(), "widthField");
    // Going from a preset to custom keeps that preset's size as the starting point, so the fields
    // show preset 6's 70.0 by 12.0 and not the size the dialog was opened with.
    labels.choosePreset(6);
    labels.choosePreset(LabelPreset::kCustom);
    QCOMPARE(labels.widthField()->text(), QStringLiteral("70.0"));
    QCOMPARE(labels.heightField()->text(), QStringLiteral("12.0"));
  }

  // The rows with a wrong count keep the width at 38, and those with a wrong width keep the count
  // at 1, so each has a single reason for refusal and the error must stand at that field.
  void shouldRefuseLabelsItCannotPrint_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("field");

    QTest::newRow("more than a thousand labels") << "1001" << "38" << int(LabelField::Count);
    QTest::newRow("no labels") << "0" << "38" << int(LabelField::Count);
    QTest::newRow("too narrow for a barcode") << "1" << "13.9" << int(LabelField::Width);
    QTest::newRow("wider than a roll") << "1" << "300.5" << int(LabelField::Width);
  }

  // A refusal has to come before any effect: the code is not saved and the user is not asked for a
  // file name.
  void shouldRefuseLabelsItCannotPrint() {
    QFETCH(QString, count);
    QFETCH(QString, width);
    QFETCH(int, field);
    QWidget page;
    int saves = 0;
    BarcodeHelper::Item labelled = item();
    // The count is captured by reference and belongs to the test, which waits for the save to
    // finish before reading it. The body awaits nothing, so it runs through in one go.
    labelled.save = [&saves](QString) -> QCoro::Task<WriteOutcome> {
      ++saves;
      co_return WriteOutcome::sent();
    };
    auto* labels = new BarcodeDialog(&page, outlets(), labelled, LabelSettings{});
    // Custom is chosen before the width is typed, because choosing a preset sets the size fields
    // and could overwrite what was typed.
    labels->choosePreset(LabelPreset::kCustom);
    labels->countField()->setText(count);
    labels->widthField()->setText(width);

    QCoro::waitFor(labels->doSave());

    QVERIFY(!labels->fieldError(LabelField(field)).isEmpty());
    QCOMPARE(saves, 0);
    QVERIFY(dialogs_->requests.isEmpty());
  }

  // All three count as having no barcode: an empty text, the word "null", and a code that merely
  // repeats the item's id, here "f-1".
  void shouldSaveAGeneratedCodeBeforeTheDialogOpens_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("none") << "";
    QTest::newRow("null") << "null";
    QTest::newRow("the item's id") << "f-1";
  }

  void shouldSaveAGeneratedCodeBeforeTheDialogOpens() {
    QFETCH(QString, stored);
    QWidget page;
    QStringList saved;
    const BarcodeHelper::SaveCode save = [&saved](QString code) -> QCoro::Task<WriteOutcome> {
      saved << code;
      co_return WriteOutcome::sent();
    };

    // When this returns, the new code has been handed to the save exactly once and the dialog
    // stands under the page. The field must show that same code, or the labels would carry one the
    // shop's records do not have.
    QCoro::waitFor(BarcodeHelper::showBarcodeDialog(&page, outlets(), "Rs", stored, save, "f-1", "Lumen - LM", 1500));

    QCOMPARE(saved.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{7}$")).match(saved.first()).hasMatch());
    auto* labels = page.findChild<BarcodeDialog*>();
    QVERIFY(labels);
    QCOMPARE(labels->codeField()->text(), saved.first());
  }

  // Covers both ways out of the dialog: a file chosen by the user, then the printer. The code is
  // saved once for the whole batch, however many labels are made.
  void shouldSaveThreeLabelsAsAPdfAndPrintThem() {
    QWidget page;
    QStringList saved;
    BarcodeHelper::Item labelled = item();
    labelled.save = [&saved](QString code) -> QCoro::Task<WriteOutcome> {
      saved << code;
      co_return WriteOutcome::sent();
    };
    dialogs_->path = folder_.filePath(QStringLiteral("labels.pdf"));
    auto* labels = new BarcodeDialog(&page, outlets(), labelled, LabelSettings{});
    labels->countField()->setText(QStringLiteral("3"));
    QCoro::waitFor(labels->doSave());

    QCOMPARE(saved, QStringList({"4100001"}));
    QCOMPARE(dialogs_->requests.size(), 1);
    QCOMPARE(dialogs_->requests.first().suggestedName, QStringLiteral("Barcode-4100001.pdf"));
    const PdfProbe pdf(*dialogs_->path);
    const QList<QSizeF> pages = pdf.pageSizes();
    QCOMPARE(pages.size(), 3);
    // PDF sizes are in points, 72 to the inch of 25.4 mm. A label 38 mm wide is about 107.7
    // points, and 107.7 * 25.4 / 72 gives 38 again; qRound takes up the small difference.
    QCOMPARE(qRound(pages[0].width() * 25.4 / 72), 38);
    QCOMPARE(qRound(pages[0].height() * 25.4 / 72), 25);
    // The price is looked for on one label and the barcode on another, so the later pages are
    // shown to be more than blank sheets.
    QVERIFY(pdf.text(1).contains(QStringLiteral("Rs1500/-")));
    QCOMPARE(pdf.code128(2), QStringList({"4100001"}));

    // A second dialog with untouched settings prints a single label, hence the one page below.
    auto* printing = new BarcodeDialog(&page, outlets(), labelled, LabelSettings{});
    QCoro::waitFor(printing->doPrint());
    QCOMPARE(printer_->jobNames(), QStringList({"Barcodes-4100001"}));
    QCOMPARE(PdfProbe(printer_->outputPath()).pageSizes().size(), 1);
  }

  // A code kept for the next sync closes the dialog just as a sent one does, but with a warning
  // tone. Only a refusal leaves it open. Enum values travel as int, which needs no registration as
  // a column type.
  void shouldSayWhatBecameOfTheCode_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("tone");
    QTest::newRow("sent") << int(WriteOutcome::Kind::Sent) << "" << true << "Barcode saved"
                          << int(FloatingMessage::Tone::Success);
    QTest::newRow("kept offline") << int(WriteOutcome::Kind::Kept) << "" << true
                                  << "Saved offline. It will be sent at the next sync."
                                  << int(FloatingMessage::Tone::Warning);
    QTest::newRow("refused") << int(WriteOutcome::Kind::Refused) << "" << false
                             << "Barcode not saved: the server is tired" << int(FloatingMessage::Tone::Error);
    QTest::newRow("carried by another item") << int(WriteOutcome::Kind::Refused) << "DUPLICATE_BARCODE" << false
                                             << "Barcode not saved: another item of the shop already carries this barcode"
                                             << int(FloatingMessage::Tone::Error);
  }

  void shouldSayWhatBecameOfTheCode() {
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(bool, closes);
    QFETCH(QString, message);
    QFETCH(int, tone);
    QWidget page;
    BarcodeHelper::Item labelled = item();
    // An empty code plays a refusal or success without an answer body: null and no status. With a
    // code, the body holds it and the status is 409. The message is the same in every row, so the
    // duplicate row proves that the dialog words that case itself instead of repeating the
    // server's text.
    labelled.save = [kind, code](QString) -> QCoro::Task<WriteOutcome> {
      const bool answered = !code.isEmpty();
      co_return WriteOutcome{WriteOutcome::Kind(kind),
                             answered ? nlohmann::ordered_json{{"code", code.toStdString()}} : nullptr,
                             answered ? std::optional<int>(409) : std::nullopt, "the server is tired"};
    };
    auto* labels = new BarcodeDialog(&page, outlets(), labelled, LabelSettings{});
    labels->dialog()->open();

    QCoro::waitFor(labels->doSaveDb());

    QCOMPARE(labels->dialog()->isVisible(), !closes);
    // On the page, or on the dialog (a child of the page) while it stays open.
    const QList<FloatingMessage*> shown = page.findChildren<FloatingMessage*>();
    // Exactly one message may appear, so a success text followed by a second notice would fail
    // here.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->text(), message);
    QCOMPARE(int(shown.first()->tone()), tone);
  }

  void shouldSayWhenTheLabelsCannotBePrinted() {
    // The folder does not exist, so the PDF cannot be written. The printer is replaced before
    // outlets() is called, as a dialog keeps the pointer it was given. The job name is recorded
    // even though the job fails.
    printer_ = std::make_shared<PdfFilePrinter>(
        folder_.filePath(QStringLiteral("no such folder/printed.pdf")));
    QWidget page;
    auto* labels = new BarcodeDialog(&page, outlets(), item(), LabelSettings{});

    QCoro::waitFor(labels->doPrint());

    QCOMPARE(printer_->jobNames(), QStringList({"Barcodes-4100001"}));
    const QList<FloatingMessage*> shown = page.findChildren<FloatingMessage*>();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->text(), l10n::text("labels_not_printed"));
    QVERIFY(shown.first()->isError());
  }

  // Stock Control, Frames, a new frame, found by search, four more in stock, a label
  // PDF, deleted; then without a network.
  void shouldTakeANewUserThroughTheFrameInventory() {
    Navigator navigator(InventoryPages::stockControl(services()), {});
    navigator.resize(1280, 860);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    QVERIFY(!saveScreenshot(&navigator, QStringLiteral("stock_control_en")).isEmpty());
    QTest::mouseClick(navigator.findChild<KitButton*>(QStringLiteral("framesView")), Qt::LeftButton);
    auto* list = qobject_cast<FrameListScreen*>(navigator.top());
    QVERIFY(list);
    // The first load is finished before the add screen covers the list, so the later total can
    // only come from the new frame.
    QTRY_VERIFY(!list->controller()->loading());

    QTest::mouseClick(list->findChild<KitButton*>(QStringLiteral("addFrame")), Qt::LeftButton);
    auto* add = qobject_cast<AddFrameScreen*>(navigator.top());
    QVERIFY(add);
    const std::pair<const char*, const char*> typed[] = {{"brandCtrl", "Aurum"}, {"modelCtrl", "AU-700"},
                                                         {"purchaseCtrl", "80"}, {"sellingCtrl", "210"},
                                                         {"stockCtrl", "2"}};
    // Here the text goes in as key presses, so the fields' own input handling takes part, which
    // setText would pass by.
    for (const auto& [field, text] : typed) {
      QTest::keyClicks(add->form()->field(field), QString::fromLatin1(text));
    }
    QTest::mouseClick(add->form()->saveButton(), Qt::LeftButton);
    // The save ends in the event loop, so both checks poll: first for the list to be back on top,
    // then for the total to count the new frame.
    QTRY_COMPARE(navigator.top(), list);
    QTRY_COMPARE(list->controller()->total(), 1);

    QTest::keyClicks(list->searchField()->editor(), QStringLiteral("aur"));
    // With one frame in the shop the row count would be 1 without any filter, so the request
    // itself is checked for the search text.
    QTRY_VERIFY(lastFrameQuery().contains(QStringLiteral("q=aur")));
    QTRY_COMPARE(list->controller()->rows().size(), 1);
    // Copied, because a reload replaces the rows. No barcode was typed, yet the stored frame has
    // one of seven characters.
    const FrameModel frame = list->controller()->rows().at(0);
    QCOMPARE(frame.stock_quantity, 2);
    QCOMPARE(frame.barcode.size(), 7);

    list->_updateFrameStock(frame);
    UpdateStockDialog* stock = nullptr;
    // The dialog appears some time after the call, so it is searched for until found; the inner
    // parentheses mark the assignment as meant.
    QTRY_VERIFY((stock = list->findChild<UpdateStockDialog*>()));
    stock->quantityField()->setText(QStringLiteral("4"));
    QVERIFY(QTest::qWaitForWindowExposed(stock->dialog()));
    QTest::mouseClick(stock->confirmButton(), Qt::LeftButton);
    // The result is there as soon as the click returns, while the row changes from 2 to 2 + 4 = 6
    // only after the backend has answered.
    QVERIFY(stock->result().has_value());
    QTRY_COMPARE(list->controller()->rows().at(0).stock_quantity, 6);

    list->controller()->setSelected(frame.id, true);
    QVERIFY(list->selectionBanner()->isVisibleTo(list));
    QVERIFY(!saveScreenshot(&navigator, QStringLiteral("frame_list_en")).isEmpty());
    // The language is switched before the second list is built, so that it is made in Arabic from
    // the start. After pop() only the first list is used, and the Arabic pointer must be left
    // alone.
    QVERIFY(Localizer::instance().load(QStringLiteral("ar")));
    auto* arabic = new FrameListScreen(services(), {});
    navigator.push(arabic);
    QTRY_VERIFY(!arabic->controller()->loading() && !arabic->controller()->rows().isEmpty());
    arabic->controller()->setSelected(frame.id, true);
    QVERIFY(!saveScreenshot(&navigator, QStringLiteral("frame_list_ar")).isEmpty());
    navigator.pop();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));

    dialogs_->path = folder_.filePath(QStringLiteral("aurum.pdf"));
    auto* labels = new BarcodeDialog(list, outlets(), {"Rs", frame.barcode, frame.id, "Aurum - AU-700", 210, {}}, {});
    QCoro::waitFor(labels->doSave());
    QCOMPARE(PdfProbe(*dialogs_->path).code128(1), QStringList({frame.barcode}));

    list->_deleteFrame(frame);
    AppDialog* confirm = nullptr;
    // The confirmation is a window of its own and opens after the call, so it is looked up among
    // the visible top-level windows until it appears.
    QTRY_VERIFY((confirm = TopLevelWindows::visible<AppDialog>("confirmDeleteDialog")));
    QTest::mouseClick(confirm->findChild<KitButton*>(QStringLiteral("confirmDelete")), Qt::LeftButton);
    QTRY_VERIFY(list->controller()->rows().isEmpty());
    QTRY_VERIFY(!list->controller()->loading());

    // Without a network the refresh must still finish and leave an empty list with a total of 0.
    owner_->network->online = false;
    QCoro::waitFor(list->controller()->refresh());
    QVERIFY(list->controller()->rows().isEmpty());
    QCOMPARE(list->controller()->total(), 0);
  }

  // A new frame's prices typed key by key, as a user's language writes them, stored as
  // typed; then its stock changed from the list in a shop whose backend stands on its own
  // network, where no public host name resolves: the program is online when its backend
  // answers.
  void shouldStorePricesAsTypedAndChangeStockWithoutAPublicHost_data() {
    // French writes the decimals with a comma, so "19,50" has to be stored as 19.5 just like the
    // English "19.50".
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("purchase");
    QTest::addColumn<QString>("selling");
    QTest::newRow("en") << "en" << "19.50" << "59.99";
    QTest::newRow("fr") << "fr" << "19,50" << "59,99";
  }

  void shouldStorePricesAsTypedAndChangeStockWithoutAPublicHost() {
    QFETCH(QString, language);
    QFETCH(QString, purchase);
    QFETCH(QString, selling);
    // The name an earlier build looked up before each stock change, made one that resolves nowhere.
    qputenv("ZZ_CONNECTIVITY_CHECK_HOST", "zz-no-such-host.invalid");
    QVERIFY(Localizer::instance().load(language));
    Navigator navigator(new FrameListScreen(services(), {}), {});
    navigator.resize(1280, 860);
    navigator.show();
    auto* list = qobject_cast<FrameListScreen*>(navigator.top());
    QTRY_VERIFY(!list->controller()->loading());
    QTest::mouseClick(list->findChild<KitButton*>(QStringLiteral("addFrame")), Qt::LeftButton);
    auto* add = qobject_cast<AddFrameScreen*>(navigator.top());
    QVERIFY(add);
    const std::pair<const char*, QString> typed[] = {{"brandCtrl", "Aurum"}, {"modelCtrl", "AU-700"},
                                                     {"purchaseCtrl", purchase}, {"sellingCtrl", selling},
                                                     {"stockCtrl", "2"}};
    for (const auto& [field, text] : typed) {
      QTest::keyClicks(add->form()->field(field), text);
      // Compared right after typing, this catches a field that drops the comma or rewrites the
      // text while the user types.
      QCOMPARE(add->form()->field(field)->text(), text);
    }
    QTest::mouseClick(add->form()->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(navigator.top(), list);
    QTRY_COMPARE(list->controller()->total(), 1);
    QTRY_COMPARE(list->controller()->rows().size(), 1);
    const FrameModel frame = list->controller()->rows().at(0);
    QCOMPARE(frame.purchase_price, 19.5);
    QCOMPARE(frame.selling_price, 59.99);

    list->_updateFrameStock(frame);
    UpdateStockDialog* stock = nullptr;
    QTRY_VERIFY((stock = list->findChild<UpdateStockDialog*>()));
    stock->quantityField()->setText(QStringLiteral("4"));
    QTest::mouseClick(stock->confirmButton(), Qt::LeftButton);

    QTRY_COMPARE(list->controller()->rows().at(0).stock_quantity, 6);
    // One confirmed change makes exactly one request. A repeated one would add the 4 twice.
    QCOMPARE(owner_->requestsTo("POST", QStringLiteral("/api/inventory/frames/adjust-stock")), 1);
  }

 private:
  // Call this only after init(). The pointers are taken at the moment of the call, so a screen
  // built earlier does not follow a member that is replaced later.
  FrameServices services() { return {*owner_->api, owner_->network, nullptr, dialogs_.get(), printer_.get()}; }
  BarcodeHelper::Outlets outlets() const { return {.fileDialogs = dialogs_.get(), .printer = printer_.get()}; }

  // Has the same id, code and price as aFrame(). The last member, the save, is left empty; tests
  // that watch saving assign their own to the copy they get.
  static BarcodeHelper::Item item() {
    return {QStringLiteral("Rs"), QStringLiteral("4100001"), QStringLiteral("f-1"), QStringLiteral("Lumen - LM-210"),
            1500, {}};
  }

  // Returns an empty text while no such request has been made, so a caller can poll it from the
  // start.
  QString lastFrameQuery() {
    const QStringList queries = owner_->queries("GET", QStringLiteral("/api/inventory/frames"));
    return queries.isEmpty() ? QString() : queries.last();
  }

  std::unique_ptr<SignedInOwner> owner_;
  std::shared_ptr<ChosenFileDialogs> dialogs_;
  std::shared_ptr<PdfFilePrinter> printer_;
  // Lives as long as the test object and is removed with it, so PDFs under the same name from
  // different tests overwrite each other. Each test therefore reads its file before it ends.
  QTemporaryDir folder_;
};

// The order of these objects matters: the user folders are set up before QApplication and outlive
// both it and the test, and the test object with its temporary folder goes before the application
// does.
ZZ_TEST_ENTRY(frame_screens_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  FrameScreensTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "frame_screens_test.moc"
