/*
 * Lays out the prescription inputs and binds them to the model's eye data. The widgets work
 * directly on that shared object, so this class copies no values and has no refresh of its own.
 * The handlers given to the cards and the addition dropdowns call touch() on the model.
 */
#include "screens/customers/order/form/vision_section.h"

#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/customers/eye_cards/eye_card.h"
#include "screens/customers/eye_cards/eye_dropdown.h"
#include "screens/customers/eye_cards/ipd_card.h"
#include "screens/customers/model/customer_form_helpers.h"
#include "screens/customers/order/form/order_fields.h"
#include "screens/customers/order/form/order_section.h"
#include "screens/customers/order/order_form_model.h"

VisionSection::VisionSection(OrderFormModel& model, QWidget* parent) : QWidget(parent) {
  const QStringList powers = CustomerFormHelpers::generateEyeValues();
  const QStringList acuities = EyeData::visualAcuityValues();
  // The handlers refer to the model and its eye data, not to locals of this constructor, so the
  // model must outlive these widgets.
  const auto rebuild = [&model] { model.touch(); };
  EyeDataControllers& eyes = model.eyes();
  right_ = new EyeCard(eyes, EyeData::Section::RightEye,
                       {.sphValues = powers, .cylValues = powers, .vaValues = acuities, .titleKey = QStringLiteral("right_eye"),
                        .onChange = rebuild});
  // Only the left card gets a copy action, which takes over the right eye's values.
  left_ = new EyeCard(eyes, EyeData::Section::LeftEye,
                      {.sphValues = powers, .cylValues = powers, .vaValues = acuities, .titleKey = QStringLiteral("left_eye"),
                       .onChange = rebuild, .onCopy = [&eyes] { eyes.copyRightToLeft(); }});
  // The Add section has no fields named by side: its Sph field holds the right eye's addition and
  // its Cyl field the left's.
  auto* addRight = new EyeDropdown(eyes, EyeData::Section::Add, EyeData::Field::Sph, powers, l10n::text("ADD (Right)"), rebuild);
  auto* addLeft = new EyeDropdown(eyes, EyeData::Section::Add, EyeData::Field::Cyl, powers, l10n::text("ADD (Left)"), rebuild);
  auto* section = new OrderSection("vision_eye_details", ui::Icon::Eye, ui::colors::navy);
  section->addRow(OrderFields::row({right_, left_}));
  section->addRow(OrderFields::row({addRight, addLeft, new IpdCard(eyes)}, {2, 2, 3}));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(section);
}
