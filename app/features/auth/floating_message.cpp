/*
 * Shows a coloured label along the bottom edge of a page's window. The static show clears earlier
 * messages and builds the new one, whose timer later deletes it; an event filter on the window
 * calls place again at each resize.
 */
#include "features/auth/floating_message.h"

#include <QEvent>
#include <algorithm>

namespace {

constexpr int kMargin = 16;
constexpr int kMaximumWidth = 560;

}  // namespace

FloatingMessage* FloatingMessage::show(QWidget* page, const QString& text, bool isError) {
  QWidget* window = page->window();
  for (FloatingMessage* previous : window->findChildren<FloatingMessage*>(Qt::FindDirectChildrenOnly)) {
    // Hidden at once, because deleteLater takes effect only when control returns to the event
    // loop.
    previous->hide();
    previous->deleteLater();
  }
  auto* message = new FloatingMessage(window, text, isError);
  // Qualified, because the static show of this class hides the one inherited from QLabel.
  message->QLabel::show();
  message->raise();
  return message;
}

FloatingMessage::FloatingMessage(QWidget* window, const QString& text, bool isError)
    : QLabel(text, window), isError_(isError) {
  setObjectName(QStringLiteral("floatingMessage"));
  setWordWrap(true);
  setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
  setLayoutDirection(window->layoutDirection());
  setStyleSheet(QStringLiteral("#floatingMessage { background: %1; color: white; border-radius: 8px;"
                               "  padding: 12px 16px; }")
                    .arg(isError ? QStringLiteral("#C62828") : QStringLiteral("#2E7D32")));
  window->installEventFilter(this);
  place();
  expiry_.setSingleShot(true);
  connect(&expiry_, &QTimer::timeout, this, &QObject::deleteLater);
  expiry_.start(kShownMilliseconds);
}

bool FloatingMessage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    place();
  }
  return QLabel::eventFilter(watched, event);
}

void FloatingMessage::place() {
  const QWidget* window = parentWidget();
  // A window 400 wide gives 400 - 32 = 368, and one 1000 wide is held to 560. Below 32 the result
  // is negative, hence the floor of 0 on the next line.
  const int width = std::min(kMaximumWidth, window->width() - 2 * kMargin);
  setFixedWidth(std::max(width, 0));
  const int height = heightForWidth(this->width());
  setFixedHeight(height > 0 ? height : sizeHint().height());
  move((window->width() - this->width()) / 2, window->height() - this->height() - kMargin);
}
