/*
 * Stacks text, lines, boxes, tables, pictures and rules down a column and breaks it into pages. An
 * element is measured in points, reserves its height through place(), which moves the shared
 * position and may turn the page, and is then painted only if it landed on the page chosen in
 * paintPage(). Measuring and painting run the same code, so the same calls in the same order give
 * the same places. The position is not rewound between passes: a pass for another page needs a
 * fresh flow.
 */
#include "services/receipts/receipt_flow.h"

#include <algorithm>

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include "services/documents/qr_symbol.h"

// A point is 1/72 inch, so a device of 144 dpi has 2 device units to a point. The two directions
// are scaled apart because their resolutions can differ. The device is kept as a pointer and must
// outlive the flow.
ReceiptFlow::ReceiptFlow(QPaintDevice* device, double widthPoints, double pageHeightPoints)
    : device_(device),
      width_(widthPoints),
      pageHeight_(pageHeightPoints),
      pointsAcross_(device->logicalDpiX() / 72.0),
      pointsDown_(device->logicalDpiY() / 72.0) {}

// Call this before adding elements: it paints nothing itself, and what was added earlier is not
// painted afterwards.
void ReceiptFlow::paintPage(QPainter* painter, int page, QPointF origin) {
  painter_ = painter;
  paintedPage_ = page;
  origin_ = origin;
}

double ReceiptFlow::across(double points) const { return points * pointsAcross_; }

double ReceiptFlow::down(double points) const { return points * pointsDown_; }

double ReceiptFlow::textHeight(const PdfText& text, double width) const {
  return text.size(device_, across(width)).height() / pointsDown_;
}

// An element taller than a whole page stays where it is when the page is still empty, since a new
// page would not help. With pages of 100 and the position at 80, a height of 30 goes to the top of
// the next page and leaves the position at 30.
ReceiptFlow::Placed ReceiptFlow::place(double height) {
  if (y_ > 0 && y_ + height > pageHeight_) {
    ++page_;
    y_ = 0;
    used_.append(0);
  }
  const Placed placed{page_, y_};
  y_ += height;
  used_[page_] = std::max(used_[page_], y_);
  return placed;
}

// Blank space does not turn the page. It may push the position past the page's end, so that the
// next element moves on, but the height reported as used stops at the page's own.
void ReceiptFlow::space(double points) {
  y_ += points;
  used_[page_] = std::max(used_[page_], std::min(y_, pageHeight_));
}

// Until paintPage() is called the painted page is -1, which no element can be on, so the flow only
// measures.
QPainter* ReceiptFlow::painterFor(const Placed& placed) const {
  return placed.page == paintedPage_ ? painter_ : nullptr;
}

QRectF ReceiptFlow::deviceRect(const Placed& placed, double left, double top, double width, double height) const {
  return {origin_.x() + across(left), origin_.y() + down(placed.top + top), across(width), down(height)};
}

void ReceiptFlow::paintText(const Placed& placed, const PdfText& text, double left, double top, double width,
                            double height) const {
  if (QPainter* painter = painterFor(placed)) {
    text.paint(*painter, deviceRect(placed, left, top, width, height));
  }
}

void ReceiptFlow::text(const PdfText& text) {
  const double tall = textHeight(text, width_);
  const Placed placed = place(tall);
  paintText(placed, text, 0, 0, width_, tall);
}

// Gaps and unweighted cells take their width first and the weights share the rest. In a width of
// 200 with gaps of 10, a natural cell of 40 and weights 1 and 3 leave 140, shared as 35 and 105.
// When nothing is left, weighted cells get 0 rather than a negative width.
QList<double> ReceiptFlow::cellWidths(const QList<Cell>& cells, double width, double gap) const {
  double natural = gap * double(std::max<qsizetype>(cells.size() - 1, 0));
  double shares = 0;
  for (const Cell& cell : cells) {
    natural += cell.weight > 0 ? 0 : cell.text.naturalWidth(device_) / pointsAcross_;
    shares += cell.weight;
  }
  const double left = std::max(width - natural, 0.0);
  QList<double> widths;
  for (const Cell& cell : cells) {
    widths << (cell.weight > 0 ? left * cell.weight / shares : cell.text.naturalWidth(device_) / pointsAcross_);
  }
  return widths;
}

PdfText ReceiptFlow::shownText(const Cell& cell) {
  // A cell as wide as its text stays on one line: measured on one device and painted on
  // another, "$ 19.48" could come out a hair wider than its cell and break after the "$".
  return cell.weight > 0 ? cell.text : cell.text.onOneLine();
}

// Measures the text as shownText() gives it, the form that is painted; measuring the cell's raw
// text could reserve height for a break that is not painted.
double ReceiptFlow::lineHeight(const QList<Cell>& cells, double width, double gap) const {
  const QList<double> widths = cellWidths(cells, width, gap);
  double tall = 0;
  for (qsizetype index = 0; index < cells.size(); ++index) {
    tall = std::max(tall, textHeight(shownText(cells[index]), widths[index]));
  }
  return tall;
}

void ReceiptFlow::line(const QList<Cell>& cells, double paddingDown, double gap) {
  const double tall = lineHeight(cells, width_, gap) + 2 * paddingDown;
  const Placed placed = place(tall);
  const QList<double> widths = cellWidths(cells, width_, gap);
  double left = 0;
  for (qsizetype index = 0; index < cells.size(); ++index) {
    paintText(placed, shownText(cells[index]), left, paddingDown, widths[index], tall - 2 * paddingDown);
    left += widths[index] + gap;
  }
}

void ReceiptFlow::frame(const Placed& placed, const QRectF& points, const BoxLook& look) const {
  QPainter* painter = painterFor(placed);
  if (!painter) {
    return;
  }
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // Qt draws a pen of width 0 as a line one pixel thin, so having no border takes an explicit
  // NoPen.
  painter->setPen(look.borderWidth > 0 ? QPen(look.border, across(look.borderWidth)) : QPen(Qt::NoPen));
  painter->setBrush(look.fill.isValid() ? QBrush(look.fill) : QBrush(Qt::NoBrush));
  const QRectF box = deviceRect(placed, points.left(), points.top(), points.width(), points.height());
  painter->drawRoundedRect(box, across(look.radius), down(look.radius));
  painter->restore();
}

// Works in two steps: the lines are first grouped into segments by height, then each segment is
// placed and painted as one box, its border and padding included. With no lines an empty box of
// just the padding remains.
void ReceiptFlow::boxed(const QList<QList<Cell>>& lines, const BoxLook& look, double afterFirst, double above,
                        double below) {
  const double inner = width_ - 2 * look.paddingAcross;
  QList<double> heights;
  for (const QList<Cell>& cells : lines) {
    heights << lineHeight(cells, inner);
  }
  space(above);
  // Lines that do not fit on this page go on in a box of their own on the next.
  struct Segment {
    qsizetype first = 0;
    qsizetype end = 0;
    double height = 0;
  };
  QList<Segment> segments{{0, 0, 2 * look.paddingDown}};
  double room = y_ > 0 ? pageHeight_ - y_ : pageHeight_;
  for (qsizetype index = 0; index < lines.size(); ++index) {
    Segment& current = segments.last();
    // The gap after the first line counts only if the second shares its box. With padding 6,
    // heights 20, 15 and 15, a gap of 4 and room for 50, the first box reaches 32; the second line
    // would make it 51, so it opens a new box of 27, which the third brings to 42.
    const double added = heights[index] + (index == 1 && current.first == 0 ? afterFirst : 0);
    // A segment takes its first line even when that does not fit, so no box is left without lines.
    // On a roll the room is infinite and nothing is cut.
    if (current.end > current.first && current.height + added > room) {
      segments.append({index, index + 1, 2 * look.paddingDown + heights[index]});
      room = pageHeight_;
      // Appending may move the list's storage, so `current` must not be used after it.
      continue;
    }
    current.height += added;
    current.end = index + 1;
  }
  for (const Segment& segment : segments) {
    const Placed placed = place(segment.height);
    frame(placed, QRectF(0, 0, width_, segment.height), look);
    double top = look.paddingDown;
    for (qsizetype index = segment.first; index < segment.end; ++index) {
      const QList<double> widths = cellWidths(lines[index], inner);
      double left = look.paddingAcross;
      for (qsizetype cell = 0; cell < lines[index].size(); ++cell) {
        paintText(placed, shownText(lines[index][cell]), left, top, widths[cell], heights[index]);
        left += widths[cell];
      }
      top += heights[index] + (index == 0 ? afterFirst : 0);
    }
  }
  space(below);
}

// Rows are placed one by one, so a page can end between two rows but not within one. The weights
// must add up to more than 0, as column widths are divided by their sum; weights 1, 1 and 2 split
// a width of 200 into 50, 50 and 100.
void ReceiptFlow::table(const QList<QList<PdfText>>& rows, const QList<double>& rowPadding,
                        const QList<double>& weights, double gridWidth) {
  double shares = 0;
  for (const double weight : weights) {
    shares += weight;
  }
  const BoxLook grid{.border = Qt::black, .borderWidth = gridWidth};
  for (qsizetype row = 0; row < rows.size(); ++row) {
    const double padding = rowPadding.value(row);
    double tall = 0;
    for (qsizetype column = 0; column < rows[row].size(); ++column) {
      tall = std::max(tall, textHeight(rows[row][column], width_ * weights.value(column) / shares));
    }
    tall += 2 * padding;
    const Placed placed = place(tall);
    double left = 0;
    for (qsizetype column = 0; column < rows[row].size(); ++column) {
      const double wide = width_ * weights.value(column) / shares;
      // Neighbouring cells share an edge and the pen is centred on it, so the two borders fall on
      // each other instead of doubling the line.
      frame(placed, QRectF(left, 0, wide, tall), grid);
      paintText(placed, rows[row][column], left, padding, wide, tall - 2 * padding);
      left += wide;
    }
  }
}

void ReceiptFlow::picture(const QImage& image, QSizeF size) {
  if (image.isNull()) {
    return;
  }
  // A small picture is enlarged as well: the size is a target to fit, capped at the column's
  // width. An image of 400 by 200 in a square of 100 comes out 100 by 50.
  const QSizeF fitted = QSizeF(image.size()).scaled(size.boundedTo(QSizeF(width_, size.height())), Qt::KeepAspectRatio);
  const Placed placed = place(fitted.height());
  if (QPainter* painter = painterFor(placed)) {
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(deviceRect(placed, (width_ - fitted.width()) / 2, 0, fitted.width(), fitted.height()), image);
    painter->restore();
  }
}

void ReceiptFlow::qrCode(const QrSymbol& symbol, double side) {
  const Placed placed = place(side);
  if (QPainter* painter = painterFor(placed)) {
    // One module is `side` divided by the symbol's width in modules. The quiet zone is painted
    // outside the reserved square, so the caller has to leave blank space around it.
    const double quiet = side * QrSymbol::kQuietZone / symbol.width();
    symbol.paint(*painter, deviceRect(placed, (width_ - side) / 2 - quiet, -quiet, side + 2 * quiet, side + 2 * quiet));
  }
}

void ReceiptFlow::rule(double thickness, const QColor& color, double space) {
  const Placed placed = place(2 * space + thickness);
  if (QPainter* painter = painterFor(placed)) {
    painter->fillRect(deviceRect(placed, 0, space, width_, thickness), color);
  }
}

void ReceiptFlow::dashedRule(double thickness, double dash, double gap, double space) {
  const Placed placed = place(2 * space + thickness);
  if (QPainter* painter = painterFor(placed)) {
    painter->save();
    QPen pen(Qt::black, across(thickness));
    // Dash pattern lengths count in pen widths.
    pen.setDashPattern({dash / thickness, gap / thickness});
    // Qt's default square cap would lengthen the dashes by half a pen width at both ends and
    // narrow the gaps.
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    // A pen is centred on its line, so half the thickness is added to fill the same strip as
    // rule() would.
    const QRectF row = deviceRect(placed, 0, space + thickness / 2, width_, 0);
    painter->drawLine(row.topLeft(), row.topRight());
    painter->restore();
  }
}
