#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QLineEdit;

// The keyboard habits of a form with one obvious action: Enter or Return in any of its
// entries presses that action and nothing else (nothing happens while the action is disabled, as it is
// while busy), and each time the form is shown the first empty entry takes the focus,
// or the first entry when all are filled. Lives as long as the form it is made for.
class FormKeyboard final : public QObject {
  Q_OBJECT

 public:
  FormKeyboard(QWidget* form, QList<QLineEdit*> entries, QAbstractButton* action);

  // The entry that gets the focus when the form is shown.
  QLineEdit* firstEmptyEntry() const;
  void focusFirstEmptyEntry() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QPointer<QLineEdit>> entries_;
  QPointer<QAbstractButton> action_;
};
