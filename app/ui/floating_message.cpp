#include "ui/floating_message.h"

#include <algorithm>
#include <cmath>

#include <QEvent>

#include "ui/look.h"
#include "ui/metrics.h"

namespace {

constexpr int kMaximumWidth = 560;

QString toneName(FloatingMessage::Tone tone) {
  switch (tone) {
    case FloatingMessage::Tone::Success:
      return QStringLiteral("success");
    case FloatingMessage::Tone::Warning:
      return QStringLiteral("warning");
    case FloatingMessage::Tone::Error:
      return QStringLiteral("error");
    case FloatingMessage::Tone::Plain:
      break;
  }
  return QStringLiteral("plain");
}

}  // namespace

FloatingMessage* FloatingMessage::show(QWidget* page, const QString& text, Tone tone, int milliseconds) {
  QWidget* window = page->window();
  for (FloatingMessage* previous : window->findChildren<FloatingMessage*>(Qt::FindDirectChildrenOnly)) {
    previous->hide();
    previous->deleteLater();
  }
  auto* message = new FloatingMessage(window, text, tone, milliseconds);
  message->QLabel::show();
  message->raise();
  return message;
}

FloatingMessage::FloatingMessage(QWidget* window, const QString& text, Tone tone, int milliseconds)
    : QLabel(text, window), tone_(tone) {
  setProperty("kind", QStringLiteral("floatingMessage"));
  setProperty("tone", toneName(tone));
  setWordWrap(true);
  setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
  setLayoutDirection(window->layoutDirection());
  window->installEventFilter(this);
  place();
  expiry_.setSingleShot(true);
  connect(&expiry_, &QTimer::timeout, this, &QObject::deleteLater);
  expiry_.start(milliseconds);
}

bool FloatingMessage::event(QEvent* event) {
  const bool handled = QLabel::event(event);
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::Polish) {
    place();
  }
  return handled;
}

bool FloatingMessage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    place();
  }
  return QLabel::eventFilter(watched, event);
}

// Placed by hand rather than by a layout: it floats over the page.
void FloatingMessage::place() {
  const QWidget* window = parentWidget();
  const double scale = Look::scaleOf(this);
  const auto margin = static_cast<int>(std::lround(ui::metrics::spaceLg * scale));
  const int width = std::max(0, std::min(static_cast<int>(std::lround(kMaximumWidth * scale)),
                                         window->width() - 2 * margin));
  const int height = heightForWidth(width);
  resize(width, height > 0 ? height : sizeHint().height());
  move((window->width() - this->width()) / 2, window->height() - this->height() - margin);
}
