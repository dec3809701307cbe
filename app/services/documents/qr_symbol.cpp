/*
 * Turns a text into a square grid of modules and paints that grid at any size. `encode` gets the
 * grid from libqrencode and passes it to the private constructor, so an object made this way holds
 * a finished symbol. `paint` reads it through `isDark` and scales it to the given box.
 */
#include "services/documents/qr_symbol.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <qrencode.h>

QrSymbol::QrSymbol(int width, std::vector<bool> dark) : width_(width), dark_(std::move(dark)) {}

std::optional<QrSymbol> QrSymbol::encode(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  if (bytes.isEmpty()) {
    return std::nullopt;
  }
  // libqrencode allocates the symbol, so it has to go back through `QRcode_free`, whichever return
  // is taken. Version 0 lets the library pick the smallest size that fits.
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                        QR_ECLEVEL_M),
      &QRcode_free);
  if (!code) {
    return std::nullopt;
  }
  const int width = code->width;
  std::vector<bool> dark(static_cast<size_t>(width * width));
  for (size_t module = 0; module < dark.size(); ++module) {
    // The lowest bit of each byte is the module's colour.
    dark[module] = (code->data[module] & 1) != 0;
  }
  return QrSymbol(width, std::move(dark));
}

void QrSymbol::paint(QPainter& painter, const QRectF& box) const {
  const double side = std::min(box.width(), box.height());
  // A symbol 21 modules wide in a box of side 290 gets modules of 290 / (21 + 8) = 10 and starts
  // 40 from the left and top edges.
  const double module = side / (width_ + 2 * kQuietZone);
  const QPointF origin = box.topLeft() + QPointF(kQuietZone * module, kQuietZone * module);
  // One rectangle per run of dark modules in a row, all in one path.
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  for (int row = 0; row < width_; ++row) {
    for (int column = 0; column < width_;) {
      if (!isDark(column, row)) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < width_ && isDark(column, row)) {
        ++column;
      }
      path.addRect(QRectF(origin.x() + start * module, origin.y() + row * module, (column - start) * module, module));
    }
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillPath(path, Qt::black);
  painter.restore();
}
