#pragma once

#include <limits>

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>

#include "services/documents/pdf_text.h"

class QPaintDevice;
class QPainter;
class QrSymbol;

// A column of a printed receipt, filled from the top down and cut into pages of
// `pageHeight` (unbounded on a roll). What does not fit on a page any more starts the
// next one; nothing is cut in two. Without a painter the flow only measures, so that the
// pages and their heights are known before they are made; with one it paints the
// elements of one page at the same places. Positions and sizes are in points.
class ReceiptFlow {
 public:
  static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

  // A cell of a line: a share of the width left once the natural cells are placed, or
  // (with no weight) its text's own width.
  struct Cell {
    PdfText text;
    double weight = 0;
  };
  // A frame around a group of elements.
  struct BoxLook {
    QColor fill{};  // invalid: none
    QColor border{};
    double borderWidth = 0;
    double radius = 0;
    double paddingAcross = 0;
    double paddingDown = 0;
  };

  ReceiptFlow(QPaintDevice* device, double widthPoints, double pageHeightPoints = kUnbounded);

  // Paints the elements of `page` only, with the column's top left corner at `origin`
  // (device units).
  void paintPage(QPainter* painter, int page, QPointF origin);

  void text(const PdfText& text);
  // Cells side by side, top-aligned, `paddingDown` above and below, `gap` between
  // each two.
  void line(const QList<Cell>& cells, double paddingDown = 0, double gap = 0);
  // Lines inside a box, the first `afterFirst` above the others: `above` the box and
  // `below` it. A box too tall for what is left of the page is cut between its lines,
  // each part in a box of its own.
  void boxed(const QList<QList<Cell>>& lines, const BoxLook& look, double afterFirst, double above, double below);
  // A table with a black grid `gridWidth` thick: each row as tall as its tallest cell
  // plus its padding above and below, the columns as wide as their share of `weights`.
  void table(const QList<QList<PdfText>>& rows, const QList<double>& rowPadding, const QList<double>& weights,
             double gridWidth);
  // The picture no more than `size` large, centred, its proportions kept, smoothly scaled.
  void picture(const QImage& image, QSizeF size);
  // The symbol's modules filling a square `side` wide, centred, drawn as vector squares;
  // its quiet zone lies in the blank space around it.
  void qrCode(const QrSymbol& symbol, double side);
  // A solid line across the column, `space` above and below.
  void rule(double thickness, const QColor& color, double space);
  // A black dashed line across the column.
  void dashedRule(double thickness, double dash, double gap, double space);
  void space(double points);

  int pageCount() const { return page_ + 1; }
  // How far down `page` the column reaches.
  double usedHeight(int page) const { return used_.value(page); }

 private:
  struct Placed {
    int page;
    double top;  // within the page
  };
  double across(double points) const;
  double down(double points) const;
  double textHeight(const PdfText& text, double width) const;
  QList<double> cellWidths(const QList<Cell>& cells, double width, double gap = 0) const;
  double lineHeight(const QList<Cell>& cells, double width, double gap = 0) const;
  void paintLine(const QList<Cell>& cells, double left, double top, double width) const;
  // Reserves `height` on the current page, or at the top of the next when it does not fit.
  Placed place(double height);
  // The painter, when `placed` is on the page being painted.
  QPainter* painterFor(const Placed& placed) const;
  QRectF deviceRect(const Placed& placed, double left, double top, double width, double height) const;
  void paintText(const Placed& placed, const PdfText& text, double left, double top, double width, double height) const;
  static PdfText shownText(const Cell& cell);
  void frame(const Placed& placed, const QRectF& points, const BoxLook& look) const;

  QPaintDevice* device_;
  double width_;
  double pageHeight_;
  double pointsAcross_;
  double pointsDown_;
  int page_ = 0;
  double y_ = 0;
  QList<double> used_{0};
  QPainter* painter_ = nullptr;
  int paintedPage_ = -1;
  QPointF origin_;
};
