#pragma once

#include <QLabel>

// A short message floating at the bottom of the window for a few seconds. It belongs
// to the window, not to the page, so it outlives a page that navigates away.
class SignInToast final : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kShownMilliseconds = 3000;

  static SignInToast* present(QWidget* page, const QString& text);

 private:
  SignInToast(const QString& text, QWidget* window);
};
