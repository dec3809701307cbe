#pragma once

#include <QStackedWidget>

// Pages in one place, the page brought forward fading in over the one it replaces.
class FadingStack final : public QStackedWidget {
  Q_OBJECT

 public:
  explicit FadingStack(QWidget* parent = nullptr);

  // Shows `page` (already added); nothing happens when it is the current one.
  void fadeTo(QWidget* page);
};
