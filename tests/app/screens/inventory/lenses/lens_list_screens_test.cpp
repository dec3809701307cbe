// The lens list and its details as the shop's staff use them, against the local backend:
// the stock pill, the details dialog's texts, the table's pager, headings and boxes, and
// a walk from Stock Control through filtering, a stock change, a label and deleting,
// with screenshots in English and Arabic.

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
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
#include "pdf_probe.h"
#include "private_user_folders.h"
#include "screens/inventory/barcode_labels/barcode_dialog.h"
#include "screens/inventory/inventory_pages.h"
#include "screens/inventory/inventory_report/product_performance_screen.h"
#include "screens/inventory/lenses/list/lens_filters_bar.h"
#include "screens/inventory/lenses/list/lens_list_screen.h"
#include "screens/inventory/lenses/list/lens_stock_pill.h"
#include "screens/inventory/lenses/list/lens_table.h"
#include "screens/inventory/lenses/list/lens_view_dialog.h"
#include "screens/inventory/lenses/list/model/lens_details_text.h"
#include "screens/inventory/lenses/list/model/lens_list_controller.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screenshot.h"
#include "services/http/api_service.h"
#include "signed_in_owner.h"
#include "top_level_windows.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/kit_button.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pager.h"
#include "widgets/app_pill.h"
#include "widgets/app_table_header.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// The values are chosen for the checks below: quantity 1 is low stock and takes the singular, the
// dates differ so that added and updated cannot be confused, and the purchase price stays unset to
// show N/A.
LensModel aLens() {
  return LensModel{.id = "17342500000001",
                   .barcode = "5200001",
                   .sph = "-1.25",
                   .cyl = "-0.50",
                   .axis = 180.0,
                   .add_power = 1.25,
                   .type = "Progressive",
                   .coatings = {"Blue Cut UV", "Hydrophobic", "Anti-Glare"},
                   .quantity = 1,
                   .supplier = "Clearview Lens Lab",
                   .brand = "Zeiss",
                   .diameter = 65.0,
                   .price = 12.0,
                   .va = "6/6",
                   .created_at = QDateTime(QDate(2024, 3, 5), QTime(9, 0)),
                   .updated_at = QDateTime(QDate(2024, 4, 1), QTime(9, 0))};
}

// Whole hundredths let the loops step exactly. The sign is written apart from the number so that 0
// gives "+0.00"; -25 gives "-0.25".
QString powerText(int hundredths) {
  const QString number = QString::number(std::abs(hundredths) / 100.0, 'f', 2);
  return (hundredths >= 0 ? QStringLiteral("+") : QStringLiteral("-")) + number;
}

// findChildren searches the whole tree below the dialog, so pills inside nested boxes, such as the
// coatings, are in the list too.
QStringList pillTexts(const QWidget* dialog) {
  QStringList texts;
  for (const AppPill* pill : dialog->findChildren<AppPill*>()) {
    texts << pill->text();
  }
  return texts;
}

}  // namespace

// One signed-in owner serves the whole run and is reset before each test, while the file dialogs
// are made anew each time. Tests reach the backend through services() or addLens(), both of which
// use the owner's api.
class LensListScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    useApplicationAssets(build_paths::sourceAssetsDir());
  }

  void init() {
    // The walk through the list compares exact totals, so it depends on starting without lenses
    // from another test. New dialogs likewise keep a path chosen in one test out of the next.
    owner_->reset();
    dialogs_ = std::make_shared<ChosenFileDialogs>();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanup() {
    // Qt Test calls this after a failed test as well, so windows left open by an early return are
    // closed here. English is loaded again because the details test ends in the language of its
    // row.
    TopLevelWindows::closeAll();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // This is the pointer's own reset, which destroys the owner; init() calls the owner's reset(),
  // which keeps the object.
  void cleanupTestCase() { owner_.reset(); }

  void shouldDrawTheStockPillOfEachQuantity_data() {
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<ui::Icon>("icon");
    QTest::addColumn<QString>("status");

    // The limits match lensStockState: 0 and below, 1 to 5, and 6 upwards. The status column holds
    // a text key, which the test looks up in the loaded language.
    QTest::newRow("0") << 0LL << ui::colors::danger << ui::Icon::MinusCircle << "out_of_stock";
    QTest::newRow("-2") << -2LL << ui::colors::danger << ui::Icon::MinusCircle << "out_of_stock";
    QTest::newRow("1") << 1LL << ui::colors::warning << ui::Icon::Warning << "low_stock_col";
    QTest::newRow("5") << 5LL << ui::colors::warning << ui::Icon::Warning << "low_stock_col";
    QTest::newRow("6") << 6LL << ui::colors::success << ui::Icon::CheckCircle << "stk_col_in_stock";
  }

  void shouldDrawTheStockPillOfEachQuantity() {
    QFETCH(qint64, quantity);
    QFETCH(QString, status);

    // The pill is made without a parent, so the test has to own it.
    std::unique_ptr<AppPill> pill(lensStockPill(quantity));

    // The shown number may carry direction marks for right-to-left languages, so they are removed
    // before comparing. The row of -2 also checks that the minus sign is kept.
    QCOMPARE(l10n::withoutLeftToRightMarks(pill->text()), QString::number(quantity));
    QTEST(pill->color(), "color");
    QTEST(LensStockPill::icon(quantity), "icon");
    QCOMPARE(pill->toolTip(), Localizer::instance().text(status));
  }

  void shouldPutTheStockPillWithItsIconInTheTable() {
    LensTable table({}, nullptr);
    LensModel low = aLens();
    // The brand "-" stands for no brand: its mark is the L of "Lens", not a dash. The unset axis
    // and price give the "-" and "---" checked below.
    LensModel bare{.id = "2", .sph = "+0.50", .type = "Bifocal", .quantity = 9, .brand = QStringLiteral("-")};
    table.setPage({.rows = {low, bare}, .total = 2});
    const QAbstractItemModel* model = table.view()->model();
    // Column 0 holds the tick box, so the data columns here are one higher than the sort columns:
    // the stock is cell 6 but sort column 5.
    const auto cell = [model](int row, int column, int role) { return model->index(row, column).data(role); };

    QCOMPARE(cell(0, 6, AppTableModel::ColorRole).value<QRgb>(), ui::colors::warning);
    QCOMPARE(cell(0, 6, AppTableModel::IconRole).value<ui::Icon>(), ui::Icon::Warning);
    QCOMPARE(cell(0, 6, Qt::ToolTipRole).toString(), l10n::text("low_stock_col"));
    QCOMPARE(cell(0, 1, AppTableModel::MarkRole).toString(), QStringLiteral("Z"));
    QCOMPARE(cell(0, 5, Qt::DisplayRole).toString(), QStringLiteral("180.0"));
    QCOMPARE(cell(1, 1, AppTableModel::MarkRole).toString(), QStringLiteral("L"));
    QCOMPARE(cell(1, 5, Qt::DisplayRole).toString(), QStringLiteral("-"));
    QCOMPARE(cell(1, 7, Qt::DisplayRole).toString(), QStringLiteral("---"));
    // The table writes the updated date with the year first, unlike the details dialog, which
    // starts with the day.
    QCOMPARE(cell(0, 8, Qt::DisplayRole).toString(), QStringLiteral("2024-04-01"));
    QCOMPARE(cell(1, 6, AppTableModel::IconRole).value<ui::Icon>(), ui::Icon::CheckCircle);
  }

  void shouldPageFromThePager_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");

    QTest::newRow("the last of 25") << 25LL << 2 << AppPager::rangeText(21, 25, 25) << true << false;
    QTest::newRow("ten on one page") << 10LL << 0 << AppPager::rangeText(1, 10, 10) << false << false;
  }

  void shouldPageFromThePager() {
    QFETCH(qint64, total);
    QFETCH(int, pageIndex);
    QList<int> asked;
    LensTable table({.pageChanged = [&asked](int index) { asked << index; }}, nullptr);
    // One row is enough even for a total of 25, since the pager works from index, size and total
    // and not from the rows given. Index 2 gives 21 to 25.
    table.setPage({.rows = {aLens()}, .pageIndex = pageIndex, .pageSize = 10, .total = total});

    QTEST(table.pager()->rangeLabel()->text(), "range");
    QTEST(table.pager()->previousButton()->isEnabled(), "previous");
    QTEST(table.pager()->nextButton()->isEnabled(), "next");
    // click() does nothing on a disabled button, so the first page asks for nothing. From index 2
    // the table asks for 1; it only reports the wish and leaves loading to the callback's owner.
    table.pager()->previousButton()->click();
    QCOMPARE(asked, table.pager()->previousButton()->isEnabled() ? QList<int>{pageIndex - 1} : QList<int>{});
  }

  void shouldSortFromTheHeadings_data() {
    QTest::addColumn<std::optional<int>>("sorted");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("askedAscending");

    // Section 6 is sort column 5 because the tick box takes section 0. A new column starts
    // ascending, and the sorted one flips on each click; the third click gives ascending again,
    // not an unsorted table.
    QTest::newRow("the stock, unsorted") << std::optional<int>() << true << 6 << 5 << true;
    QTest::newRow("the stock again") << std::optional<int>(5) << true << 6 << 5 << false;
    QTest::newRow("the stock a third time") << std::optional<int>(5) << false << 6 << 5 << true;
    QTest::newRow("another column") << std::optional<int>(5) << true << 1 << 0 << true;
  }

  void shouldSortFromTheHeadings() {
    QFETCH(std::optional<int>, sorted);
    QFETCH(bool, ascending);
    QFETCH(int, section);
    std::optional<std::pair<int, bool>> asked;
    LensTable table({.sortChanged = [&asked](int column, bool up) { asked = std::pair{column, up}; }}, nullptr);
    table.resize(1400, 400);
    table.setPage({.rows = {aLens()}, .total = 1, .sortColumn = sorted, .ascending = ascending});

    // Emitting the header's signal tests the step from section to sort request without depending
    // on where the heading is drawn.
    emit table.view()->horizontalHeader()->sectionClicked(section);

    // The optional must hold a value before it is read below; a click that asked for nothing fails
    // here.
    QVERIFY(asked.has_value());
    QTEST(asked->first, "column");
    QTEST(asked->second, "askedAscending");
  }

  // The heading's box speaks for the page shown; ids ticked on other pages stay.
  void shouldTickAndClearOnlyThisPageFromTheHeadingBox() {
    // Two rows with a total of 12 make this one page of a longer list, so ids outside the rows are
    // plausible and the box has something it must leave alone.
    owner_->backend.inject({{"path", "/api/inventory/lens"},
                            {"method", "GET"},
                            {"status", 200},
                            {"body", {{"data", {aLens().toJson(), {{"id", "second"}, {"type", "Bifocal"}}}},
                                      {"pageInfo", {{"total", 12}}}}}});
    LensListScreen list(services(), {});
    list.resize(1400, 800);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The first load runs asynchronously. Waiting for the rows and then for the end of loading
    // keeps a late answer from changing the table between the clicks.
    QTRY_COMPARE(list.controller()->rows().size(), 2);
    QTRY_VERIFY(!list.controller()->loading());
    list.controller()->setSelected(QStringLiteral("on-another-page"), true);
    const QAbstractItemModel* model = list.table()->view()->model();
    // The state is read anew from the model on each call, so the same helper serves before and
    // after a click.
    const auto heading = [model] {
      return model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).value<Qt::CheckState>();
    };
    auto* header = qobject_cast<AppTableHeader*>(list.table()->view()->horizontalHeader());
    QVERIFY(header);
    // An id ticked on another page leaves the box empty and not half ticked, as the box counts
    // only the rows shown.
    QCOMPARE(heading(), Qt::Unchecked);

    // The header is a scroll area, so mouse events go to its viewport, and the box's rectangle is
    // used in the same coordinates.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->checkBox(0).center().toPoint());
    // The selection keeps the order of ticking: the earlier id comes first, then the page's rows
    // from top to bottom.
    QCOMPARE(list.controller()->selection(), QStringList({"on-another-page", aLens().id, "second"}));
    QCOMPARE(heading(), Qt::Checked);
    QVERIFY(list.selectionBar()->isVisibleTo(&list));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->checkBox(0).center().toPoint());

    // The second click takes away the two ids of this page only. Clearing the whole selection
    // would lose the id from the other page.
    QCOMPARE(list.controller()->selection(), QStringList({"on-another-page"}));
    QCOMPARE(heading(), Qt::Unchecked);
  }

  void shouldShowTheDetailsOfALensWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  void shouldShowTheDetailsOfALensWhole() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    QWidget page;
    page.resize(1200, 860);
    page.show();

    // QPointer becomes null when the dialog is deleted, so it does not dangle if the dialog goes
    // before the test ends.
    QPointer<AppDialog> details = LensViewDialog::open(&page, aLens(), nullptr, {});
    QVERIFY(QTest::qWaitForWindowExposed(details));

    QCOMPARE(details->titleLabel()->text(), QStringLiteral("Zeiss • Progressive"));
    QCOMPARE(l10n::withoutLeftToRightMarks(details->subtitleLabel()->text()),
             QStringLiteral("SPH -1.25  ·  CYL -0.50  ·  ADD +1.25"));
    const QStringList pills = pillTexts(details);
    QVERIFY2(pills.contains(QStringLiteral("Zeiss")), qPrintable(pills.join('|')));
    // The marks are kept in this comparison: the date is wrapped so that its digits stay in order
    // within Arabic text, and the expected text is built the same way.
    QVERIFY(pills.contains(l10n::text("added_label") + QLatin1Char(' ') + l10n::leftToRight(QStringLiteral("05-03-2024"))));
    // The expected text comes from the same plural rule, so it follows the language of the row,
    // where 1 may take a form of its own.
    QCOMPARE(details->findChild<QLabel*>(QStringLiteral("lensPieces"))->text(), l10n::plural("pieces_count_label", 1, {"1"}));
    // The value labels are found by object names that equal their text keys, so renaming a key in
    // the dialog breaks these lookups.
    QCOMPARE(l10n::withoutLeftToRightMarks(details->findChild<ElidedLabel*>(QStringLiteral("axis_label"))->text()),
             QStringLiteral("180.0"));
    QCOMPARE(details->findChild<ElidedLabel*>(QStringLiteral("selling_price_label"))->text(), QStringLiteral("Rs 12.00"));
    QCOMPARE(details->findChild<ElidedLabel*>(QStringLiteral("purchase_price_label"))->text(), QStringLiteral("N/A"));
    QMap<QString, QRgb> coatings;
    // The search is limited to the coatings box, because the dialog also shows pills for brand,
    // dates and stock. Keying by text makes the check independent of their order.
    for (const AppPill* pill : details->findChild<QWidget*>(QStringLiteral("lensCoatings"))->findChildren<AppPill*>()) {
      coatings[pill->text()] = pill->color();
    }
    QCOMPARE(coatings.value(QStringLiteral("Blue Cut UV")), LensDetailsText::kRed);
    QCOMPARE(coatings.value(QStringLiteral("Hydrophobic")), LensDetailsText::kGreen);
    QVERIFY(!saveScreenshot(details, "lens_details_" + language).isEmpty());
  }

  void shouldShowALensWithoutBrandOrCoatingsAsSuch() {
    QWidget page;
    page.resize(1200, 860);
    page.show();
    const LensModel bare{.id = "9", .sph = "-1.25", .type = "Single Vision", .quantity = 0};

    QPointer<AppDialog> details = LensViewDialog::open(&page, bare, nullptr, {});
    QVERIFY(QTest::qWaitForWindowExposed(details));

    QCOMPARE(details->titleLabel()->text(), QStringLiteral("Lens • Single Vision"));
    QCOMPARE(l10n::withoutLeftToRightMarks(details->subtitleLabel()->text()), QStringLiteral("SPH -1.25"));
    QCOMPARE(details->findChild<ElidedLabel*>(QStringLiteral("brand_col"))->text(), QStringLiteral("N/A"));
    // A missing power shows a dash, while a missing brand or price shows N/A.
    QCOMPARE(details->findChild<ElidedLabel*>(QStringLiteral("cyl_label"))->text(), QStringLiteral("—"));
    QCOMPARE(details->findChild<QLabel*>(QStringLiteral("lensPieces"))->text(), l10n::plural("pieces_count_label", 0, {"0"}));
    // Without coatings the box is not created at all, so the lookup has to give null and not an
    // empty box.
    QVERIFY(!details->findChild<QWidget*>(QStringLiteral("lensCoatings")));
    QCOMPARE(pillTexts(details).size(), 4);  // type, added, updated and the stock
  }

  // The details' stock change and edit are the table's own buttons: they run and report
  // (a change kept for the next sync, a refusal) as those do.
  void shouldHandItsButtonsToTheListAsRowActions_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::newRow("add quantity") << "lensAddQuantity" << "stock";
    QTest::newRow("edit") << "lensEdit" << "edit";
  }

  void shouldHandItsButtonsToTheListAsRowActions() {
    QFETCH(QString, button);
    QWidget page;
    page.show();
    QStringList handed;
    QPointer<AppDialog> details =
        LensViewDialog::open(&page, aLens(), nullptr, [&handed](const QString& action) { handed << action; });
    QVERIFY(QTest::qWaitForWindowExposed(details));

    details->findChild<KitButton*>(button)->click();

    // The button closes the dialog, and its deletion may come only with later events; the pointer
    // turns null once it is gone.
    QTRY_VERIFY(!details);
    // Joining the list checks the count as well: an action handed over twice would read
    // "stock,stock".
    QTEST(handed.join(QLatin1Char(',')), "action");
  }

  // Stock Control, Lenses: a range of 85 lines, filtered by brand, one stock change, a
  // label saved as a PDF, three lines deleted; screenshots of the list with lines ticked.
  void shouldTakeANewUserThroughTheLensList() {
    // The range SPH -2.00 to +2.00 by CYL -1.00 to 0.00, as the form's bulk entry sends it.
    for (int sph = -200; sph <= 200; sph += 25) {
      // The outer loop gives 17 spheres (-200 to 200 in steps of 25) and this one 5 cylinders, so
      // 17 * 5 = 85 lenses. The last one added is +2.00 with +0.00, which the newest-first list
      // shows at the top.
      for (int cyl = -100; cyl <= 0; cyl += 25) {
        addLens({{"sph", powerText(sph).toStdString()}, {"cyl", powerText(cyl).toStdString()}, {"brand", "ClearSight"},
                 {"type", "Single Vision"}, {"quantity", 2}, {"price", 800}});
      }
    }
    // These two bring the total to 87 and have another brand, so the filter has something to
    // remove: 87 becomes 85.
    addLens({{"sph", "+1.00"}, {"brand", "Zeiss"}, {"type", "Progressive"}, {"quantity", 6}, {"price", 4200}});
    addLens({{"sph", "-0.75"}, {"brand", "Zeiss"}, {"type", "Progressive"}, {"quantity", 0}, {"price", 4200}});
    // The stock form is replaced by a change of 3 pieces without a dialog, so the walk can compare
    // the quantity afterwards. The widget passed as the form's parent is not needed.
    LensListActions forms{.changeStock = [this](QWidget*, LensModel lens) { return adjustStock(std::move(lens), 3); }};
    Navigator navigator(InventoryPages::stockControl(services(), forms), {});
    navigator.resize(1280, 860);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    QVERIFY(!saveScreenshot(&navigator, QStringLiteral("stock_control_lenses_en")).isEmpty());

    QTest::mouseClick(navigator.findChild<KitButton*>(QStringLiteral("standard_lensesView")), Qt::LeftButton);
    auto* list = qobject_cast<LensListScreen*>(navigator.top());
    QVERIFY(list);
    // The total counts the matches on all pages, not the rows loaded. The wait for loading to end
    // follows, so that the next step does not meet a running request.
    QTRY_COMPARE(list->controller()->total(), 87);
    QTRY_VERIFY(!list->controller()->loading());

    QMenu* brands = list->filtersBar()->brandPill()->menu();
    QAction* clearSight = nullptr;
    // The entry is found by its text, since its position depends on the other options. trigger()
    // then acts like a choice in the menu without opening it.
    for (QAction* entry : brands->actions()) {
      if (entry->text() == QLatin1String("ClearSight")) {
        clearSight = entry;
      }
    }
    QVERIFY(clearSight);
    clearSight->trigger();
    QTRY_COMPARE(list->controller()->total(), 85);
    QTRY_VERIFY(!list->controller()->loading());
    QVERIFY(list->filtersBar()->brandPill()->text().endsWith(QStringLiteral(": ClearSight")));

    dialogs_->path = folder_.filePath(QStringLiteral("lenses.csv"));
    list->_exportToCsv();
    QFile exported(*dialogs_->path);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QList<QByteArray> csv = exported.readAll().split('\n');
    // Eleven parts are the heading line and the ten rows of the page shown, not all 85 matches. A
    // line break at the end of the file would add an empty twelfth part.
    QCOMPARE(csv.size(), 11);
    // This is the newest lens, +2.00 with +0.00. Fields that were not given stay empty between
    // their commas, and the price of 800 is written as 800.0.
    QVERIFY2(csv[1].startsWith("ClearSight,Single Vision,+2.00,+0.00,,,,2,,800.0,"), csv[1].constData());

    // A copy is kept, because the stock change reloads the rows and the label below still needs
    // this lens's id and type.
    const LensModel first = list->controller()->rows().at(0);
    list->_updateStock(first);
    // 2 pieces plus the 3 from adjustStock give 5. The lens is still in row 0, since the list is
    // sorted by creation and not by change.
    QTRY_COMPARE(list->controller()->rows().at(0).quantity, 5);
    QTRY_VERIFY(!list->controller()->loading());

    dialogs_->path = folder_.filePath(QStringLiteral("lens.pdf"));
    auto* labels =
        new BarcodeDialog(list, {.fileDialogs = dialogs_.get()}, {"Rs", "5200042", first.id, first.type, 800, {}}, {});
    // waitFor keeps the event loop running until the save has ended, so the PDF is complete before
    // the probe opens it.
    QCoro::waitFor(labels->doSave());
    QCOMPARE(PdfProbe(*dialogs_->path).code128(1), QStringList({"5200042"}));

    // The ids are kept because the Arabic list needs the same ticks later, and its rows belong to
    // another controller.
    QStringList ticked;
    for (int row = 0; row < 3; ++row) {
      ticked << list->controller()->rows().at(row).id;
      list->controller()->setSelected(ticked.last(), true);
    }
    QVERIFY(list->selectionBar()->isVisibleTo(list));
    QVERIFY(!saveScreenshot(&navigator, QStringLiteral("lens_list_en")).isEmpty());
    QVERIFY(Localizer::instance().load(QStringLiteral("ar")));
    // The language is loaded before this second list is built, so its texts are created in Arabic.
    // The first list stays below it in the navigator with its ticks.
    auto* arabic = static_cast<LensListScreen*>(InventoryPages::lensList(services(), forms));
    navigator.push(arabic);
    QTRY_VERIFY(!arabic->controller()->loading() && !arabic->controller()->rows().isEmpty());
    for (const QString& id : ticked) {
      // A new list starts with a selection of its own, so the three ids are ticked again for the
      // screenshot.
      arabic->controller()->setSelected(id, true);
    }
    QVERIFY(!saveScreenshot(&navigator, QStringLiteral("lens_list_ar")).isEmpty());
    navigator.pop();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));

    QTest::mouseClick(list->findChild<StockHeaderButton*>(QStringLiteral("performance_analytics")), Qt::LeftButton);
    auto* report = qobject_cast<ProductPerformanceScreen*>(navigator.top());
    QVERIFY(report);
    // The report opened from the lens list has to start on lenses, so the category is checked and
    // not only the kind of screen.
    QCOMPARE(report->category(), QStringLiteral("lenses"));
    navigator.pop();

    // The first list still holds its three ticks after both visits to other screens; these are the
    // lenses deleted here.
    list->_deleteSelectedLenses();
    AppDialog* confirm = nullptr;
    // The assignment sits inside the retried condition, so the search repeats until the dialog is
    // visible and confirm then points to it. The extra brackets show that an assignment is meant.
    QTRY_VERIFY((confirm = TopLevelWindows::visible<AppDialog>("confirmDeleteDialog")));
    QTest::mouseClick(confirm->findChild<KitButton*>(QStringLiteral("confirmDelete")), Qt::LeftButton);
    // The brand filter is still on, so 85 - 3 = 82 is expected; the two Zeiss lenses are not
    // counted.
    QTRY_COMPARE(list->controller()->total(), 82);
    // Deleted ids have to leave the selection as well, or the bar would go on offering actions for
    // lenses that no longer exist.
    QVERIFY(list->controller()->selection().isEmpty());
    QVERIFY(!list->selectionBar()->isVisibleTo(list));
  }

 private:
  // The screens get a reference to the owner's api and a bare pointer to the dialogs, so they must
  // not outlive either. init() replaces the dialogs, which ends the use of services from an
  // earlier test.
  FrameServices services() { return {*owner_->api, std::make_shared<FakeConnectivity>(), nullptr, dialogs_.get()}; }

  // Stands in for the stock dialog: adds `delta` as the dialog's change would.
  QCoro::Task<std::optional<LensStockOutcome>> adjustStock(LensModel lens, qint64 delta) {
    QCoro::Task<LensStockOutcome> changing = LensService::updateStock(*owner_->api, std::move(lens), delta);
    co_return co_await std::move(changing);
  }

  void addLens(const Json& lens) {
    // Waiting for each post keeps the lenses in the order of the calls, on which the newest-first
    // checks depend.
    const ApiResult posted = QCoro::waitFor(owner_->api->post(QStringLiteral("/api/inventory/lens"), lens));
    // QVERIFY returns from this helper only: a refused post marks the test as failed, while the
    // calling test runs on to its next check.
    QVERIFY(posted.ok());
  }

  std::unique_ptr<SignedInOwner> owner_;
  std::shared_ptr<ChosenFileDialogs> dialogs_;
  // Holds the CSV and PDF files the walk writes; the folder is removed together with the test
  // object.
  QTemporaryDir folder_;
};

ZZ_TEST_ENTRY(lens_list_screens_test) {
  // The private folders come before the application, so that nothing it starts uses the real
  // user's folders, and they are released last. The test object comes after the application
  // because its widgets need one, and it is destroyed first.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  LensListScreensTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "lens_list_screens_test.moc"
