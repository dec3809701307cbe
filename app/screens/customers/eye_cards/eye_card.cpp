/*
 * Builds the card of one eye: four inputs that share one controllers object and one eye section,
 * laid out two by two under a header. The inputs write their own texts and call the shared
 * onChange; the card holds no values itself. The title key alone decides the icon's tone and
 * whether the copy chip exists.
 */
#include "screens/customers/eye_cards/eye_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/customers/eye_cards/axis_input.h"
#include "screens/customers/eye_cards/eye_dropdown.h"
#include "ui/elided_label.h"
#include "ui/icon_label.h"
#include "ui/icons.h"

namespace {

constexpr int kHeaderHeight = 30;

}  // namespace

// Building the dropdowns already writes "0.00" into an empty SPH, CYL or VA text, without calling
// onChange. The axis has no such default and may stay empty.
EyeCard::EyeCard(EyeDataControllers& controllers, EyeData::Section eye, Params params, QWidget* parent)
    : QFrame(parent),
      sph_(new EyeDropdown(controllers, eye, EyeData::Field::Sph, params.sphValues, l10n::text("SPH"),
                           params.onChange)),
      cyl_(new EyeDropdown(controllers, eye, EyeData::Field::Cyl, params.cylValues, l10n::text("CYL"),
                           params.onChange)),
      axis_(new AxisInput(controllers, eye, params.onChange)),
      va_(new EyeDropdown(controllers, eye, EyeData::Field::Va, params.vaValues, l10n::text("VA"), params.onChange)) {
  setProperty("kind", QStringLiteral("eyeCard"));
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(10);
  fields->setVerticalSpacing(12);
  // Top-aligned, so that a message under the axis does not stretch the VA beside it.
  fields->addWidget(sph_, 0, 0, Qt::AlignTop);
  fields->addWidget(cyl_, 0, 1, Qt::AlignTop);
  fields->addWidget(axis_, 1, 0, Qt::AlignTop);
  fields->addWidget(va_, 1, 1, Qt::AlignTop);
  fields->setColumnStretch(0, 1);
  fields->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 14);
  layout->setSpacing(12);
  layout->addWidget(header(params));
  layout->addLayout(fields);
  // Takes up any spare height, so the fields stay under the header when the card is stretched to
  // match a taller neighbour.
  layout->addStretch();
}

QWidget* EyeCard::header(const Params& params) {
  // Lowercased so that the tests below ignore case. "right_eye" gives the accent icon and no chip,
  // "left_eye" the warning icon and the chip; a key with neither word gets the warning icon and no
  // chip.
  const QString key = params.titleKey.toLower();
  auto* header = new QWidget(this);
  // As tall as with the chip, so that the fields of both cards line up.
  header->setMinimumHeight(kHeaderHeight);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new IconLabel(ui::Icon::Eye, "medium", key.contains(QLatin1String("right")) ? "accent" : "warning"));
  auto* title = new ElidedLabel(Localizer::instance().text(params.titleKey));
  title->setProperty("role", QStringLiteral("subheading"));
  title->setProperty("tone", QStringLiteral("ink"));
  row->addWidget(title, 1, Qt::AlignVCenter);
  if (key.contains(QLatin1String("left"))) {
    copyChip_ = new QPushButton(ui::icon(ui::Icon::Copy, ui::colors::accent), l10n::text("same_as_right"));
    copyChip_->setProperty("kind", QStringLiteral("eyeCopyChip"));
    copyChip_->setCursor(Qt::PointingHandCursor);
    // The callbacks are copied into the lambda because params is gone once the constructor
    // returns. onCopy goes first, so that onChange runs when the copying is done.
    connect(copyChip_, &QPushButton::clicked, this, [onCopy = params.onCopy, onChange = params.onChange] {
      if (onCopy) {
        onCopy();
      }
      if (onChange) {
        onChange();
      }
    });
    row->addWidget(copyChip_);
  }
  return header;
}
