#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "ui/icons.h"

class QWidget;

// The question before something is deleted: a red dialog with the text, "cancel" and a
// red "delete".
class ConfirmDeleteDialog {
 public:
  struct Question {
    QString title;
    QString subtitle{};
    QString text;
    ui::Icon icon = ui::Icon::Trash;
    double maxWidth = 460;
  };

  // True for "delete"; cancelling or closing the dialog in any other way is false.
  static QCoro::Task<bool> ask(QWidget* context, Question question);
};
