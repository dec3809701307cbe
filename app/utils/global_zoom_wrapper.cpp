#include "utils/global_zoom_wrapper.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "ui/look.h"

namespace {

enum class ZoomKey { None, In, Out, Reset };

ZoomKey zoomKeyOf(const QKeyEvent& key) {
  if (!key.modifiers().testFlag(Qt::ControlModifier)) {
    return ZoomKey::None;
  }
  // "+" comes from the keypad, from Shift and "=" or from a key of its own, whichever the
  // layout has; "=" alone is the unshifted "+" of a US keyboard.
  switch (key.key()) {
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return ZoomKey::In;
    case Qt::Key_Minus:
      return ZoomKey::Out;
    case Qt::Key_0:
      return ZoomKey::Reset;
    default:
      return ZoomKey::None;
  }
}

}  // namespace

GlobalZoomWrapper::GlobalZoomWrapper(QWidget* child, SettingsStore& store, QWidget* parent)
    : QWidget(parent), zoom_(store) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child != nullptr ? child : new QWidget);
  zoom_.loadSaved();
  Look::setZoom(zoom_.scale());
  connect(&zoom_, &ZoomLevel::changed, this, [this] { Look::setZoom(zoom_.scale()); });
  QCoreApplication::instance()->installEventFilter(this);
}

GlobalZoomWrapper::~GlobalZoomWrapper() {
  QCoreApplication::instance()->removeEventFilter(this);
  Look::setZoom(1.0);
}

bool GlobalZoomWrapper::eventFilter(QObject* /*watched*/, QEvent* event) {
  // Seen before any window or widget gets the press; a zoom key is consumed here so
  // that it counts once, however many receivers the press would pass through.
  if (event->type() != QEvent::KeyPress) {
    return false;
  }
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (key.isAutoRepeat()) {
    return false;
  }
  switch (zoomKeyOf(key)) {
    case ZoomKey::In:
      zoom_.zoomIn();
      return true;
    case ZoomKey::Out:
      zoom_.zoomOut();
      return true;
    case ZoomKey::Reset:
      zoom_.reset();
      return true;
    case ZoomKey::None:
      return false;
  }
  return false;
}
