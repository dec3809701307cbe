#pragma once

#include <QLabel>
#include <QTimer>

// A short message floating at the bottom of the window for a few seconds: red for an
// error, green otherwise. It belongs to the window rather than the page, so that a
// message shown just before the page is replaced stays readable. A new message takes
// the place of the one still showing.
class FloatingMessage final : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kShownMilliseconds = 4000;

  static FloatingMessage* show(QWidget* page, const QString& text, bool isError);

  bool isError() const { return isError_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FloatingMessage(QWidget* window, const QString& text, bool isError);
  void place();

  bool isError_;
  QTimer expiry_;
};
