#include "screens/shop/choice_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/sheet_units.h"

ChoiceBox::ChoiceBox(const QString& title, const QString& example, QWidget* parent)
    : QFrame(parent), radio_(new QRadioButton(title, this)) {
  setProperty("kind", QStringLiteral("choiceBox"));
  setCursor(Qt::PointingHandCursor);
  radio_->setProperty("role", QStringLiteral("label"));
  auto* line = new QLabel(example, this);
  line->setProperty("role", QStringLiteral("caption"));
  line->setProperty("tone", QStringLiteral("muted"));
  line->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(4);
  layout->addWidget(radio_);
  layout->addWidget(line);
  connect(radio_, &QRadioButton::toggled, this, &ChoiceBox::showChosen);
  showChosen(false);
}

void ChoiceBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    radio_->setChecked(true);
  }
  QFrame::mouseReleaseEvent(event);
}

void ChoiceBox::showChosen(bool chosen) { ui::markState(this, "chosen", chosen); }
