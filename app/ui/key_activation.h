#pragma once

#include <functional>

#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// Makes a painted control work from the keyboard as a button does: Tab reaches it,
// Return, Enter and Space run its action (once per press: a held key does not repeat
// it). Its paint shows the focus; by default only Tab gives it the focus, so a click
// leaves no focus look behind.
class KeyActivation final : public QObject {
  Q_OBJECT

 public:
  static void install(QWidget* widget, std::function<void()> activate, Qt::FocusPolicy policy = Qt::TabFocus);
  // A button clicks, as a click of the mouse would.
  static void install(QAbstractButton* button, Qt::FocusPolicy policy = Qt::TabFocus);

  // Return, Enter (the keypad's too) or Space, with no other modifier.
  static bool isActivationKey(const QKeyEvent& event);
  // Where an arrow key moves in a row of choices laid out in `direction`: +1 toward the
  // row's end (Right, or Left in a right-to-left page), -1 back, 0 for any other key.
  static int readingStep(const QKeyEvent& event, Qt::LayoutDirection direction);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyActivation(QWidget* widget, std::function<void()> activate);

  std::function<void()> activate_;
};
