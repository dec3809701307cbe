/*
 * Paints the whole report page with one running vertical position in points: the header, heading
 * and table steps take the y they start at and return the y where they ended. Device units appear
 * only where something is measured or drawn, through the factor from perPoint, so the steps in
 * between add plain point values. A text is measured and painted at the same width, which keeps
 * the height reserved for it equal to the height it uses. The footer is painted before the tables,
 * because its top is the limit their rows must stop at.
 */
#include "screens/inventory/inventory_report/stock_financial_pdf_layout.h"

#include <algorithm>

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

#include "services/documents/pdf_text.h"
#include "services/documents/pdf_theme.h"

namespace {

const QColor kInk(0x1F, 0x29, 0x37);
const QColor kGrey(0x6B, 0x72, 0x80);
const QColor kBandText(0xF8, 0xFA, 0xFC);
const QColor kRowRule(0xD1, 0xD5, 0xDB);
const QColor kRealizedBand(0x14, 0x53, 0x2D);
const QColor kCapitalBand(0x1E, 0x3A, 0x8A);
const QColor kCategoryBand(0x37, 0x41, 0x51);

// Padding in points on each side of a cell: a text gets its column's width less 12, and a row is
// its tallest text plus 10.
constexpr double kCellAcross = 6;
constexpr double kCellDown = 5;
constexpr double kCellPoints = 9;

PdfText styled(const QString& text, double points, bool bold, const QColor& color,
               Qt::Alignment align = Qt::AlignLeft) {
  // Aligned as asked also for Arabic text: a shop's Arabic name stays at the start of
  // this English page.
  return PdfTheme::get().buildText(text, {.pointSize = points, .bold = bold, .color = color}, {.textAlign = align});
}

}  // namespace

// Device units in one point: 1200 dpi gives 16.67, 96 dpi gives 1.33. The horizontal resolution
// serves both directions, so the device must have the same resolution down as across.
double StockFinancialPdfLayout::perPoint(const QPaintDevice* device) { return device->logicalDpiX() / 72.0; }

// The width goes to the device's units for the measuring and the height comes back in points, so
// callers never mix the two.
double StockFinancialPdfLayout::heightOf(const PdfText& text, double width, QPaintDevice* device) {
  return text.size(device, width * perPoint(device)).height() / perPoint(device);
}

void StockFinancialPdfLayout::place(QPainter& painter, const PdfText& text, double left, double top, double width) {
  const double k = perPoint(painter.device());
  const double height = heightOf(text, width, painter.device());
  text.paint(painter, QRectF(left * k, top * k, width * k, height * k));
}

// A filled rectangle, not a pen line: its upper edge lies exactly at `top` and its thickness
// scales with the device, 0.5 points being about 8.3 units at 1200 dpi.
void StockFinancialPdfLayout::rule(QPainter& painter, double top, double width, double thickness,
                                   const QColor& color) {
  const double k = perPoint(painter.device());
  painter.fillRect(QRectF(kMargin * k, top * k, width * k, thickness * k), color);
}

void StockFinancialPdfLayout::paint(QPainter& painter) const {
  double y = paintHeader(painter, kMargin);
  y += 8;
  rule(painter, y, contentWidth(), 1.5, kInk);
  y += 1.5 + 12;
  // Must come before the tables: the value returned is the `bottom` that all three are given.
  const double footerTop = paintFooter(painter);

  y = paintHeading(painter, QStringLiteral("1. REALIZED SALES & ACTUAL NET PROFIT AUDIT"), y);
  y = paintTable(painter,
                 {.headers = {QStringLiteral("Units Sold"), QStringLiteral("Actual Sales Revenue"),
                              QStringLiteral("Actual COGS (Cost)"), QStringLiteral("Realized Net Profit"),
                              QStringLiteral("Realized Margin %")},
                  .rows = {content_.realized},
                  .shares = {1, 1, 1, 1, 1},
                  .band = kRealizedBand},
                 y, footerTop);
  y = paintHeading(painter, QStringLiteral("2. CURRENT UNSOLD STOCK CAPITAL VALUATION"), y + 16);
  y = paintTable(painter,
                 {.headers = {QStringLiteral("Total Capital Investment"), QStringLiteral("Expected Retail Value"),
                              QStringLiteral("Projected Gross Profit"), QStringLiteral("Profit Margin %")},
                  .rows = {content_.capital},
                  .shares = {1, 1, 1, 1},
                  .band = kCapitalBand},
                 y, footerTop);
  // The 16 points above this heading are added here, since a table returns the bare end of its
  // last painted row.
  y = paintHeading(painter, QStringLiteral("3. CATEGORY FINANCIAL & WAC BREAKDOWN"), y + 16);
  paintTable(painter,
             {.headers = {QStringLiteral("Category"), QStringLiteral("Units"), QStringLiteral("Capital Cost"),
                          QStringLiteral("Retail Value"), QStringLiteral("Projected Profit"), QStringLiteral("Margin %"),
                          QStringLiteral("WAC Cost")},
              .rows = content_.categories,
              .shares = {1.7, 0.8, 1.2, 1.2, 1.2, 0.9, 1.1},
              .band = kCategoryBand},
             y, footerTop);
}

double StockFinancialPdfLayout::paintHeader(QPainter& painter, double top) const {
  QPaintDevice* device = painter.device();
  QList<PdfText> start{
      styled(content_.shopName, 22, true, kInk),
      styled(QStringLiteral("Stock Financial & COGS Audit \u2022 Period: ") + content_.period, 11, true, kInk)};
  // Without an address no line is added, so the block gets shorter and is centred by its real
  // height instead of keeping an empty line.
  if (!content_.shopAddress.isEmpty()) {
    start.append(styled(content_.shopAddress, 10, false, kGrey));
  }
  const QList<PdfText> end{
      styled(QStringLiteral("Date: ") + content_.printedAt, 10, false, kInk, Qt::AlignRight),
      styled(QStringLiteral("Contact: ") + content_.contactNumber, 10, false, kInk, Qt::AlignRight)};
  // The end block is as wide as its longest line (at most half the page); the shop and
  // the period take the rest, so that the period stays on one line.
  double endWidth = 0;
  for (const PdfText& text : end) {
    // The natural width comes in device units and is turned into points, with one point of slack
    // added. Lines of 120 and 90 points give an end block of 121 and, after the gap of 16, a start
    // block of 531.28 - 121 - 16 = 394.28.
    endWidth = std::max(endWidth, text.naturalWidth(device) / perPoint(device) + 1);
  }
  endWidth = std::min(endWidth, contentWidth() / 2);
  const double startWidth = contentWidth() - endWidth - 16;
  const auto heightOfBlock = [&](const QList<PdfText>& block, double width) {
    double height = 0;
    for (const PdfText& text : block) {
      height += heightOf(text, width, device);
    }
    return height;
  };
  const double startHeight = heightOfBlock(start, startWidth);
  const double endHeight = heightOfBlock(end, endWidth);
  // The taller block sets the row. With blocks of 60 and 24 points the row is 60, and the shorter
  // one starts (60 - 24) / 2 = 18 points below the top.
  const double rowHeight = std::max(startHeight, endHeight);
  const auto paintBlock = [&](const QList<PdfText>& block, double left, double width, double blockTop) {
    for (const PdfText& text : block) {
      place(painter, text, left, blockTop, width);
      blockTop += heightOf(text, width, device);
    }
  };
  // Both blocks centred on the row's middle.
  paintBlock(start, kMargin, startWidth, top + (rowHeight - startHeight) / 2);
  paintBlock(end, kMargin + contentWidth() - endWidth, endWidth, top + (rowHeight - endHeight) / 2);
  return top + rowHeight;
}

double StockFinancialPdfLayout::paintHeading(QPainter& painter, const QString& text, double top) const {
  const PdfText heading = styled(text, 11, true, kInk);
  place(painter, heading, kMargin, top, contentWidth());
  return top + heightOf(heading, contentWidth(), painter.device()) + 6;
}

// The number of columns comes from the shares, not from the cells, so headers, rows and shares
// must list the same columns in the same order.
double StockFinancialPdfLayout::paintTable(QPainter& painter, const Table& table, double top, double bottom) const {
  QPaintDevice* device = painter.device();
  double shares = 0;
  for (const double share : table.shares) {
    shares += share;
  }
  QList<double> widths;
  for (const double share : table.shares) {
    // Shares count only relative to their sum, so the columns fill the content width exactly. The
    // category table's shares add up to 8.1, which gives its first column 531.28 * 1.7 / 8.1 =
    // 111.5 points.
    widths.append(contentWidth() * share / shares);
  }
  const auto cellText = [&](const QString& text, bool header, qsizetype column) {
    // Figures stand at the end of their column; names and the one-row tables' cells at the start.
    const bool atEnd = !header && table.rows.size() > 1 && column > 0;
    return styled(text, kCellPoints, header, header ? kBandText : kInk, atEnd ? Qt::AlignRight : Qt::AlignLeft);
  };
  // Measures with the same cellText and the same padded width that paintRow uses; a change to one
  // of them must reach the other, or wrapped text would run over its row. A cell missing from
  // `cells` reads as an empty text.
  const auto rowHeight = [&](const QStringList& cells, bool header) {
    double tallest = 0;
    for (qsizetype column = 0; column < widths.size(); ++column) {
      tallest = std::max(tallest, heightOf(cellText(cells.value(column), header, column),
                                           widths[column] - 2 * kCellAcross, device));
    }
    return tallest + 2 * kCellDown;
  };
  const auto paintRow = [&](const QStringList& cells, bool header, double rowTop, double height) {
    const double k = perPoint(device);
    if (header) {
      painter.fillRect(QRectF(kMargin * k, rowTop * k, contentWidth() * k, height * k), table.band);
    } else {
      // The rule lies inside the row's own height, so the next row can start right at its end.
      rule(painter, rowTop + height - 0.5, contentWidth(), 0.5, kRowRule);
    }
    double x = kMargin;
    for (qsizetype column = 0; column < widths.size(); ++column) {
      place(painter, cellText(cells.value(column), header, column), x + kCellAcross, rowTop + kCellDown,
            widths[column] - 2 * kCellAcross);
      x += widths[column];
    }
  };

  const double headerHeight = rowHeight(table.headers, true);
  paintRow(table.headers, true, top, headerHeight);
  double y = top + headerHeight;
  for (const QStringList& row : table.rows) {
    const double height = rowHeight(row, false);
    // Painting stops at the first row that does not fit, even if a later one is shorter. With a
    // bottom of 785.39, a row of 20 points is painted at y = 765 and left out at y = 766.
    if (y + height > bottom) {
      break;
    }
    paintRow(row, false, y, height);
    y += height;
  }
  return y;
}

double StockFinancialPdfLayout::paintFooter(QPainter& painter) const {
  QPaintDevice* device = painter.device();
  const double half = contentWidth() / 2;
  const PdfText name =
      styled(QStringLiteral("Zelvano Zoduza Desktop Realized COGS & Financial Audit Module"), 8, false, kGrey);
  // A fixed text, since the layout paints one page and never starts another.
  const PdfText page = styled(QStringLiteral("Page 1 of 1"), 8, false, kGrey, Qt::AlignRight);
  const double height = std::max(heightOf(name, half, device), heightOf(page, half, device));
  const double lineTop = kPageHeight - kMargin - height;
  place(painter, name, kMargin, lineTop, half);
  place(painter, page, kMargin + half, lineTop, half);
  const double ruleTop = lineTop - 6 - 0.5;
  rule(painter, ruleTop, contentWidth(), 0.5, kGrey);
  // Leaves 8 free points above the rule. For a footer text 10 points high, the line starts at
  // 841.89 - 32 - 10 = 799.89, the rule at 793.39, and the tables must end by 785.39.
  return ruleTop - 8;
}
