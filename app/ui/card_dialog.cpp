#include "ui/card_dialog.h"

#include <algorithm>

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/compositing.h"
#include "ui/metrics.h"

CardDialog::CardDialog(int maxWidth, QWidget* parent)
    : QDialog(parent),
      floats_(Compositing::isActive()),
      card_(new Card(this, Card::Corners::Dialog, floats_ ? Card::Edge::Shadow : Card::Edge::Border)) {
  setWindowFlag(Qt::FramelessWindowHint);
  setAttribute(Qt::WA_TranslucentBackground, floats_);
  card_->setMaximumWidth(maxWidth);
  card_->setMinimumWidth(maxWidth);
  auto* outer = new QVBoxLayout(this);
  const int margin = floats_ ? ui::metrics::shadowMargin : 0;
  outer->setContentsMargins(margin, margin, margin, margin);
  outer->addWidget(card_);
}

bool CardDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::Show) {
    // The zoom changed the card's size: the window follows once the layout has.
    QTimer::singleShot(0, this, &CardDialog::fitContent);
  }
  return handled;
}

void CardDialog::fitContent() {
  layout()->activate();
  const QSize hint = sizeHint();
  const int height = hasHeightForWidth() ? std::max(hint.height(), heightForWidth(hint.width())) : hint.height();
  const QPoint centre = geometry().center();
  resize(hint.width(), height);
  if (isVisible()) {
    move(centre - rect().center());
  }
}
