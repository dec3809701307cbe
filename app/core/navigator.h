#pragma once

#include <QString>
#include <QStackedWidget>

#include <functional>
#include <map>

// A stack of pages, the top one shown. Named routes build their page when opened.
// Pages taken off the stack are deleted once control returns to the event loop, so a
// page's running coroutine must check that it still exists (QPointer) after each wait.
class Navigator final : public QStackedWidget {
  Q_OBJECT

 public:
  using PageFactory = std::function<QWidget*()>;
  using RouteTable = std::map<QString, PageFactory>;

  // `home` is the first page; the navigator takes it over.
  Navigator(QWidget* home, RouteTable routes, QWidget* parent = nullptr);

  // The navigator that shows `page` (or the widget's page), or null when none does.
  static Navigator* of(QWidget* widget);

  // Puts a page on top; back (pop) returns to the one below.
  void push(QWidget* page);
  // Takes the top page off; the last page stays.
  void pop();
  // Replaces the top page.
  void replace(QWidget* page);
  void replaceNamed(const QString& route);
  // Replaces every page by one.
  void replaceAll(QWidget* page);
  void replaceAllNamed(const QString& route);

  int depth() const { return count(); }
  QWidget* top() const { return currentWidget(); }
  // Whether `page` is on the stack (shown or under another page).
  bool holds(const QWidget* page) const;

 signals:
  void topChanged(QWidget* page);

 private:
  // A route the table does not know, or whose factory makes no page, is logged and
  // shown as a page that says so.
  QWidget* build(const QString& route) const;
  void discard(QWidget* page);
  void showTop();

  RouteTable routes_;
};
