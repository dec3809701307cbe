/*
 * Builds the coloured head of a dialog and paints a watermark on it. The constructor hands the
 * gradient and corner radius to BandFrame, then fills one row with the icon, the titles and
 * whichever optional parts Params holds. paintEvent lets the base draw the band first and adds the
 * glasses over it; child widgets are painted after their parent, so texts and buttons stay on top.
 */
#include "screens/sales/pos_dialog_hero.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/sales/pos_glasses_watermark.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "ui/painting.h"

namespace {

constexpr double kWatermarkSize = 110;
constexpr double kWatermarkOpacity = 0.08;

}  // namespace

PosDialogHero::PosDialogHero(const Params& params, QWidget* parent)
    : BandFrame(
          {.stops = {params.gradient.first, params.gradient.second}, .diagonal = true, .topRadius = kCornerRadius},
          parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(22, 20, 16, 20);
  row->setSpacing(14);
  row->addWidget(new IconTile(params.icon, TileLook::onBand(), this));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* title = new ElidedLabel(params.title, 1, this);
  title->setProperty("role", QStringLiteral("bandTitle"));
  title->setProperty("tone", QStringLiteral("onBrand"));
  auto* subtitle = new ElidedLabel(params.subtitle, 2, this);
  subtitle->setProperty("role", QStringLiteral("note"));
  subtitle->setProperty("tone", QStringLiteral("onHeroSoft"));
  titles->addWidget(title);
  titles->addWidget(subtitle);
  // The stretch gives the titles the spare width, which pushes the trailing widget and the close
  // button to the row's end.
  row->addLayout(titles, 1);
  if (params.trailing != nullptr) {
    // Adding it to the row makes the hero its parent, so it is deleted with the hero.
    row->addWidget(params.trailing);
  }
  // An empty function creates no button and leaves close_ null, so users of closeButton() must
  // test it.
  if (params.onClose) {
    close_ = new KitButton(QString(), {.content = Qt::white, .radius = 10, .iconPixels = 18, .minHeight = 36},
                           ui::Icon::Times, this);
    close_->setToolTip(l10n::text("close"));
    close_->setAccessibleName(close_->toolTip());
    close_->setAction(params.onClose);
    row->addWidget(close_, 0, Qt::AlignTop);
  }
}

void PosDialogHero::paintEvent(QPaintEvent* event) {
  BandFrame::paintEvent(event);
  QPainter painter(this);
  painter.setClipPath(ui::topRoundedRect(QRectF(rect()), ui::scaled(this, kCornerRadius)));
  painter.setOpacity(kWatermarkOpacity);
  // Near the top end corner, partly above the band's edge.
  const double size = ui::scaled(this, kWatermarkSize);
  const double inset = ui::scaled(this, 12);
  // At zoom 1 a band 400 wide puts the left edge at 400 - 110 + 12 = 302, so the box ends 12 past
  // the band; right-to-left mirrors this by starting at -12.
  const double left = layoutDirection() == Qt::RightToLeft ? -inset : width() - size + inset;
  PosGlassesWatermark::paintGlasses(painter, QRectF(left, -size * 0.22, size, size * 0.5), Qt::white);
}
