#include "screens/customers/eye_cards/eye_dropdown.h"

#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "screens/customers/eye_cards/eye_input_style.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/icons.h"

namespace {

const QString kZeroPower = QStringLiteral("0.00");

}  // namespace

EyeDropdown::EyeDropdown(EyeDataControllers& controllers, Section section, Field field, const QStringList& values,
                         const QString& label, std::function<void()> onChange, QWidget* parent)
    : QWidget(parent), controllers_(controllers), section_(section), field_(field), choice_(new QComboBox) {
  if (controllers_.text(section_, field_).isEmpty()) {
    controllers_.setText(section_, field_, kZeroPower);
  }
  choice_->setProperty("kind", QStringLiteral("eyeChoice"));
  choice_->setMaxVisibleItems(12);
  // Every value is one short line: the list lays out its hundreds of rows from the first
  // one's size instead of measuring each again whenever the form's look changes.
  if (auto* list = qobject_cast<QListView*>(choice_->view())) {
    list->setUniformItemSizes(true);
  }
  for (const QString& value : values) {
    choice_->addItem(l10n::leftToRight(value), value);
  }
  // The list opens from the chevron too, as from anywhere on the choice.
  auto* open = new QPushButton(ui::icon(ui::Icon::ChevronDown, ui::colors::muted), QString());
  open->setProperty("kind", QStringLiteral("fieldIcon"));
  open->setFocusPolicy(Qt::NoFocus);
  open->setCursor(Qt::PointingHandCursor);
  connect(open, &QPushButton::clicked, choice_, &QComboBox::showPopup);
  FieldDecoration decoration = eyeInputStyle(label);
  decoration.suffix = open;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new DecoratedField(choice_, decoration));
  showText();

  connect(choice_, &QComboBox::activated, this, [this, onChange = std::move(onChange)](int index) {
    const QString value = choice_->itemData(index).toString();
    controllers_.setText(section_, field_, value.isEmpty() ? kZeroPower : value);
    if (onChange) {
      onChange();
    }
  });
  connect(&controllers_, &EyeDataControllers::changed, this, &EyeDropdown::showText);
}

void EyeDropdown::showText() { choice_->setCurrentIndex(choice_->findData(controllers_.text(section_, field_))); }
