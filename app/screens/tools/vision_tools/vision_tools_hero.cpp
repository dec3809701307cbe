/*
 * Lays out the hub's band from start to end and paints a faint watermark beneath its children. The
 * search box is made by the caller and only sized and placed here, so what is typed does not pass
 * through this class. The back button just emits a signal and leaves the closing to the owner.
 */
#include "vision_tools_hero.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "calc_widgets/tinted_box.h"
#include "l10n/localizer.h"
#include "models/calc_registry.h"
#include "screens/sales/pos_glasses_watermark.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "ui/painting.h"
#include "ui/tints.h"
#include "widgets/app_search_field.h"

namespace {

constexpr double kWatermarkSize = 160;
constexpr double kWatermarkOpacity = 0.06;

// Both numbers come from the registry when the chip is built, calculators first and categories
// second, so they are totals that a search does not change.
QWidget* countChip(QWidget* parent) {
  const QString text = l10n::text(
      "oc_count", QStringList{QString::number(kCalculators().size()), QString::number(categoryCount())});
  auto* chip = new TintedBox({.fill = ui::withAlpha(ui::colors::surface, 14),
                              .border = ui::withAlpha(ui::colors::surface, 24),
                              .radius = 11},
                             parent);
  auto* label = new QLabel(text, chip);
  label->setObjectName(QStringLiteral("visionToolsCount"));
  label->setProperty("role", QStringLiteral("fine"));
  label->setProperty("tone", QStringLiteral("onBrand"));
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(10, 4, 10, 4);
  row->addWidget(label);
  return chip;
}

}  // namespace

VisionToolsHero::VisionToolsHero(bool withBack, AppSearchField* search, QWidget* parent)
    : BandFrame({.stops = {QColor::fromRgba(ui::colors::ink), QColor::fromRgba(ui::colors::navy)}, .diagonal = true},
                parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 18, 20, 18);
  row->setSpacing(14);
  if (withBack) {
    back_ = new KitButton(QString(), {.content = Qt::white, .radius = 10, .iconPixels = 18, .minHeight = 40,
                                      .mirrorIcon = true},
                          ui::Icon::ArrowLeft, this);
    back_->setToolTip(l10n::text("oc_back"));
    // The button has an icon and an empty text, so the tooltip also serves as its accessible name.
    back_->setAccessibleName(back_->toolTip());
    back_->setAction([this] { emit backRequested(); });
    row->addWidget(back_);
  }
  row->addWidget(new IconTile(ui::Icon::Calculator, TileLook::onBand(), this));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* title = new ElidedLabel(l10n::text("oc_title"), 1, this);
  title->setProperty("role", QStringLiteral("bandTitle"));
  title->setProperty("tone", QStringLiteral("onBrand"));
  auto* subtitle = new ElidedLabel(l10n::text("oc_subtitle"), 1, this);
  subtitle->setProperty("role", QStringLiteral("note"));
  subtitle->setProperty("tone", QStringLiteral("onHeroSoft"));
  titles->addWidget(title);
  titles->addWidget(subtitle);
  // The titles take all the spare width, which pushes the chip and the search box to the end of
  // the band.
  row->addLayout(titles, 1);
  row->addWidget(countChip(this), 0, Qt::AlignVCenter);
  search->setFixedWidth(ui::scaledPixels(this, kSearchWidth));
  // Placing the box in this row also makes it a child of the band, which then owns it.
  row->addWidget(search, 0, Qt::AlignVCenter);
}

void VisionToolsHero::paintEvent(QPaintEvent* event) {
  // The band is painted first, or its gradient would cover the watermark; child widgets are
  // painted after both.
  BandFrame::paintEvent(event);
  QPainter painter(this);
  painter.setOpacity(kWatermarkOpacity);
  // Behind the title, near the band's start, partly below its edge.
  const double size = ui::scaled(this, kWatermarkSize);
  const double start = ui::scaled(this, 180);
  // The start is the right edge in right-to-left layouts: unscaled, a band 1000 wide puts the left
  // side at 1000 - 180 - 160 = 660, so the glasses end 180 from the right.
  const double left = layoutDirection() == Qt::RightToLeft ? width() - start - size : start;
  // With a height of 80 and a size of 160 the box runs from 24 to 104, so its lowest 24 are cut
  // off by the band's edge.
  PosGlassesWatermark::paintGlasses(painter, QRectF(left, height() - size * 0.35, size, size * 0.5), Qt::white);
}
