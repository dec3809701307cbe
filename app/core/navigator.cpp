/*
 * Keeps pages in a QStackedWidget whose last index is the top of the stack. Every change adds or
 * discards pages and then calls `showTop`, which shows the last one and announces it. The stack
 * never becomes empty through these methods, because a replacement is added before the old pages
 * go.
 */
#include "core/navigator.h"

#include <utility>

#include <QLabel>

#include "l10n/localizer.h"

Navigator::Navigator(QWidget* home, RouteTable routes, QWidget* parent)
    : QStackedWidget(parent), routes_(std::move(routes)) {
  addWidget(home ? home : new QWidget());
}

Navigator* Navigator::of(QWidget* widget) {
  for (QWidget* current = widget; current; current = current->parentWidget()) {
    if (auto* navigator = qobject_cast<Navigator*>(current)) {
      return navigator;
    }
  }
  return nullptr;
}

void Navigator::push(QWidget* page) {
  addWidget(page);
  showTop();
}

void Navigator::pop() {
  if (count() > 1) {
    discard(widget(count() - 1));
    showTop();
  }
}

void Navigator::replace(QWidget* page) {
  QWidget* old = top();
  addWidget(page);
  discard(old);
  showTop();
}

void Navigator::replaceNamed(const QString& route) { replace(build(route)); }

void Navigator::replaceAll(QWidget* page) {
  addWidget(page);
  // The new page is last, so discarding from the front leaves it alone.
  while (count() > 1) {
    discard(widget(0));
  }
  showTop();
}

void Navigator::replaceAllNamed(const QString& route) { replaceAll(build(route)); }

bool Navigator::holds(const QWidget* page) const {
  return page && indexOf(const_cast<QWidget*>(page)) >= 0;
}

QWidget* Navigator::build(const QString& route) const {
  const auto found = routes_.find(route);
  // An empty factory is checked for because calling one would throw.
  QWidget* page = found != routes_.end() && found->second ? found->second() : nullptr;
  if (page) {
    return page;
  }
  qWarning("⚠️ No page is registered for the route %s", qUtf8Printable(route));
  auto* notFound = new QLabel(l10n::text("page_not_found"));
  notFound->setObjectName(QStringLiteral("pageNotFound"));
  notFound->setAlignment(Qt::AlignCenter);
  return notFound;
}

void Navigator::discard(QWidget* page) {
  // `removeWidget` does not delete the page or unparent it, hence the hiding and the deferred
  // deletion, which lets a page finish the handler that closed it.
  removeWidget(page);
  page->hide();
  page->deleteLater();
}

void Navigator::showTop() {
  setCurrentIndex(count() - 1);
  emit topChanged(top());
}
