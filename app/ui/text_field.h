#pragma once

#include <optional>

#include <QWidget>

#include "ui/icons.h"

class FieldMessage;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// One entry of a form: its label above a filled, outlined box with an optional leading
// icon, and the form's message under it. A password entry hides its text behind a toggle:
// an open eye while the text shows, a crossed eye while it is hidden. The box takes the
// application's red while the entry has the focus and the danger red while it carries
// a message.
class TextField final : public QWidget {
  Q_OBJECT

 public:
  // `keyboard` tells an on-screen keyboard which keys to offer.
  static TextField* plain(std::optional<ui::Icon> leading, Qt::InputMethodHints keyboard, QWidget* parent = nullptr);
  static TextField* password(QWidget* parent = nullptr);

  void setLabel(const QString& label);
  // An empty message hides the message line.
  void setError(const QString& message);
  QString error() const;

  QLineEdit* input() const { return input_; }
  QString text() const;
  // Null for a plain entry.
  QPushButton* visibilityToggle() const { return toggle_; }
  bool isTextShown() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  TextField(std::optional<ui::Icon> leading, QWidget* parent);
  void addVisibilityToggle();
  void alignInput();
  void showVisibility(bool shown);
  void markBox(const char* state, bool on);

  QLabel* label_;
  QFrame* box_;
  QLineEdit* input_;
  FieldMessage* error_;
  QPushButton* toggle_ = nullptr;
};
