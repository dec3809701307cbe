#pragma once

#include <functional>

#include <QWidget>

class QPushButton;

// The page's three tabs and the content of the chosen one. From kCardWidth on (at zoom 1), a
// navigation card down the leading side lists the tabs with a line about each; below it
// a row of pills above the content does. The profile's content is built the first time
// its tab is chosen and kept while the page lives; the other tabs' is built anew on each
// visit.
class MyShopTabs final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCardWidth = 960;
  static constexpr int kNavigationWidth = 280;
  enum Tab { Profile = 0, WhatsApp = 1, Tax = 2 };

  explicit MyShopTabs(std::function<QWidget*(int tab)> build, QWidget* parent = nullptr);

  int current() const { return current_; }
  void choose(int tab);
  // Builds the content of `tab` again, as when it is first chosen.
  void rebuild(int tab);
  QWidget* content(int tab) const;
  bool showsNavigationCard() const;
  QPushButton* entry(int tab) const;
  QPushButton* pill(int tab) const;

 signals:
  void chosen(int tab);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* buildCard();
  QWidget* buildPills();
  void arrange(int width);
  void mark();

  std::function<QWidget*(int)> build_;
  QList<QPushButton*> entries_;
  QList<QPushButton*> pills_;
  QWidget* card_;
  QWidget* pillStrip_;
  // The tabs' contents one above the other, only the chosen one shown, so the page is as
  // tall as that one.
  QWidget* pages_;
  QList<QWidget*> contents_;
  int current_ = Profile;
};
