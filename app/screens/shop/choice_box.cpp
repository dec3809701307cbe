/*
 * Keeps the radio button as the one holder of the choice: a click on the box checks it, and its
 * `toggled` signal sets the state the box is styled by. Focus sits on the radio button too, so the
 * box watches its focus events to draw the ring.
 */
#include "screens/shop/choice_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/painting.h"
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
  radio_->installEventFilter(this);
  // `toggled` fires only on a change, so the first state is marked by hand.
  showChosen(false);
}

void ChoiceBox::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the box chooses nothing, and a click on the chosen box leaves it chosen.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    radio_->setChecked(true);
  }
  QFrame::mouseReleaseEvent(event);
}

void ChoiceBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (radio_->hasFocus()) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inside the border, which the chosen box draws in the accent already.
    const double inset = ui::scaled(this, 5);
    ui::paintFocusRing(painter, this, QRectF(rect()).adjusted(inset, inset, -inset, -inset), ui::scaled(this, 8));
  }
}

bool ChoiceBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    // The focus moves on the radio button, but the ring is drawn by the box, which has to be
    // repainted itself.
    update();
  }
  return QFrame::eventFilter(watched, event);
}

void ChoiceBox::showChosen(bool chosen) { ui::markState(this, "chosen", chosen); }
