/*
 * Makes message labels as direct children of the page's window, keeps them near its bottom edge
 * and deletes each when its timer runs out. show() clears the messages already there and presents
 * at once, while queue() holds the new one back until the last message found among the window's
 * children is destroyed. The timer starts only in present(), so waiting takes nothing from the
 * time a message is shown.
 */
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
    // Hidden at once, because deleteLater takes effect only when control returns to the event
    // loop.
    previous->hide();
    previous->deleteLater();
  }
  auto* message = new FloatingMessage(window, text, tone, milliseconds);
  message->present();
  return message;
}

FloatingMessage* FloatingMessage::queue(QWidget* page, const QString& text, Tone tone, std::optional<ui::Icon> icon,
                                        int milliseconds) {
  QWidget* window = page->window();
  // Collected before the new message is made: the constructor adds it to the same child list, and
  // it would otherwise wait for its own end.
  const QList<FloatingMessage*> waiting = window->findChildren<FloatingMessage*>(Qt::FindDirectChildrenOnly);
  auto* message = new FloatingMessage(window, text, tone, milliseconds);
  if (icon) {
    // The glyph in the icon font, then the text as typed.
    message->setTextFormat(Qt::RichText);
    // Rich text needs the escaping, so that "A<B" shows as typed. The three-argument arg() fills
    // its places in one pass, so a "%1" inside the text stays as it is.
    message->setText(QStringLiteral("<span style=\"font-family:'%1'\">%2</span>&nbsp;&nbsp;%3")
                         .arg(ui::Icons::family(), ui::glyph(*icon), text.toHtmlEscaped()));
  }
  if (waiting.isEmpty()) {
    message->present();
  } else {
    connect(waiting.last(), &QObject::destroyed, message, &FloatingMessage::present);
  }
  return message;
}

FloatingMessage::FloatingMessage(QWidget* window, const QString& text, Tone tone, int milliseconds)
    : QLabel(text, window), tone_(tone), milliseconds_(milliseconds) {
  setProperty("kind", QStringLiteral("floatingMessage"));
  setProperty("tone", toneName(tone));
  // Messages quote what the backend sent (a name, its reason): never read as markup.
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
  setLayoutDirection(window->layoutDirection());
  window->installEventFilter(this);
  hide();
  expiry_.setSingleShot(true);
  // The end is a deletion, not just a hide, since the destroyed signal is what presents a queued
  // successor.
  connect(&expiry_, &QTimer::timeout, this, &QObject::deleteLater);
}

void FloatingMessage::present() {
  place();
  QLabel::show();
  raise();
  expiry_.start(milliseconds_);
}

bool FloatingMessage::event(QEvent* event) {
  const bool handled = QLabel::event(event);
  // A new style can change the font and with it the wrapped height, so the box is measured again
  // after QLabel has handled the event.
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
  // At scale 1.5 the cap is 840 pixels; a window narrower than its two margins gives 0, never a
  // negative width.
  const int width = std::max(0, std::min(static_cast<int>(std::lround(kMaximumWidth * scale)),
                                         window->width() - 2 * margin));
  const int height = heightForWidth(width);
  resize(width, height > 0 ? height : sizeHint().height());
  move((window->width() - this->width()) / 2, window->height() - this->height() - margin);
}
