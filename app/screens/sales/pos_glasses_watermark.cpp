/*
 * Draws a pair of glasses in strokes, either as a widget of its own or, through the static
 * paintGlasses, with a painter that another widget holds. The shape is laid out in shares of the
 * box's width, so it scales as one piece. Opacity is left to the caller.
 */
#include "screens/sales/pos_glasses_watermark.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/painting.h"

namespace {

// The glyph is half as high as it is wide.
constexpr double kAspect = 0.5;

}  // namespace

PosGlassesWatermark::PosGlassesWatermark(double size, double opacity, QWidget* parent)
    : QWidget(parent), size_(size), opacity_(opacity) {
  // Clicks pass to whatever lies beneath, sibling widgets included.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PosGlassesWatermark::sizeHint() const {
  return {ui::scaledPixels(this, size_), ui::scaledPixels(this, size_ * kAspect)};
}

void PosGlassesWatermark::paintGlasses(QPainter& painter, const QRectF& box, const QColor& color) {
  // No glasses glyph in the icon font: two rounded lenses, the bridge and the temples,
  // drawn in solid strokes.
  const double w = box.width();
  // The box's height only sets the centre: a box of 100 by 80 gets glasses 50 high, starting 15
  // below its top.
  const double h = w * kAspect;
  const QPointF origin(box.left(), box.center().y() - h / 2);
  const double stroke = w * 0.07;
  const double lens = w * 0.36;
  const double lensHeight = h * 0.62;
  const double lensTop = h * 0.3;
  QPainterPath frames;
  // The lenses span 0.08 to 0.44 and 0.56 to 0.92, mirrored about the middle. The bridge and
  // temples start from these same edges, so the numbers must change together.
  frames.addRoundedRect(QRectF(w * 0.08, lensTop, lens, lensHeight), lens * 0.35, lens * 0.35);
  frames.addRoundedRect(QRectF(w * 0.56, lensTop, lens, lensHeight), lens * 0.35, lens * 0.35);
  frames.moveTo(w * 0.44, lensTop + lensHeight * 0.3);
  frames.quadTo(w * 0.5, lensTop + lensHeight * 0.05, w * 0.56, lensTop + lensHeight * 0.3);
  frames.moveTo(w * 0.08, lensTop + lensHeight * 0.25);
  frames.lineTo(w * 0.02, h * 0.06);
  frames.moveTo(w * 0.92, lensTop + lensHeight * 0.25);
  frames.lineTo(w * 0.98, h * 0.06);
  // The painter belongs to the caller, so the shift, pen, brush and render hint are undone at the
  // end.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(origin);
  painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  // One path stroked in one call, so at low opacity the places where strokes meet are not painted
  // twice.
  painter.drawPath(frames);
  painter.restore();
}

void PosGlassesWatermark::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setOpacity(opacity_);
  paintGlasses(painter, QRectF(rect()), Qt::white);
}
