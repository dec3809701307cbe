/*
 * Lays out a dial with four captions and points it at a prism's base angle. Angles keep their
 * place on the dial for both eyes; what changes with the eye is which side is worded as in and
 * which as out. The geometry is kept left to right, and each resize shares the width between the
 * side captions and the dial.
 */
#include "prism_compass.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_look.h"
#include "compass_dial.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"

namespace {

// AlignAbsolute stops Qt from mirroring left and right alignment in right-to-left languages. The
// left caption is aligned right and the right one left, so both sit against the dial.
QLabel* sideLabel(Qt::Alignment alignment) {
  QLabel* label = calc_look::label(QString(), "fineStrong", QColor::fromRgba(calc_colors::slate));
  label->setLayoutDirection(Qt::LeftToRight);
  label->setAlignment(alignment | Qt::AlignAbsolute | Qt::AlignVCenter);
  return label;
}

}  // namespace

PrismCompass::PrismCompass(QWidget* parent)
    : QWidget(parent),
      dial_(new CompassDial(this)),
      left_(sideLabel(Qt::AlignRight)),
      right_(sideLabel(Qt::AlignLeft)),
      top_(sideLabel(Qt::AlignHCenter)),
      bottom_(sideLabel(Qt::AlignHCenter)) {
  // The row takes its direction from this widget; inheriting a right-to-left direction would swap
  // the 180° and 0° sides while the dial stayed as it was.
  setLayoutDirection(Qt::LeftToRight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addStretch(1);
  row->addWidget(left_);
  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  middle->addWidget(top_);
  middle->addWidget(dial_, 0, Qt::AlignHCenter);
  middle->addWidget(bottom_);
  row->addLayout(middle);
  row->addWidget(right_);
  row->addStretch(1);
  top_->setText(l10n::leftToRight(QStringLiteral("90°")) + QStringLiteral(" ") + l10n::text("oc_dir_up"));
  bottom_->setText(l10n::leftToRight(QStringLiteral("270°")) + QStringLiteral(" ") + l10n::text("oc_dir_down"));
  dial_->setFixedSize(150, 150);
  setPrism(std::nullopt, true);
}

void PrismCompass::setPrism(std::optional<double> angle, bool rightEye) {
  const QString in = l10n::text("oc_dir_in");
  const QString out = l10n::text("oc_dir_out");
  left_->setText((rightEye ? out : in) + QStringLiteral("\n") + l10n::leftToRight(QStringLiteral("180°")));
  right_->setText((rightEye ? in : out) + QStringLiteral("\n") + l10n::leftToRight(QStringLiteral("0°")));
  dial_->setAngle(angle);
}

void PrismCompass::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int available = width();
  // Each caption gets a fifth of the width within 44 to 70, and the dial the rest within 110 to
  // 190. The 8 repeats the row spacing set in the constructor, so change both together. At width
  // 300 the sides are 60 and the dial is 300 − 136 = 164; at 400 they stop at 70 and 190, and the
  // stretches take up the remaining 54.
  const int side = std::clamp(static_cast<int>(available * 0.2), 44, 70);
  const int dial = std::clamp(available - 2 * (side + 8), 110, 190);
  left_->setFixedWidth(side);
  right_->setFixedWidth(side);
  dial_->setFixedSize(dial, dial);
}
