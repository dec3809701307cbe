#pragma once

#include <QHash>
#include <QList>
#include <QColor>
#include <QString>
#include <QStringList>

#include "services/documents/pdf_text.h"
#include "services/receipts/account_statement.h"

class QPaintDevice;
class QPainter;
class QRectF;
struct PdfTextStyle;

// The pages of an account statement on A4: the heading, the summary and the table's
// heading row on the first page only, the table's rows flowing over as many pages as
// they need, and "Page x of y" at the foot of each. The pages are counted once, when it
// is built, by measuring every row; painting a page then touches only its own rows, so
// a statement of many thousand rows costs little more per page than a short one.
// Positions are in points.
class StatementLayout {
 public:
  static constexpr double kPageWidth = 595.28;
  static constexpr double kPageHeight = 841.89;
  static constexpr double kMargin = 32;

  // Every word the statement prints besides its records, in the user's language: read
  // where the settings and translations live, so that the pages can be laid out anywhere.
  struct Texts {
    QString shopName;
    QString subtitle;
    QString title;
    QString period;
    QString generated;
    QString inflow;
    QString outflow;
    QString net;
    QString logTitle;
    QStringList columns;
  };

  // `measuring` has the resolution of the device the pages are painted on. Touches no
  // settings nor translations: it may be built and painted on a thread of its own.
  StatementLayout(AccountStatement statement, Texts texts, QString currency, QPaintDevice* measuring);

  int pageCount() const { return static_cast<int>(pageStarts_.size()); }
  void paintPage(QPainter& painter, int page) const;

 private:
  struct Cell {
    QString text;
    bool alignRight = false;
    bool isExpense = false;
    bool isHeader = false;
  };
  // What one font of the table measures on the device: most cells hold one short line of
  // Latin text, whose width is bounded by the sum of its characters' advances, known
  // without shaping the text again.
  struct CellFont {
    double lineHeight = 0;
    QHash<char16_t, double> advances;
  };

  double contentWidth() const { return kPageWidth - 2 * kMargin; }
  // The table's bottom on every page: the footer and its space stay free below it.
  double tableBottom() const;
  QList<double> columnWidths() const;
  QList<Cell> cellsOf(const AccountStatement::Line& line) const;
  QList<Cell> headingCells() const;
  static QColor cellColor(const Cell& cell);
  PdfText cellText(const Cell& cell) const;
  // Height in points of a row of cells, its padding included.
  double rowHeight(const QList<Cell>& cells, QPaintDevice* device);
  // Whether `text` surely stays on one line `width` points wide.
  bool fitsOneLine(const PdfText& text, CellFont& measure, double width, QPaintDevice* device) const;
  // A cell's text inside `box` (points), its padding already taken off.
  void paintCell(QPainter& painter, const Cell& cell, const QRectF& box) const;
  // The lines between the columns, from `top` down to `bottom`.
  void paintColumnLines(QPainter& painter, double top, double bottom) const;
  double textHeight(const PdfText& text, double width, QPaintDevice* device) const;
  // The heading block, the rule, the summary and the table's title: their height, and
  // painted from the top of the page when there is a painter.
  double paintTop(QPainter* painter, QPaintDevice* device) const;
  double paintSummary(QPainter* painter, QPaintDevice* device, double top) const;
  void paintRow(QPainter& painter, const QList<Cell>& cells, double top, double height, bool lineAbove) const;
  void paintFooter(QPainter& painter, int page) const;
  QString money(qint64 minorUnits) const;

  AccountStatement statement_;
  Texts texts_;
  QString currency_;
  double headingRowHeight_ = 0;
  double tableTop_ = 0;
  double footerHeight_ = 0;
  CellFont headingFont_;
  // Filled further as pages are painted.
  mutable CellFont cellFont_;
  QList<double> rowHeights_;
  // The first line of each page.
  QList<qsizetype> pageStarts_;
};
