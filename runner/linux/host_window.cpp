#include "host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>

#include "title_bar_theme.h"

HostWindow::HostWindow() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  connect(&theme_, &DesktopTheme::darkTitleBarChanged, this,
          [this](std::optional<bool> dark) { applyTitleBarTheme(this, dark); });
}

HostWindow::~HostWindow() { destroyNativeWindow(); }

bool HostWindow::openWindow(const QString& title, QPoint origin, QSize size) {
  setWindowTitle(title);
  move(origin);
  resize(size);
  // The native window exists from here on, but is not shown until the first frame.
  winId();
  destroyed_ = false;
  applyTitleBarTheme(this, theme_.darkTitleBar());
  theme_.watch();
  return onCreated();
}

void HostWindow::setContentWindow(QWidget* content) {
  content_ = content;
  layout()->addWidget(content);
  content->setFocus();
}

bool HostWindow::showNormalWindow() {
  const bool wasVisible = isVisible();
  showNormal();
  return wasVisible;
}

void HostWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  destroyNativeWindow();
  if (quitOnClose_) {
    QCoreApplication::exit(0);
  }
}

void HostWindow::destroyNativeWindow() {
  if (destroyed_) {
    return;
  }
  destroyed_ = true;
  // The engine goes before the window that holds its view.
  onDestroyed();
  hide();
}
