#pragma once

#include <QColor>
#include <QImage>
#include <QList>

#include "services/documents/pdf_text.h"

class QPaintDevice;
class QPainter;

// A column of a printed receipt, filled from the top down. Without a painter it only
// measures, so that a roll's height is known before its page is made; with one it
// paints the same elements at the same places. Positions are in millimetres.
class ReceiptFlow {
 public:
  ReceiptFlow(QPaintDevice* device, QPainter* painter, double leftMillimetres, double widthMillimetres,
              double topMillimetres);

  void text(const PdfText& text);
  // The label at the line's start and the value at its end (mirrored right to left);
  // a long value wraps under itself.
  void row(const PdfText& label, const PdfText& value, Qt::LayoutDirection direction);
  // The texts one under the other inside a thin rounded frame.
  void framed(const QList<PdfText>& texts);
  // A table with thin borders: each row as tall as its tallest cell, the columns as wide
  // as their share of `weights`.
  void table(const QList<QList<PdfText>>& rows, const QList<double>& weights);
  // The picture at `heightMillimetres` high or less, centred, its proportions kept.
  void picture(const QImage& image, double heightMillimetres);
  void rule();
  void space(double millimetres);

  double bottomMillimetres() const { return y_; }

 private:
  double across(double millimetres) const { return millimetres * acrossPerMillimetre_; }
  double down(double millimetres) const { return millimetres * downPerMillimetre_; }
  double height(const PdfText& text, double widthMillimetres) const;
  void paint(const PdfText& text, double left, double top, double width, double height) const;
  void outline(const QRectF& millimetres, double radius) const;

  QPaintDevice* device_;
  QPainter* painter_;
  double acrossPerMillimetre_;
  double downPerMillimetre_;
  double left_;
  double width_;
  double y_;
};
