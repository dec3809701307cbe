/*
 * Binds one line edit to a single text of the prescription and sets it between a name and a unit.
 * Typing writes straight to the controllers, and their changed signal brings texts set elsewhere
 * back through showText.
 */
#include "screens/customers/eye_cards/ipd_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "l10n/localizer.h"
#include "screens/customers/eye_cards/eye_input_style.h"
#include "ui/decorated_field.h"
#include "ui/icon_label.h"

namespace {

using Section = EyeData::Section;
using Field = EyeData::Field;

constexpr int kFieldWidth = 88;

}  // namespace

IpdCard::IpdCard(EyeDataControllers& controllers, QWidget* parent)
    : QFrame(parent),
      controllers_(controllers),
      input_(new QLineEdit),
      name_(new QLabel(l10n::text("pupillary_distance_ipd"))) {
  setProperty("kind", QStringLiteral("ipdCard"));
  input_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  input_->setAlignment(Qt::AlignCenter);
  // The label is empty because name_ already names the field beside it.
  auto* field = new DecoratedField(input_, eyeInputStyle(QString(), QStringLiteral("64")));
  field->setFixedWidth(kFieldWidth);

  // Wrapped, not elided: the card shares its row with the two additions and is narrow
  // in most languages.
  name_->setWordWrap(true);
  name_->setProperty("role", QStringLiteral("label"));
  name_->setProperty("tone", QStringLiteral("ink"));
  auto* unit = new QLabel(QStringLiteral("mm"));
  unit->setProperty("tone", QStringLiteral("muted"));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(10);
  row->addWidget(new IconLabel(ui::Icon::ArrowsH, "medium", "accent"));
  // The name gets all the width left by the icon, the fixed field and the unit, and wraps within
  // it.
  row->addWidget(name_, 1, Qt::AlignVCenter);
  row->addWidget(field, 0, Qt::AlignVCenter);
  row->addWidget(unit);
  showText();

  // The distance is stored under Sph of the Ipd section; showText has to read the same pair.
  connect(input_, &QLineEdit::textEdited, this,
          [this](const QString& text) { controllers_.setText(Section::Ipd, Field::Sph, text); });
  connect(&controllers_, &EyeDataControllers::changed, this, &IpdCard::showText);
}

void IpdCard::showText() {
  const QString& text = controllers_.text(Section::Ipd, Field::Sph);
  // Setting an equal text again would move the cursor to the end while the user types in the
  // middle.
  if (input_->text() != text) {
    input_->setText(text);
  }
}
