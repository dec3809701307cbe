/*
 * Lays out an account statement as A4 pages in two passes: the constructor measures each row once
 * and fixes which line opens each page, and paintPage then paints one page from those stored
 * heights. Measuring and painting share the same text and width helpers, so what is drawn fits the
 * space reserved for it. Lengths stay in points until onDevice scales them, so the device used for
 * measuring must match the one painted on. One-line Latin cells take a short cut past text layout,
 * kept quick by cached character advances.
 */
#include "services/receipts/statement_layout.h"

#include <algorithm>
#include <array>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include "services/documents/pdf_theme.h"
#include "services/receipts/receipt_money.h"

namespace {

const QColor kGrey(0x75, 0x75, 0x75);
const QColor kInk(0x37, 0x47, 0x4F);
const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kRed(0xC6, 0x28, 0x28);
const QColor kBlue(0x15, 0x65, 0xC0);
const QColor kSummaryFill(0xF3, 0xF4, 0xF6);
const QColor kRuleGrey(0xE0, 0xE0, 0xE0);
const QColor kGridGrey(0xD5, 0xD9, 0xDE);

// Relative shares, not points: they add up to 8.9, so with 531.28 points of content the first
// column gets 531.28 * 1.2 / 8.9, about 71.6 points, and the third about 179.1.
constexpr std::array<double, 5> kColumnShares{1.2, 1.2, 3, 1.5, 2};
constexpr double kCellAcross = 8;
constexpr double kCellDown = 6;
constexpr double kGridWidth = 0.5;
constexpr double kFooterSpace = 24;
constexpr double kFooterPoints = 8;
constexpr double kSummaryPadding = 12;

// Device units in one point, for example 2 at 144 dpi. The horizontal resolution serves both
// directions, so the device is taken to have square pixels.
double perPoint(const QPaintDevice* device) { return device->logicalDpiX() / 72.0; }

QRectF onDevice(const QPaintDevice* device, double left, double top, double width, double height) {
  const double k = perPoint(device);
  return {left * k, top * k, width * k, height * k};
}

PdfText styled(const QString& text, double points, bool bold, const QColor& color,
               Qt::Alignment align = Qt::AlignLeft) {
  return PdfTheme::get().buildText(text, {.pointSize = points, .bold = bold, .color = color},
                                   {.maxLines = std::nullopt, .textAlign = align});
}

}  // namespace

StatementLayout::StatementLayout(AccountStatement statement, Texts texts, QString currency, QPaintDevice* measuring)
    : statement_(std::move(statement)), texts_(std::move(texts)), currency_(std::move(currency)) {
  // tableBottom() reads footerHeight_, so it has to be set before the paging loop. Other page
  // numbers change the footer's width, not its height, so one sample text will do.
  footerHeight_ = textHeight(styled(QStringLiteral("Page 1 of 1"), kFooterPoints, false, kGrey), contentWidth(),
                             measuring);
  headingRowHeight_ = rowHeight(headingCells(), measuring);
  tableTop_ = paintTop(nullptr, measuring);

  // The first pass: every row measured and given its page, so that each footer can say
  // how many pages there are.
  const QList<AccountStatement::Line>& lines = statement_.lines();
  rowHeights_.reserve(lines.size());
  pageStarts_.append(0);
  double y = tableTop_ + headingRowHeight_;
  for (qsizetype index = 0; index < lines.size(); ++index) {
    const double tall = rowHeight(cellsOf(lines[index]), measuring);
    rowHeights_.append(tall);
    // A row is never split: one that would cross the table's bottom opens the next page, at the
    // top margin because the heading row is not repeated there. With the bottom at 775, a row of
    // 22 points starting at 760 would end at 782 and so moves on.
    if (y + tall > tableBottom() && y > kMargin) {
      pageStarts_.append(index);
      y = kMargin;
    }
    y += tall;
  }
}

double StatementLayout::tableBottom() const { return kPageHeight - kMargin - footerHeight_ - kFooterSpace; }

QList<double> StatementLayout::columnWidths() const {
  double shares = 0;
  for (const double share : kColumnShares) {
    shares += share;
  }
  QList<double> widths;
  for (const double share : kColumnShares) {
    widths << contentWidth() * share / shares;
  }
  return widths;
}

QString StatementLayout::money(qint64 minorUnits) const {
  return currency_ + u' ' + ReceiptMoney::digits(minorUnits, true);
}

// texts_.columns needs one to five entries: paintRow reads the first cell, and each cell looks up
// its width among the five columns.
QList<StatementLayout::Cell> StatementLayout::headingCells() const {
  QList<Cell> cells;
  for (qsizetype column = 0; column < texts_.columns.size(); ++column) {
    // The amounts' heading stands over them, at the right.
    cells.append({texts_.columns[column], column + 1 == texts_.columns.size(), false, true});
  }
  return cells;
}

QList<StatementLayout::Cell> StatementLayout::cellsOf(const AccountStatement::Line& line) const {
  // The sign comes from line.expense, not from the amount itself, and cellColor relies on the
  // leading "+" to pick green.
  const QString amount = (line.expense ? QStringLiteral("- ") : QStringLiteral("+ ")) + money(line.amount);
  return {{line.date}, {line.serial}, {line.description}, {line.voucherType}, {amount, true, line.expense}};
}

QColor StatementLayout::cellColor(const Cell& cell) {
  if (cell.isHeader) {
    return Qt::white;
  }
  return cell.isExpense ? kRed : cell.text.startsWith(u'+') ? kGreen : kInk;
}

PdfText StatementLayout::cellText(const Cell& cell) const {
  return styled(cell.text, cell.isHeader ? 9 : 8, cell.isHeader, cellColor(cell),
                cell.alignRight ? Qt::AlignRight : Qt::AlignLeft);
}

double StatementLayout::textHeight(const PdfText& text, double width, QPaintDevice* device) const {
  return text.size(device, width * perPoint(device)).height() / perPoint(device);
}

bool StatementLayout::fitsOneLine(const PdfText& text, CellFont& measure, double width,
                                  QPaintDevice* device) const {
  // Kerning may narrow a Latin text a little but never widen it by more than this.
  constexpr double kSlack = 1.05;
  double bound = 0;
  for (const QChar character : text.text()) {
    // Other scripts join and shape their letters: only a layout knows their width.
    if (character.unicode() >= 0x0300 || character == u'\n') {
      return false;
    }
    // Each character is measured once per CellFont. The key does not name the font, so a CellFont
    // must serve a single font and size.
    auto known = measure.advances.constFind(character.unicode());
    if (known == measure.advances.cend()) {
      known = measure.advances.insert(character.unicode(),
                                      QFontMetricsF(text.font(), device).horizontalAdvance(character) / perPoint(device));
    }
    bound += *known;
  }
  // In the third column, 163.08 points wide inside its padding, the advances must add up to less
  // than 162.08 / 1.05, about 154.4 points. A text near the limit goes to the full layout, which
  // costs time but still gives the right height.
  return bound * kSlack < width - 1;
}

double StatementLayout::rowHeight(const QList<Cell>& cells, QPaintDevice* device) {
  const QList<double> widths = columnWidths();
  double tall = 0;
  for (qsizetype column = 0; column < cells.size(); ++column) {
    const PdfText text = cellText(cells[column]);
    const double inner = widths[column] - 2 * kCellAcross;
    CellFont& measure = cells[column].isHeader ? headingFont_ : cellFont_;
    // Zero means not measured yet: the first cell in each font measures a "0", and later one-line
    // cells reuse that height, empty ones included.
    if (measure.lineHeight == 0) {
      measure.lineHeight = textHeight(cellText({QStringLiteral("0"), false, false, cells[column].isHeader}), inner,
                                      device);
    }
    tall = std::max(tall, fitsOneLine(text, measure, inner, device) ? measure.lineHeight
                                                                    : textHeight(text, inner, device));
  }
  // The tallest cell decides: with a tallest text of 10 points the row is 10 + 2 * 6 = 22 points
  // high.
  return tall + 2 * kCellDown;
}

// Runs the same steps with or without a painter, so the position the constructor stores in
// tableTop_ matches what page 0 shows. Below the taller of the two blocks, the rule and the fixed
// gaps take 16 + 0.8 + 16 + 24 + 10 = 66.8 points, besides the summary and the table's title.
double StatementLayout::paintTop(QPainter* painter, QPaintDevice* device) const {
  const double width = contentWidth();
  const double half = width / 2;
  // The shop on the left, the statement's title and dates on the right.
  const QList<PdfText> left{styled(texts_.shopName, 22, true, kInk), styled(texts_.subtitle, 9, false, kGrey)};
  const QList<PdfText> right{styled(texts_.title, 12, true, kInk, Qt::AlignRight),
                             styled(texts_.period, 9, false, kInk, Qt::AlignRight),
                             styled(texts_.generated, 9, false, kGrey, Qt::AlignRight)};
  const auto block = [&](const QList<PdfText>& texts, double x) {
    double y = kMargin;
    for (qsizetype index = 0; index < texts.size(); ++index) {
      const double tall = textHeight(texts[index], half, device);
      if (painter) {
        texts[index].paint(*painter, onDevice(device, x, y, half, tall));
      }
      y += tall + (index == 0 ? 4 : 0);
    }
    return y;
  };
  double y = std::max(block(left, kMargin), block(right, kMargin + half));
  y += 16;
  if (painter) {
    painter->fillRect(onDevice(device, kMargin, y, width, 0.8), kRuleGrey);
  }
  y += 0.8 + 16;
  y = paintSummary(painter, device, y);
  y += 24;
  const PdfText title = styled(texts_.logTitle, 10, true, kInk);
  const double titleHeight = textHeight(title, width, device);
  if (painter) {
    title.paint(*painter, onDevice(device, kMargin, y, width, titleHeight));
  }
  return y + titleHeight + 10;
}

double StatementLayout::paintSummary(QPainter* painter, QPaintDevice* device, double top) const {
  struct Figure {
    QString caption;
    qint64 amount;
    QColor color;
  };
  const std::array<Figure, 3> figures{{{texts_.inflow, statement_.inflow(), kGreen},
                                       {texts_.outflow, statement_.outflow(), kRed},
                                       {texts_.net, statement_.net(), kBlue}}};
  const double inner = contentWidth() - 2 * kSummaryPadding;
  const double third = inner / 3;
  double tallest = 0;
  QList<std::pair<PdfText, PdfText>> texts;
  for (const Figure& figure : figures) {
    texts.append({styled(figure.caption, 8, false, kGrey, Qt::AlignHCenter),
                  styled(money(figure.amount), 12, true, figure.color, Qt::AlignHCenter)});
    tallest = std::max(tallest, textHeight(texts.last().first, third, device) + 2 +
                                    textHeight(texts.last().second, third, device));
  }
  const double height = tallest + 2 * kSummaryPadding;
  if (painter) {
    // Saved and restored so that the antialiasing, the missing pen and the fill brush do not carry
    // over into what is painted later.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(kSummaryFill);
    const double k = perPoint(device);
    painter->drawRoundedRect(onDevice(device, kMargin, top, contentWidth(), height), 8 * k, 8 * k);
    painter->restore();
    for (qsizetype index = 0; index < texts.size(); ++index) {
      const double x = kMargin + kSummaryPadding + third * static_cast<double>(index);
      const double captionHeight = textHeight(texts[index].first, third, device);
      texts[index].first.paint(*painter, onDevice(device, x, top + kSummaryPadding, third, captionHeight));
      texts[index].second.paint(*painter, onDevice(device, x, top + kSummaryPadding + captionHeight + 2, third,
                                                   tallest - captionHeight - 2));
    }
  }
  return top + height;
}

void StatementLayout::paintRow(QPainter& painter, const QList<Cell>& cells, double top, double height,
                               bool lineAbove) const {
  const QPaintDevice* device = painter.device();
  const QList<double> widths = columnWidths();
  if (cells.first().isHeader) {
    painter.fillRect(onDevice(device, kMargin, top, contentWidth(), height), kInk);
  }
  // The line is centred on the boundary, a quarter point into each row. Rows are painted
  // downwards, so the row above is already there and cannot cover it.
  if (lineAbove) {
    painter.fillRect(onDevice(device, kMargin, top - kGridWidth / 2, contentWidth(), kGridWidth), kGridGrey);
  }
  double x = kMargin;
  for (qsizetype column = 0; column < cells.size(); ++column) {
    paintCell(painter, cells[column],
              QRectF(x + kCellAcross, top + kCellDown, widths[column] - 2 * kCellAcross, height - 2 * kCellDown));
    x += widths[column];
  }
}

void StatementLayout::paintCell(QPainter& painter, const Cell& cell, const QRectF& box) const {
  QPaintDevice* device = painter.device();
  const PdfText text = cellText(cell);
  // This has to reach the same verdict as rowHeight, hence the same width without padding. Heading
  // cells are sorted out first: their bold 9 point advances would otherwise land in the cache of
  // the 8 point cells.
  if (cell.isHeader || !fitsOneLine(text, cellFont_, box.width(), device)) {
    text.paint(painter, onDevice(device, box.left(), box.top(), box.width(), box.height()));
    return;
  }
  // One line of Latin text, as most cells are: drawn straight, without a layout of its
  // own or a clip, which a statement of many thousand rows would pay for in each cell.
  painter.setFont(text.font());
  painter.setPen(cellColor(cell));
  const QRectF onPage = onDevice(device, box.left(), box.top(), box.width(), box.height());
  if (cell.alignRight) {
    painter.drawText(onPage, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text.text());
  } else {
    painter.drawText(QPointF(onPage.left(), onPage.top() + QFontMetricsF(text.font(), device).ascent()), text.text());
  }
}

void StatementLayout::paintColumnLines(QPainter& painter, double top, double bottom) const {
  const QList<double> widths = columnWidths();
  double x = kMargin;
  // Stops before the last column: five columns have four lines between them and no outer edges.
  // The first is centred at 32 + 71.6 = 103.6 points.
  for (qsizetype column = 0; column + 1 < widths.size(); ++column) {
    x += widths[column];
    painter.fillRect(onDevice(painter.device(), x - kGridWidth / 2, top, kGridWidth, bottom - top), kGridGrey);
  }
}

void StatementLayout::paintFooter(QPainter& painter, int page) const {
  const PdfText footer = styled(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount()), kFooterPoints, false,
                                kGrey, Qt::AlignRight);
  footer.paint(painter, onDevice(painter.device(), kMargin, kPageHeight - kMargin - footerHeight_, contentWidth(),
                                 footerHeight_));
}

void StatementLayout::paintPage(QPainter& painter, int page) const {
  double y = kMargin;
  if (page == 0) {
    paintTop(&painter, painter.device());
    paintRow(painter, headingCells(), tableTop_, headingRowHeight_, false);
    y = tableTop_ + headingRowHeight_;
  }
  const double top = page == 0 ? tableTop_ : kMargin;
  const qsizetype first = pageStarts_.at(page);
  const qsizetype end = page + 1 < pageCount() ? pageStarts_.at(page + 1) : statement_.lines().size();
  for (qsizetype index = first; index < end; ++index) {
    // On page 0 the heading row lies above the first line, so that line gets a rule too; on later
    // pages the first line has nothing above it to be parted from.
    paintRow(painter, cellsOf(statement_.lines()[index]), y, rowHeights_[index], page == 0 || index > first);
    y += rowHeights_[index];
  }
  // Comes after the rows, so that the lines also cross the heading row's dark fill instead of
  // vanishing under it.
  paintColumnLines(painter, top, y);
  paintFooter(painter, page);
}
