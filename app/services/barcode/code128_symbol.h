#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QString>

class QPainter;
class QRectF;

// A Code 128 symbol (zint): its bars, without quiet zones or text.
class Code128Symbol {
 public:
  // Nothing when the text cannot be encoded: it is empty, holds characters outside
  // Latin-1, or is too long for the symbology.
  static std::optional<Code128Symbol> encode(const QString& text);
  // What the code field's preview shows: the trimmed field, or "EMPTY" for a blank one.
  static QString previewText(const QString& codeField);

  const QString& text() const { return text_; }
  // Each bar's left edge and width as fractions of the symbol's width, left to right.
  const std::vector<std::pair<double, double>>& bars() const { return bars_; }

  // Fills the bars in black, stretched over `box`.
  void paint(QPainter& painter, const QRectF& box) const;

 private:
  Code128Symbol(QString text, std::vector<std::pair<double, double>> bars);

  QString text_;
  std::vector<std::pair<double, double>> bars_;
};
