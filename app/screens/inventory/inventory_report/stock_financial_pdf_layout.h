#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QPaintDevice;
class QPainter;
class PdfText;

// The one A4 page of the stock financial report, in fixed English texts: the shop and
// the period over a rule, the realised sales, the unsold stock's capital and the
// categories as three tables, and the footer at the bottom margin. It paints the same
// on a PDF writer and on a printer: positions are in points, scaled to the device.
// Rows of the category table that would reach the footer are left out, so that the
// report stays on its one page.
class StockFinancialPdfLayout {
 public:
  static constexpr double kPageWidth = 595.28;
  static constexpr double kPageHeight = 841.89;
  static constexpr double kMargin = 32;

  // Every text the page prints besides its fixed ones, already written out.
  struct Content {
    QString shopName;
    QString shopAddress;
    QString contactNumber;
    QString period;
    // "dd/MM/yyyy HH:mm"
    QString printedAt;
    // Units sold, revenue, cost of goods, net profit, margin.
    QStringList realized;
    // Capital, retail value, projected profit, margin.
    QStringList capital;
    // Per category: name, units, capital, retail value, projected profit, margin, WAC.
    QList<QStringList> categories;
  };

  explicit StockFinancialPdfLayout(Content content) : content_(std::move(content)) {}

  void paint(QPainter& painter) const;

 private:
  struct Table {
    QStringList headers;
    QList<QStringList> rows;
    QList<double> shares;
    QColor band;
  };

  // Each paints from `top` (points) and answers where it ended.
  double paintHeader(QPainter& painter, double top) const;
  double paintHeading(QPainter& painter, const QString& text, double top) const;
  double paintTable(QPainter& painter, const Table& table, double top, double bottom) const;
  // The footer's rule and line at the bottom margin; answers the rule's top.
  double paintFooter(QPainter& painter) const;

  double contentWidth() const { return kPageWidth - 2 * kMargin; }
  static double perPoint(const QPaintDevice* device);
  static double heightOf(const PdfText& text, double width, QPaintDevice* device);
  static void place(QPainter& painter, const PdfText& text, double left, double top, double width);
  static void rule(QPainter& painter, double top, double width, double thickness, const QColor& color);

  Content content_;
};
