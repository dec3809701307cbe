/*
 * Turns a text into bar positions through zint and fills those bars into the box a caller gives.
 * Encoding happens once; from then on the symbol holds only fractions of its own width, so it can
 * be painted at different sizes and resolutions without zint. The zint symbol itself lives no
 * longer than encode(), whose unique_ptr frees it on each return.
 */
#include "services/barcode/code128_symbol.h"

#include <memory>

#include <QPainter>
#include <QRectF>

#include <zint.h>

namespace {

using Symbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

}  // namespace

Code128Symbol::Code128Symbol(QString text, std::vector<std::pair<double, double>> bars)
    : text_(std::move(text)), bars_(std::move(bars)) {}

std::optional<Code128Symbol> Code128Symbol::encode(const QString& text) {
  const Symbol symbol(ZBarcode_Create(), &ZBarcode_Delete);
  if (!symbol || text.isEmpty()) {
    return std::nullopt;
  }
  symbol->symbology = BARCODE_CODE128;
  symbol->input_mode = UNICODE_MODE;
  symbol->show_hrt = 0;
  const QByteArray data = text.toUtf8();
  const int encoded =
      ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
  // Results from ZINT_ERROR up are failures; lower ones are at most warnings, and their symbol is
  // used. The width check keeps the divisions below from dividing by zero.
  if (encoded >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector ||
      symbol->vector->width <= 0) {
    return std::nullopt;
  }
  const double width = symbol->vector->width;
  std::vector<std::pair<double, double>> bars;
  for (const zint_vector_rect* bar = symbol->vector->rectangles; bar != nullptr; bar = bar->next) {
    // In a symbol 110 units wide, a bar at 11 that is 2 wide becomes 0.1 and about 0.018.
    bars.emplace_back(bar->x / width, bar->width / width);
  }
  return Code128Symbol(text, std::move(bars));
}

QString Code128Symbol::previewText(const QString& codeField) {
  const QString code = codeField.trimmed();
  return code.isEmpty() ? QStringLiteral("EMPTY") : code;
}

void Code128Symbol::paint(QPainter& painter, const QRectF& box) const {
  for (const auto& [left, width] : bars_) {
    painter.fillRect(QRectF(box.left() + left * box.width(), box.top(), width * box.width(), box.height()), Qt::black);
  }
}
