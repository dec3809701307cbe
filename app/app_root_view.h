#pragma once

#include <QWidget>

class QLabel;

// The application's root view, the one widget the engine embeds. It follows the
// language and its reading direction.
class AppRootView final : public QWidget {
  Q_OBJECT
 public:
  explicit AppRootView(QWidget* parent = nullptr);

 private:
  void retranslate();

  QLabel* productName_;
  QLabel* status_;
};
