#pragma once

#include <functional>

#include <QFrame>

class KitButton;
class QLineEdit;

// The search box above a list: a search icon, the typed text and, while there is text, a
// button that clears it. Every edit is reported at once; waiting for the user to pause
// is the screen's business. Clearing reports "" once.
class AppSearchField final : public QFrame {
  Q_OBJECT

 public:
  AppSearchField(const QString& hint, std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

  QLineEdit* editor() const { return editor_; }
  KitButton* clearButton() const { return clear_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* editor_;
  KitButton* clear_;
  std::function<void(const QString&)> onChanged_;
};
