/*
 * Lays a dimmed sheet with a message card over its parent widget. The constructor builds the card
 * once and leaves the sheet hidden; `showWith` then sets the text, fits the sheet to the parent
 * and brings it up, as often as needed. The parent must not be null, since its events are watched
 * and its size is copied.
 */
#include "screens/inventory/lenses/form/lens_success_overlay.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"

LensSuccessOverlay::LensSuccessOverlay(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("lensSuccessOverlay"));
  auto* outer = new QVBoxLayout(this);
  auto* card = new QWidget(this);
  card->setProperty("role", QStringLiteral("card"));
  // The dimming is painted under the card too, so the card needs its own background.
  card->setAutoFillBackground(true);
  card->setMaximumWidth(360);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(28, 24, 28, 20);
  layout->setSpacing(12);
  auto* check = new QLabel(QStringLiteral("✔"), card);
  check->setProperty("role", QStringLiteral("heading"));
  check->setProperty("tone", QStringLiteral("success"));
  check->setAlignment(Qt::AlignCenter);
  message_ = new QLabel(card);
  message_->setProperty("role", QStringLiteral("subheading"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  KitButton* ok = AppButtons::primary(l10n::text("ok"), [this] { hide(); }, {.color = ui::colors::success});
  ok->setObjectName(QStringLiteral("overlayOk"));
  layout->addWidget(check);
  layout->addWidget(message_);
  layout->addWidget(ok, 0, Qt::AlignCenter);
  outer->addWidget(card, 0, Qt::AlignCenter);
  parent->installEventFilter(this);
  hide();
}

void LensSuccessOverlay::showWith(const QString& message) {
  message_->setText(message);
  setGeometry(parentWidget()->rect());
  // Siblings created after the overlay would otherwise cover it.
  raise();
  show();
}

bool LensSuccessOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
  }
  // The resize is only observed, not consumed, so the parent still handles it.
  return QWidget::eventFilter(watched, event);
}

void LensSuccessOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(15, 23, 42, 110));
}
