/*
 * Ties three number fields to one prescription: an edit in any of them updates its part and emits
 * the whole, while setRx fills them without emitting.
 */
#include "rx_fields.h"

#include <QHBoxLayout>
#include <tuple>

#include "l10n/localizer.h"
#include "num_field.h"

RxFields::RxFields(const EyeRx& rx, QWidget* parent)
    : QWidget(parent),
      rx_(rx),
      sph_(NumField::power(l10n::text("oc_sph"), rx.sph)),
      cyl_(NumField::power(l10n::text("oc_cyl"), rx.cyl, -15.0, 15.0)),
      axis_(NumField::axis(l10n::text("oc_axis"), rx.axis)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  using Part = std::optional<double> EyeRx::*;
  const std::tuple<NumField*, int, Part> parts[] = {{sph_, 10, &EyeRx::sph}, {cyl_, 10, &EyeRx::cyl},
                                                    {axis_, 9, &EyeRx::axis}};
  for (const auto& [field, share, part] : parts) {
    // Ignoring the fields' preferred widths leaves the split to the shares: 310 pixels less two
    // gaps of 10 give 100, 100 and 90.
    field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(field, share, Qt::AlignTop);
    connect(field, &NumField::changed, this, [this, part](std::optional<double> value) {
      // The member pointer picks the part this field edits; the other two keep their values.
      rx_.*part = value;
      emit changed(rx_);
    });
  }
}

void RxFields::setRx(const EyeRx& rx) {
  rx_ = rx;
  sph_->setValue(rx.sph);
  cyl_->setValue(rx.cyl);
  axis_->setValue(rx.axis);
}
