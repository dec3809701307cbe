/*
 * Builds the order form's labelled fields and rows, and reads or sets the line edit inside a
 * field. The builders wrap an editor in a DecoratedField, and lineOf() gets that editor back so
 * that sections can connect to it.
 */
#include "screens/customers/order/form/order_fields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "l10n/localizer.h"
#include "ui/amount_validator.h"
#include "ui/decorated_field.h"
#include "widgets/app_input.h"

DecoratedField* OrderFields::buildTextField(const char* labelKey, ui::Icon icon, Options options) {
  auto* line = new QLineEdit;
  line->setInputMethodHints(options.keyboard);
  // digitsOnly wins if both options are set. The pattern also accepts an empty text, so the field
  // can be cleared.
  if (options.digitsOnly) {
    line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), line));
  } else if (options.amount) {
    line->setValidator(new AmountValidator(line));
  }
  return new DecoratedField(line, AppInput::deco(l10n::text(labelKey), icon));
}

FieldDecoration OrderFields::_denseDecoration(const QString& label, std::optional<ui::Icon> icon) {
  FieldDecoration decoration = AppInput::deco(label, icon);
  // These replace the height and radius that AppInput::deco gives; the rest of its look stays.
  decoration.look.minHeight = 40;
  decoration.look.radius = 10;
  return decoration;
}

DecoratedField* OrderFields::choiceField(QComboBox* choice, const QString& label, ui::Icon icon) {
  choice->setProperty("kind", QStringLiteral("eyeChoice"));
  auto* open = new QPushButton(ui::icon(ui::Icon::ChevronDown, ui::colors::muted), QString());
  open->setProperty("kind", QStringLiteral("fieldIcon"));
  // Clicking the chevron opens the list without taking the keyboard focus, and Tab skips it.
  open->setFocusPolicy(Qt::NoFocus);
  open->setCursor(Qt::PointingHandCursor);
  QObject::connect(open, &QPushButton::clicked, choice, &QComboBox::showPopup);
  FieldDecoration decoration = _denseDecoration(label, icon);
  decoration.suffix = open;
  return new DecoratedField(choice, decoration);
}

// Gives null when the editor is not a line edit, as with a field from choiceField().
QLineEdit* OrderFields::lineOf(const DecoratedField* field) { return qobject_cast<QLineEdit*>(field->editor()); }

void OrderFields::show(QLineEdit* line, const QString& text) {
  if (line->text() != text) {
    line->setText(text);
  }
}

QWidget* OrderFields::row(std::initializer_list<QWidget*> widgets, std::initializer_list<int> stretches) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  // Stretches are used up in order and widgets beyond them get 1: three widgets with {3, 2} are
  // laid out 3 to 2 to 1.
  auto stretch = stretches.begin();
  for (QWidget* widget : widgets) {
    layout->addWidget(widget, stretch != stretches.end() ? *stretch++ : 1, Qt::AlignTop);
  }
  return row;
}
