#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

class AppDialog;
class QWidget;

// Asks for one value of a till policy, a manager's PIN or a limit, in a one-field dialog.
class PolicyValueQuestion {
 public:
  struct Question {
    QString title;
    QString helper;
    // A PIN is typed hidden, digits only.
    bool pin = false;
    QString initial{};
  };

  // The text typed, trimmed; nothing when the dialog was cancelled or closed.
  static QCoro::Task<std::optional<QString>> ask(QWidget* context, Question question);

 private:
  // The dialog over `context`; "save" puts the text into `typed` before it closes.
  static AppDialog* open(QWidget* context, const Question& question, std::shared_ptr<std::optional<QString>> typed);
};
