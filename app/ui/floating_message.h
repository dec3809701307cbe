#pragma once

#include <optional>

#include <QLabel>
#include <QTimer>

#include "ui/icons.h"

// A short message floating at the bottom of the window for a while: green for a
// success, orange for a warning, red for an error, dark otherwise. It belongs to the
// window rather than the page, so that a message shown just before the page is replaced
// stays readable. A new message takes the place of the one still showing, or, when queued,
// waits for it.
class FloatingMessage final : public QLabel {
  Q_OBJECT

 public:
  enum class Tone { Success, Warning, Error, Plain };

  static constexpr int kShownMilliseconds = 4000;

  static FloatingMessage* show(QWidget* page, const QString& text, Tone tone = Tone::Plain,
                               int milliseconds = kShownMilliseconds);
  // Shows the message once the ones before it have gone, with `icon` before its text.
  static FloatingMessage* queue(QWidget* page, const QString& text, Tone tone, std::optional<ui::Icon> icon,
                                int milliseconds = kShownMilliseconds);

  Tone tone() const { return tone_; }
  bool isError() const { return tone_ == Tone::Error; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FloatingMessage(QWidget* window, const QString& text, Tone tone, int milliseconds);
  void present();
  void place();

  Tone tone_;
  int milliseconds_;
  QTimer expiry_;
};
