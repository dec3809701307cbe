#include "screens/customers/order/selectors/floating_dropdown.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/look.h"

namespace {

// A list under a narrow field still shows its rows' texts.
constexpr int kLeastWidth = 380;

}  // namespace

FloatingDropdown::FloatingDropdown(QWidget* field, QWidget* content, int width, int maxHeight)
    : QFrame(field), field_(field), content_(content), width_(width), maxHeight_(maxHeight) {
  setProperty("kind", QStringLiteral("floatingDropdown"));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(content_);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
  connect(field, &QObject::destroyed, this, &QObject::deleteLater);
}

FloatingDropdown::~FloatingDropdown() = default;

void FloatingDropdown::watchAncestors() {
  for (QWidget* widget = field_; widget != nullptr; widget = widget->parentWidget()) {
    widget->installEventFilter(this);
  }
}

void FloatingDropdown::open() {
  if (!field_ || !field_->isVisible()) {
    return;
  }
  // The field's window is known only once the field is on a page.
  if (parentWidget() != field_->window()) {
    setParent(field_->window());
    watchAncestors();
  }
  place();
  show();
  raise();
}

void FloatingDropdown::close() { hide(); }

void FloatingDropdown::showEvent(QShowEvent* event) {
  // Presses and keys anywhere in the program, to close on a press outside or on Escape;
  // only while open.
  qApp->installEventFilter(this);
  QFrame::showEvent(event);
}

void FloatingDropdown::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  QFrame::hideEvent(event);
}

void FloatingDropdown::place() {
  if (!field_ || parentWidget() == nullptr) {
    return;
  }
  const double scale = Look::scaleOf(field_);
  const int width = width_ > 0 ? static_cast<int>(std::lround(width_ * scale))
                                : std::max(field_->width(), static_cast<int>(std::lround(kLeastWidth * scale)));
  const int most = static_cast<int>(std::lround(maxHeight_ * scale));
  const int height = std::min(most, std::max(content_->sizeHint().height(), content_->minimumSizeHint().height()) + 2);
  const QPoint below = field_->mapTo(parentWidget(), QPoint(0, field_->height()));
  // Under the field's start edge: its left in left-to-right text, its right otherwise.
  int x = field_->isRightToLeft() ? below.x() + field_->width() - width : below.x();
  x = std::clamp(x, 0, std::max(0, parentWidget()->width() - width));
  setGeometry(x, below.y() + 2, width, height);
}

bool FloatingDropdown::holds(const QWidget* widget) const {
  return widget == this || isAncestorOf(widget) || (field_ && (widget == field_ || field_->isAncestorOf(widget)));
}

bool FloatingDropdown::covers(const QPoint& global) const {
  return rect().contains(mapFromGlobal(global)) || (field_ && field_->rect().contains(field_->mapFromGlobal(global)));
}

bool FloatingDropdown::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // Closed before the press goes on, so the press reaches the widget under it.
      if (isVisible() && !covers(static_cast<QMouseEvent*>(event)->globalPosition().toPoint())) {
        hide();
      }
      break;
    case QEvent::KeyPress:
      // Escape in the field closes the panel only, not the dialog or page around the field.
      if (isVisible() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched->isWidgetType() &&
          field_ && (watched == field_ || field_->isAncestorOf(static_cast<QWidget*>(watched)))) {
        hide();
        return true;
      }
      break;
    case QEvent::Move:
    case QEvent::Resize:
      if (isVisible() && (watched == field_ || (watched->isWidgetType() &&
                                                static_cast<QWidget*>(watched)->isAncestorOf(field_)))) {
        place();
      }
      break;
    case QEvent::Hide:
      if (watched == field_) {
        hide();
      }
      break;
    default:
      break;
  }
  return QFrame::eventFilter(watched, event);
}

void FloatingDropdown::followFocus(QWidget* now) {
  if (now == nullptr || !isVisible()) {
    return;
  }
  if (!holds(now)) {
    hide();
  }
}
