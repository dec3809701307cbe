#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

// The question before deleting from a stock list: a red dialog with the text, "cancel"
// and "delete". True only for "delete"; closing it otherwise counts as no.
class DeleteConfirmation {
 public:
  struct Question {
    QString title;
    QString subtitle{};
    QString text;
    double maxWidth = 460;
  };

  static QCoro::Task<bool> ask(QWidget* context, Question question);
};
