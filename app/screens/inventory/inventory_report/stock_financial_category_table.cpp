/*
 * Builds a fixed grid that compares the inventory categories, filled once in the constructor and
 * not updated afterwards. The header goes in first, then each category is appended at the grid's
 * current end, followed by a rule across all columns. Category names are reduced to stock keys,
 * which choose the icon, colour and displayed label. The figure labels are also kept by row and
 * column so that cell can find them later.
 */
#include "screens/inventory/inventory_report/stock_financial_category_table.h"

#include <array>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "screens/inventory/inventory_report/stock_category_look.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/stock/category_financial_stats.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/tints.h"
#include "widgets/app_pill.h"

namespace {

// Relative column widths, 45 in all: a table 900 pixels wide gives the category 7 / 45, or 140,
// and each of the last two columns 60, as far as their contents allow.
constexpr std::array<int, StockFinancialCategoryTable::kColumns> kWeights{7, 4, 4, 5, 5, 5, 4, 5, 3, 3};
constexpr QRgb kHeaderFill = 0xFFF8FAFC;

QLabel* textCell(const QString& text, QRgb color, bool bold, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Figures and names alike: shown as written, never as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
  label->setProperty("role", bold ? QStringLiteral("noteStrong") : QStringLiteral("cell"));
  // Starts from the label's own palette, so only the text colour changes.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
  label->setPalette(palette);
  return label;
}

// The cell's room around `content`, in a layout so that it grows and shrinks with the zoom.
QWidget* padded(QWidget* content, Qt::Alignment alignment, QWidget* parent) {
  auto* cell = new QWidget(parent);
  auto* line = new QHBoxLayout(cell);
  line->setContentsMargins(8, 10, 8, 10);
  // Adding the content to this layout makes the cell its parent, whatever parent it was created
  // with.
  line->addWidget(content, 1, alignment);
  return cell;
}

}  // namespace

StockFinancialCategoryTable::StockFinancialCategoryTable(const QList<CategoryFinancialStats>& rows,
                                                         const QString& symbol, QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout(this)) {
  setObjectName(QStringLiteral("stockFinancialCategoryTable"));
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(0);
  grid_->setVerticalSpacing(0);
  for (int column = 0; column < kColumns; ++column) {
    grid_->setColumnStretch(column, kWeights[column]);
  }
  // The header must come first: addRow takes its position from the number of grid rows already
  // there.
  addHeader();
  for (const CategoryFinancialStats& stats : rows) {
    addRow(stats, symbol);
  }
}

QString StockFinancialCategoryTable::categoryKey(const QString& name) {
  const QString lower = name.toLower();
  // These two names are already their keys once in lower case. \"Contact Lenses\" needs its space
  // turned into an underscore, so it is handled apart.
  if (lower == QLatin1String("frames") || lower == QLatin1String("lenses")) {
    return lower;
  }
  return lower == QLatin1String("contact lenses") ? QStringLiteral("contact_lenses") : QStringLiteral("products");
}

QLabel* StockFinancialCategoryTable::cell(int row, int column) const {
  // value() gives an empty list or null for a position out of range instead of failing. The margin
  // column gives null as well, as it holds a pill and not a label.
  return cells_.value(row).value(column);
}

void StockFinancialCategoryTable::addHeader() {
  auto* band = new QFrame(this);
  band->setAutoFillBackground(true);
  QPalette palette = band->palette();
  palette.setColor(QPalette::Window, QColor::fromRgba(kHeaderFill));
  band->setPalette(palette);
  // Added before the headings, which share its grid row, so that they are drawn on top of the
  // band.
  grid_->addWidget(band, 0, 0, 1, kColumns);
  const std::array<const char*, kColumns> keys{"category_col",      "item_types_col",     "physical_units_col",
                                              "capital_cost_col",  "retail_value_col",   "projected_profit_col",
                                              "margin_pct_col",    "wac_avg_cost_col",   "low_stock_col",
                                              "dead_stock_col"};
  for (int column = 0; column < kColumns; ++column) {
    auto* label = new ElidedLabel(Localizer::instance().text(QString::fromLatin1(keys[column])).toUpper(), 2, this);
    label->setProperty("role", QStringLiteral("tableHeading"));
    label->setProperty("tone", QStringLiteral("faint"));
    label->setAlignment((column == 0 ? Qt::AlignLeading : Qt::AlignTrailing) | Qt::AlignVCenter);
    grid_->addWidget(padded(label, Qt::AlignVCenter, this), 0, column);
  }
  addRule();
}

void StockFinancialCategoryTable::addRow(const CategoryFinancialStats& stats, const QString& symbol) {
  // The header takes grid row 0 and its rule row 1, so the first category lands in row 2 with its
  // rule in 3, and the second in row 4.
  const int row = grid_->rowCount();
  const QString key = categoryKey(stats.categoryName);
  const StockCategoryLook look = StockCategoryLook::of(key);
  const QRgb color = look.color;

  auto* category = new QWidget(this);
  auto* line = new QHBoxLayout(category);
  // The same margins as in padded, so the category cell lines up with the figures beside it.
  line->setContentsMargins(8, 10, 8, 10);
  line->setSpacing(10);
  line->addWidget(new IconTile(look.icon,
                               {.side = 30,
                                .radius = 9,
                                .fill = ui::withAlpha(color, 12),
                                .glyph = QColor::fromRgba(color),
                                .glyphPixels = 16},
                               category));
  // The label comes from the key and not from the name in the stats, so a name that is not
  // recognised appears under the products label.
  auto* name = new ElidedLabel(StockUi::catLabel(key), 1, category);
  name->setProperty("role", QStringLiteral("noteStrong"));
  name->setProperty("tone", QStringLiteral("ink"));
  line->addWidget(name, 1, Qt::AlignVCenter);
  grid_->addWidget(category, row, 0);

  // Every figure reads left to right, its sign in front, in Arabic too.
  const auto money = [&symbol](qint64 minorUnits) {
    return l10n::leftToRight(StockUi::money(symbol, TypedMoney::units(minorUnits)));
  };
  const auto count = [](qint64 number) { return l10n::leftToRight(QString::number(number)); };
  // A profit of exactly zero counts as gaining and takes the positive colour.
  const bool gaining = stats.projectedProfit >= 0;
  // One entry per column, with null for the category and the margin, which are not plain labels.
  // The gaps keep each index equal to its column, which both the loop below and cell rely on.
  const QList<QLabel*> cells{
      nullptr,
      textCell(l10n::inPageDirection(l10n::text("variants_count", {count(stats.totalTypesCount)}), isRightToLeft()),
               ui::colors::ink, false, this),
      textCell(l10n::inPageDirection(l10n::text("units_count", {count(stats.totalPhysicalQty)}), isRightToLeft()),
               ui::colors::ink, false, this),
      textCell(money(stats.totalInvestmentCost), ui::colors::ink, true, this),
      textCell(money(stats.totalExpectedRevenue), ui::colors::ink, false, this),
      textCell(money(stats.projectedProfit), gaining ? ui::colors::positive : ui::colors::danger, true, this),
      nullptr,
      textCell(money(stats.weightedAverageCost), ui::colors::ink, false, this),
      textCell(count(stats.lowStockCount), stats.lowStockCount > 0 ? ui::colors::warning : ui::colors::ink, true, this),
      textCell(count(stats.deadStockCount), stats.deadStockCount > 0 ? ui::colors::danger : ui::colors::ink, true, this)};
  for (int column = 1; column < kColumns; ++column) {
    if (cells[column] != nullptr) {
      grid_->addWidget(padded(cells[column], Qt::AlignVCenter, this), row, column);
    }
  }
  // The margin is coloured by its own sign, not by that of the profit.
  const bool marginGaining = stats.profitMarginPercentage >= 0;
  auto* pill = new AppPill(l10n::leftToRight(StockUi::pct(stats.profitMarginPercentage)),
                           marginGaining ? ui::colors::positive : ui::colors::danger, std::nullopt, this);
  grid_->addWidget(padded(pill, Qt::AlignTrailing | Qt::AlignVCenter, this), row, 6);
  // Appended in the order the rows are added, so the index in cells_ is the data row counted from
  // 0.
  cells_.append(cells);
  addRule();
}

void StockFinancialCategoryTable::addRule() {
  auto* rule = new QFrame(this);
  rule->setProperty("kind", QStringLiteral("rule"));
  // The row count is read before the rule is placed, so the rule opens a new grid row below the
  // last one.
  grid_->addWidget(rule, grid_->rowCount(), 0, 1, kColumns);
}
