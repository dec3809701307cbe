/*
 * Builds a management page, an edit dialog and a till card out of the kits' widgets, shows them on
 * screen and saves a screenshot of each. A data row names a language and a zoom level. The test
 * loads the language, sets the direction and the zoom, and only then picks the matching Words and
 * builds the widgets from them. The table on the page reads its cells through callbacks into
 * SampleRows, which the page holds as a member. Zoom and direction belong to the whole process, so
 * they are put back after every row.
 */
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_bar_chart.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "screens/inventory/stock_ui/stock_grid.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screens/inventory/stock_ui/stock_kpi_card.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "screens/inventory/stock_ui/stock_share_bar.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/sales/pos_dialog_hero.h"
#include "screens/sales/pos_ui.h"
#include "screenshot.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/decorated_frame.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "ui/pill.h"
#include "ui/wrap_layout.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_field_grid.h"
#include "widgets/app_form_section.h"
#include "widgets/app_input.h"
#include "widgets/app_pager.h"
#include "widgets/app_pill.h"
#include "widgets/app_search_field.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"
#include "test_entries.h"

namespace {

// The screens give the kits their texts already translated; these stand in for them.
struct Words {
  // english() and arabic() fill these by position, so a field added, removed or moved here needs
  // the same change at the same place in both lists. Every field is a QString: two swapped texts
  // still compile and show up only as wrong words on the screen, and a text missing at the end
  // leaves an empty string.
  QString stock, stockNote, addFrame, exportList, frames, value, lowStock, margin, framePanel, framePanelNote, active,
      brand, model, color, size, price, notes, notesHint, trend, trendNote, search, name, qty, till, cash, card, total,
      expected, editFrame, editNote, cancel, save, remove, lowBanner, emptyText, shareLabel;
};

Words english() {
  return {"Stock control",
          "Frames, lenses and accessories in the main shop",
          "Add frame",
          "Export",
          "Frames in stock",
          "Stock value",
          "Running low",
          "Average margin",
          "Frame details",
          "What the label and the receipt show",
          "Active",
          "Brand",
          "Model",
          "Colour",
          "Size",
          "Price",
          "Notes",
          "Anything the next person should know",
          "Sales and profit",
          "The last twelve months",
          "Search frames by name or code",
          "Name",
          "Quantity",
          "Counter 1 — today",
          "Cash",
          "Card",
          "Total",
          "Expected in the drawer",
          "Edit frame",
          "Ray-Ban RB2140 · black",
          "Cancel",
          "Save",
          "Delete",
          "12 frames are below their reorder level.",
          "No lenses match the search.",
          "Share of sales"};
}

// Follows the same order as english(), text for text. QString reads these literals as UTF-8, so
// the file has to stay saved in that encoding.
Words arabic() {
  return {"مراقبة المخزون",
          "الإطارات والعدسات والإكسسوارات في المحل الرئيسي",
          "إضافة إطار",
          "تصدير",
          "الإطارات في المخزون",
          "قيمة المخزون",
          "على وشك النفاد",
          "متوسط الهامش",
          "تفاصيل الإطار",
          "ما يظهر على الملصق والإيصال",
          "نشط",
          "العلامة التجارية",
          "الطراز",
          "اللون",
          "المقاس",
          "السعر",
          "ملاحظات",
          "أي شيء يجب أن يعرفه الموظف التالي",
          "المبيعات والأرباح",
          "آخر اثني عشر شهرًا",
          "ابحث عن الإطارات بالاسم أو الرمز",
          "الاسم",
          "الكمية",
          "الكاونتر 1 — اليوم",
          "نقدًا",
          "بطاقة",
          "الإجمالي",
          "المتوقع في الدرج",
          "تعديل الإطار",
          "راي بان RB2140 · أسود",
          "إلغاء",
          "حفظ",
          "حذف",
          "12 إطارًا أقل من حد إعادة الطلب.",
          "لا توجد عدسات تطابق البحث.",
          "حصة المبيعات"};
}

// Puts a new line edit holding the text into a DecoratedField, with the label, icon and options
// turned into its decoration by AppInput::deco. The editor gets no parent here and is reached only
// through the field. Callers pass an empty text for fields that carry a hint or a helper instead
// of a value.
DecoratedField* entry(const QString& label, ui::Icon icon, const QString& text, AppInputOptions options = {}) {
  auto* editor = new QLineEdit(text);
  return new DecoratedField(editor, AppInput::deco(label, icon, options));
}

// The rows of the sample table, kept as a screen keeps its records.
struct SampleRows {
  // The four lists run in parallel: one index is one record across all of them. Whatever adds or
  // removes a record must do so in every list, because the column callbacks use the same row
  // number for each.
  QStringList names;
  QList<double> quantities;
  QList<double> prices;
  QList<bool> ticked;

  SampleRows() {
    const QStringList brands{"Ray-Ban", "Oakley", "Vogue", "Prada", "Police"};
    // Record 5, for example, takes the first brand again, since 5 % 5 is 0, with 2140 + 35 = 2175
    // and size 50. Its quantity is 185 % 23 = 1, its price 4500 + 6252.5 = 10752.5, and it is
    // ticked because 5 % 4 is 1.
    for (int i = 0; i < 20; ++i) {
      names << QStringLiteral("%1 %2-%3").arg(brands.at(i % brands.size())).arg(2140 + i * 7).arg(50 + i % 5);
      // The quantities start 0, 14, 5, 19, so they are out of order from the start, and no two of
      // the 20 are equal because 37 and 23 share no factor.
      quantities << (i * 37) % 23;
      prices << 4500 + i * 1250.5;
      ticked << (i % 4 == 1);
    }
  }

  // The callbacks capture this, so the SampleRows object must stay where it is for as long as the
  // columns are in use; a copy would leave them working on the old object. The row they receive
  // indexes the lists directly and must be below 20. The check box writes straight back into
  // ticked, while the quantity and price columns give both a formatted text and the plain number
  // behind it.
  QList<AppTableColumn> columns(const Words& words) {
    // The order here sets the column numbers: 0 check box, 1 name, 2 quantity, 3 price, 4 actions.
    // The page sorts by number 3, so a column put in ahead of the price changes what that number
    // means.
    return {
        {.title = QString(),
         .kind = AppTableColumn::Kind::Check,
         .width = 56,
         .checked = [this](int row) { return ticked.at(row); },
         .setChecked = [this](int row, bool on) { ticked[row] = on; },
         .sortable = false},
        {.title = words.name, .width = 260, .text = [this](int row) { return names.at(row); }},
        {.title = words.qty,
         .width = 110,
         .alignment = Qt::AlignTrailing | Qt::AlignVCenter,
         .text = [this](int row) { return StockUi::qty(quantities.at(row)); },
         .number = [this](int row) { return quantities.at(row); }},
        {.title = words.price,
         .width = 140,
         .alignment = Qt::AlignTrailing | Qt::AlignVCenter,
         .text = [this](int row) { return StockUi::money(nullptr, prices.at(row)); },
         .number = [this](int row) { return prices.at(row); }},
        {.title = QString(),
         .kind = AppTableColumn::Kind::Actions,
         .width = 110,
         .alignment = Qt::AlignTrailing | Qt::AlignVCenter,
         .actions = {{QStringLiteral("edit"), ui::Icon::Pencil, ui::colors::accent, words.editFrame},
                     {QStringLiteral("delete"), ui::Icon::Trash, ui::colors::danger, words.remove}},
         .sortable = false},
    };
  }
};

// A management page built from nothing but the kits.
class SamplePage final : public QWidget {
 public:
  // Fills the page from top to bottom: header, banner, figures, form section, chart beside till,
  // and the table with its tools. The words are read only during construction, so the caller's
  // Words need not outlive it.
  explicit SamplePage(const Words& words) {
    auto* column = new QVBoxLayout(this);
    // No side margins at this level, so the page header can reach both edges; the body layout adds
    // 24 on each side for everything below it.
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(18);
    column->addWidget(new StockPageHeader({.title = words.stock,
                                           .subtitle = words.stockNote,
                                           .icon = ui::Icon::Cube,
                                           .onBack = [] {},
                                           .actions = {new StockHeaderButton(
                                                           words.exportList, ui::Icon::FileText, [] {}, false),
                                                       new StockHeaderButton(
                                                           words.addFrame, ui::Icon::Plus, [] {}, true)}}));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 0, 24, 0);
    body->setSpacing(18);
    // Joining body to the page's layout before filling it means that widgets added to it
    // afterwards get the page as their parent at once.
    column->addLayout(body);
    body->addWidget(new StockBanner(words.lowBanner, ui::Icon::Warning, ui::colors::warning));
    // The cards carry uneven content: the first has a sub text and a badge, the third a sub text
    // alone, the second and fourth neither. One grid therefore shows how they line up beside each
    // other.
    body->addWidget(new StockGrid({.children = {new StockKpiCard({.label = words.frames,
                                                                  .value = StockUi::qty(1284),
                                                                  .icon = ui::Icon::Cube,
                                                                  .color = ui::colors::accent,
                                                                  .sub = words.stockNote,
                                                                  .badge = "+12"}),
                                                new StockKpiCard({.label = words.value,
                                                                  .value = StockUi::money(nullptr, 12845300.5),
                                                                  .icon = ui::Icon::Money,
                                                                  .color = ui::colors::success}),
                                                new StockKpiCard({.label = words.lowStock,
                                                                  .value = StockUi::qty(12),
                                                                  .icon = ui::Icon::Warning,
                                                                  .color = ui::colors::warning,
                                                                  .sub = words.lowBanner}),
                                                new StockKpiCard({.label = words.margin,
                                                                  .value = StockUi::pct(38.25),
                                                                  .icon = ui::Icon::BarChart,
                                                                  .color = ui::colors::danger})},
                                   .maxColumns = 4,
                                   .gap = 12}));

    // The number in fullWidth is a position in children counted from zero, so 5 means the sixth
    // entry, the notes. Putting a field in before the notes means raising it.
    auto* grid = new AppFieldGrid(
        {.children = {entry(words.brand, ui::Icon::Tag, "Ray-Ban"), entry(words.model, ui::Icon::Tag, "RB2140"),
                      entry(words.color, ui::Icon::Eye, QString(), {.hint = "Black"}),
                      entry(words.size, ui::Icon::Cube, "50-22-150"),
                      entry(words.price, ui::Icon::Money, "12,500", {.prefixText = "Rs"}),
                      entry(words.notes, ui::Icon::FileText, QString(), {.helper = words.notesHint})},
         .maxColumns = 3,
         .spacing = 14,
         .fullWidth = {5}});
    body->addWidget(
        new AppFormSection({.title = words.framePanel,
                            .icon = ui::Icon::Pencil,
                            .child = grid,
                            .subtitle = words.framePanelNote,
                            .color = ui::colors::accent,
                            .trailing = new AppPill(words.active, ui::colors::success, ui::Icon::CheckCircle)}));

    QList<StockChartPoint> points;
    const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < months.size(); ++i) {
      // Sales stay from 40000 to just under 100000 without rising steadily: month 1 gives 47919,
      // month 7 gives 95433 and month 8 falls back to 43352. The profit share goes round 20, 30
      // and 40 percent, so month 1 has 47919 * 0.3 = 14375.7.
      const double sales = 40000 + (i * 7919) % 60000;
      points << StockChartPoint{.label = months.at(i),
                                .tooltip = StockUi::money(nullptr, sales),
                                .value = sales,
                                .profit = sales * (0.2 + (i % 3) * 0.1)};
    }
    // Index 4 is May. Only its value is replaced; the tooltip and the profit keep what the loop
    // worked out from sales of 71676.
    points[4].value = 1;  // a month with almost nothing still shows
    auto* chart = new StockBarChart(
        {.points = points, .color = ui::colors::chartSales, .profitColor = ui::colors::chartProfit, .height = 262});
    auto* share = new QWidget;
    auto* shareRow = new QHBoxLayout(share);
    shareRow->setContentsMargins(0, 0, 0, 0);
    auto* shareLabel = new QLabel(words.shareLabel);
    shareLabel->setProperty("role", QStringLiteral("note"));
    shareLabel->setProperty("tone", QStringLiteral("muted"));
    shareRow->addWidget(shareLabel);
    // The stretch of 1 gives the bar the width that the label leaves over.
    shareRow->addWidget(new StockShareBar(0.62, ui::colors::accent), 1);
    auto* chartColumn = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartColumn);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(chart);
    chartLayout->addWidget(share);
    // Spare height goes below the share bar, so the chart and the bar stay together at the top
    // when the column is taller than both.
    chartLayout->addStretch();

    auto* till = new QWidget;
    auto* tillColumn = new QVBoxLayout(till);
    tillColumn->setContentsMargins(0, 0, 0, 0);
    tillColumn->addWidget(
        PosUi::sectionTitle(words.till, ui::Icon::Money, PosUi::pill(words.active, ui::colors::success)));
    auto* avatars = new QHBoxLayout;
    avatars->addWidget(PosUi::avatar("Front Desk", 40));
    avatars->addWidget(PosUi::avatar("Cashier", 40));
    avatars->addWidget(PosUi::statTile(ui::colors::success, ui::Icon::Money, words.cash, PosUi::money("Rs", 1234550)),
                       1);
    // The avatars and the tile had no parent while their row stood alone; adding the row to till's
    // layout makes them children of till. The same holds for the note chips and the buttons
    // further down.
    tillColumn->addLayout(avatars);
    tillColumn->addWidget(PosUi::summaryRow(words.cash, PosUi::money("Rs", 1234550), {.icon = ui::Icon::Money}));
    tillColumn->addWidget(PosUi::summaryRow(words.card, PosUi::money("Rs", -25000), {.icon = ui::Icon::Tag}));
    // The three rows agree: 1234550 in cash and -25000 by card make 1209550. The card row also
    // shows how a negative amount looks. Change one figure and the total has to follow, here and
    // in the till card of the test.
    tillColumn->addWidget(PosUi::summaryRow(words.total, PosUi::money("Rs", 1209550), {.bold = true, .size = 15}));
    auto* notes = new WrapLayout(4, 4);
    const QList<double> denominations{5000, 1000, 500, 100, 75};
    for (int i = 0; i < denominations.size(); ++i) {
      // Over the loop the first argument is 2, 0, 4, 5 and 6, so the chip for 1000 is the one
      // drawn with a zero.
      notes->addWidget(PosUi::noteChip(i == 1 ? 0 : i + 2, denominations.at(i), i, [] {}));
    }
    tillColumn->addLayout(notes);
    auto* money = new QLineEdit;
    tillColumn->addWidget(
        new DecoratedField(money, PosUi::input(words.expected, {.hint = "0.00", .icon = ui::Icon::Money})));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new KitButton(words.cancel, PosUi::outlineButton()));
    buttons->addWidget(new KitButton(words.save, PosUi::primaryButton()), 1);
    tillColumn->addLayout(buttons);

    body->addWidget(new StockGrid(
        {.children = {new StockPanel({.title = words.trend,
                                      .icon = ui::Icon::BarChart,
                                      .color = ui::colors::accent,
                                      .child = chartColumn,
                                      .subtitle = words.trendNote}),
                      new StockPanel(
                          {.title = words.till, .icon = ui::Icon::Money, .color = ui::colors::success, .child = till})},
         .maxColumns = 2,
         .gap = 12}));

    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(12);
    auto* tools = new QHBoxLayout;
    tools->addWidget(new AppSearchField(words.search, {}), 1);
    tools->addWidget(AppButtons::secondary(words.exportList, [] {}, {.icon = ui::Icon::FileText}));
    tools->addWidget(AppButtons::primary(words.addFrame, [] {}, {.icon = ui::Icon::Plus}));
    tools->addWidget(AppButtons::primary(words.save, [] {}, {.busy = true}));
    // The delete button gets no callback at all, where the buttons before it get one that does
    // nothing, so the row shows both cases.
    tools->addWidget(AppButtons::danger(words.remove, {}, ui::Icon::Trash));
    listColumn->addLayout(tools);
    model_ = new AppTableModel(rows_.columns(words), this);
    // The count must match the 20 records SampleRows makes; a higher one would send the column
    // callbacks past the end of its lists.
    model_->resetRows(20);
    auto* table = new AppTableView;
    table->setModel(model_);
    // This comes to 1086 and counts on the 20 rows of the model. The table's own scroll bar is
    // off, so a row that does not fit its height would be missing from the screenshot; change the
    // row count and this height together.
    table->setMinimumHeight(20 * 52 + 46);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sorting the model directly does not move the arrow in the heading, so the next line sets it
    // to the same column and order. Both say 3, the price, and have to be changed together.
    model_->sort(3, Qt::DescendingOrder);
    table->horizontalHeader()->setSortIndicator(3, Qt::DescendingOrder);
    // Selected after the sort, so it means the third row as shown. With prices falling from record
    // 19, that is record 17 at 25758.5, which is also a ticked one. Selecting first would pick a
    // different record.
    table->selectRow(2);
    listColumn->addWidget(table);
    // Rows 1 to 20 are the first page, so there is no callback for going back, while 1284 in total
    // leaves more pages ahead.
    listColumn->addWidget(
        new AppPager({.from = 1, .to = 20, .total = 1284, .onPrev = {}, .onNext = [] {}, .rowsPerPage = 20}));
    auto* pills = new QHBoxLayout;
    pills->addWidget(new AppPill(words.active, ui::colors::success, ui::Icon::CheckCircle));
    pills->addWidget(new AppPill(words.lowStock, ui::colors::warning, ui::Icon::Warning));
    pills->addWidget(new AppPill(words.remove, ui::colors::danger));
    pills->addStretch();
    listColumn->addLayout(pills);
    listColumn->addWidget(new StockEmpty(words.emptyText, ui::Icon::Inbox));
    body->addWidget(new StockPanel({.title = words.frames,
                                    .icon = ui::Icon::Cube,
                                    .color = ui::colors::accent,
                                    .child = list,
                                    .subtitle = words.stockNote,
                                    .trailing = new AppPill(StockUi::qty(1284), ui::colors::accent)}));
  }

 private:
  // Ready before the constructor's body runs, which is when the columns capture its address. A
  // widget cannot be copied, so that address holds while the page is up.
  SampleRows rows_;
  AppTableModel* model_;
};

// Returns a body without a parent, for the dialog to take in as its child. Position 3 in fullWidth
// is the notes field, which is disabled here, so the dialog also shows the look of a field that
// cannot be edited.
QWidget* dialogBody(const Words& words) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new AppFieldGrid(
      {.children = {entry(words.brand, ui::Icon::Tag, "Ray-Ban"), entry(words.model, ui::Icon::Tag, "RB2140"),
                    entry(words.price, ui::Icon::Money, "12,500", {.prefixText = "Rs"}),
                    entry(words.notes, ui::Icon::FileText, QString(), {.enabled = false, .helper = words.notesHint})},
       .maxColumns = 2,
       .spacing = 12,
       .fullWidth = {3}}));
  return body;
}

}  // namespace

// A page and dialogs made of the three kits, in English and Arabic, at the smallest usual
// and a large zoom level: screenshots to look at, and the page whole at each.
class KitSamplePageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }
  // Runs after every data row, including one that failed, so a zoomed or right-to-left row does
  // not affect the next. The language is not put back, because each row loads its own.
  void cleanup() {
    Look::setZoom(1.0);
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

  void shouldShowTheKitsWholeAtTheZoom_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("level");
    for (const char* language : {"en", "ar"}) {
      for (const double level : {0.75, 1.25}) {
        // Gives four rows: en_75, en_125, ar_75 and ar_125. Both levels are exact in binary, so
        // the cast loses nothing; a level such as 0.29 would be cut to 28.
        QTest::addRow("%s_%d", language, static_cast<int>(level * 100)) << QString::fromLatin1(language) << level;
      }
    }
  }
  void shouldShowTheKitsWholeAtTheZoom() {
    QFETCH(QString, language);
    QFETCH(double, level);
    QVERIFY(Localizer::instance().load(language));
    // New widgets take their direction from the application, so this has to come before the page
    // and the dialog are made.
    QApplication::setLayoutDirection(Localizer::instance().layoutDirection());
    // The default level, 0.75, draws at the natural size.
    Look::setZoom(level / 0.75);
    // Any language but Arabic gets the English texts, so a further language in the data needs its
    // own list here.
    const Words words = language == QLatin1String("ar") ? arabic() : english();
    // Names the pictures by level, not by the zoom that was set: level 1.25 sets a zoom of about
    // 1.67 but gives kits_ar_125. The dialog and the till card add their own endings, so the three
    // pictures of a row do not overwrite each other.
    const QString tag = QStringLiteral("kits_%1_%2").arg(language).arg(static_cast<int>(level * 100));

    QScrollArea window;
    auto* page = new SamplePage(words);
    window.setWidget(page);
    // The page is now fitted to the viewport, but never made smaller than its minimum size. If its
    // contents need more width than the window has, it stays wider than the viewport, and that is
    // what the width check below catches.
    window.setWidgetResizable(true);
    window.resize(1360, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Lets the event loop run a little longer, so that layout and painting still waiting after the
    // window appears are done before the picture is taken.
    QTest::qWait(50);
    // Nothing sticks out past the page's right edge.
    QVERIFY2(page->width() <= window.viewport()->width(), qPrintable(QString::number(page->width())));
    QVERIFY(!saveScreenshot(page, tag).isEmpty());

    // The QPointer turns null when the dialog is destroyed, which lets the test see that closing
    // it also deletes it.
    QPointer<AppDialog> dialog =
        new AppDialog({.title = words.editFrame,
                       .subtitle = words.editNote,
                       .icon = ui::Icon::Pencil,
                       .color = ui::colors::accent,
                       .child = dialogBody(words),
                       .actions = {AppButtons::danger(
                                       words.remove, [] {}, ui::Icon::Trash),
                                   AppButtons::secondary(words.cancel, [] {}), AppButtons::primary(words.save, [] {})},
                       .maxWidth = 560},
                      &window);
    // Unlike exec(), open() returns at once, so the test can go on to take the picture while the
    // dialog is up.
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(50);
    QVERIFY(!saveScreenshot(dialog, tag + QStringLiteral("_dialog")).isEmpty());
    dialog->close();
    // Keeps the event loop running and checks again for up to five seconds, since a deletion left
    // to the event loop has not happened yet when close() returns.
    QTRY_VERIFY(dialog.isNull());

    auto* heroBody = new QWidget;
    auto* heroColumn = new QVBoxLayout(heroBody);
    heroColumn->setContentsMargins(0, 0, 0, 0);
    heroColumn->setSpacing(0);
    heroColumn->addWidget(PosUi::dialogHero(ui::Icon::Lock, words.trendNote, words.till, {.onClose = [] {}}));
    auto* inside = new QVBoxLayout;
    // Only the part under the hero gets this padding. The column around it and the card have zero
    // margins, so the hero itself reaches the card's edges.
    inside->setContentsMargins(22, 18, 22, 22);
    inside->addWidget(PosUi::dialogHeader(ui::colors::accent, ui::Icon::Money, words.expected, words.notesHint));
    inside->addWidget(PosUi::summaryRow(words.total, PosUi::money("Rs", 1209550), {.bold = true, .size = 16}));
    heroColumn->addLayout(inside);
    auto* hero = PosUi::card(heroBody, std::nullopt, QMargins());
    // Scaled by hand, as a fixed width is in plain pixels: 520 at level 0.75 and 866 at 1.25,
    // where 866.67 is cut down.
    hero->setFixedWidth(static_cast<int>(520 * Look::zoom()));
    hero->setLayoutDirection(QApplication::layoutDirection());
    hero->show();
    QVERIFY(QTest::qWaitForWindowExposed(hero));
    // Its height for its width, once the look has given it its fonts.
    hero->setFixedHeight(hero->heightForWidth(hero->width()));
    QVERIFY(!saveScreenshot(hero, tag + QStringLiteral("_till")).isEmpty());

    // The card was shown as a window of its own, without a parent to delete it.
    delete hero;
  }
};

// The test class is declared in a .cpp file, so its moc output is included below, after the class
// is known.
ZZ_TEST_MAIN(kit_sample_page_test, KitSamplePageTest)
#include "kit_sample_page_test.moc"
