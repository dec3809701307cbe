/*
 * Keeps two checkable buttons exclusive by setting both from one gender value, and reports a click
 * to the callback given at construction.
 */
#include "screens/customers/order/form/gender_toggle.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "l10n/localizer.h"
#include "ui/icons.h"

GenderToggle::GenderToggle(std::function<void(const QString&)> onChosen, QWidget* parent)
    : QWidget(parent),
      male_(new QPushButton(ui::icon(ui::Icon::UserPlus, ui::colors::accent), l10n::text("male"))),
      female_(new QPushButton(ui::icon(ui::Icon::Heart, ui::colors::accent), l10n::text("female"))) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (auto [button, value] : {std::pair{male_, QStringLiteral("Male")}, {female_, QStringLiteral("Female")}}) {
    button->setProperty("kind", QStringLiteral("segment"));
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    layout->addWidget(button, 1);
    // A click on the selected button would uncheck it; show() checks it again before the choice is
    // reported, so a click cannot leave both off.
    connect(button, &QPushButton::clicked, this, [this, onChosen, value] {
      show(value);
      onChosen(value);
    });
  }
}

// A value other than these two, such as an empty text, leaves both buttons unchecked. The callback
// is not called from here.
void GenderToggle::show(const QString& gender) {
  male_->setChecked(gender == QLatin1String("Male"));
  female_->setChecked(gender == QLatin1String("Female"));
}
