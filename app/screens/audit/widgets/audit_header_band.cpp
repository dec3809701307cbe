/*
 * Stacks two given widgets in a column and paints a gradient behind them down to the vertical
 * middle of the second, whose lower half therefore hangs below the band.
 */
#include "screens/audit/widgets/audit_header_band.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/sales/pos_glasses_watermark.h"
#include "ui/colors.h"
#include "ui/painting.h"

namespace {

constexpr double kWatermark = 150;
constexpr int kWatermarkAlpha = 20;

}  // namespace

AuditHeaderBand::AuditHeaderBand(QWidget* content, QWidget* overlapping, QWidget* parent)
    : QWidget(parent), overlapping_(overlapping) {
  setObjectName(QStringLiteral("auditHeaderBand"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 0);
  column->setSpacing(18);
  column->addWidget(content);
  column->addWidget(overlapping);
}

void AuditHeaderBand::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The band's height is read from the laid-out row on each paint, so it follows the content's
  // height: a row at y 100 that is 60 high ends the band at 129.
  const QRectF band(0, 0, width(), overlapping_->geometry().center().y());
  QLinearGradient gradient(band.topLeft(), band.bottomRight());
  gradient.setColorAt(0, QColor::fromRgba(ui::colors::ink));
  gradient.setColorAt(1, QColor::fromRgba(ui::colors::navy));
  painter.fillRect(band, gradient);
  const double side = ui::scaled(this, kWatermark);
  const double margin = ui::scaled(this, 24);
  // The glasses sit at the trailing edge, away from where the text starts: on the left in a
  // right-to-left layout, else on the right.
  const double x = layoutDirection() == Qt::RightToLeft ? margin : band.width() - side - margin;
  painter.setClipRect(band);
  PosGlassesWatermark::paintGlasses(painter, QRectF(x, band.height() / 2 - side / 2, side, side / 2),
                                    QColor(255, 255, 255, kWatermarkAlpha));
}
