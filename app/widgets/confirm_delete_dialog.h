#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "ui/icons.h"

class QWidget;

// The question before something is deleted, or thrown away: a red dialog with the text,
// "cancel" and a red "delete" (or the labels the question gives), which Enter presses.
class ConfirmDeleteDialog {
 public:
  struct Question {
    QString title;
    QString subtitle{};
    QString text;
    ui::Icon icon = ui::Icon::Trash;
    double maxWidth = 460;
    // "delete" and "cancel" unless given.
    QString confirmText{};
    QString cancelText{};
  };

  // True for the confirm button; cancelling or closing the dialog in any other way is false.
  static QCoro::Task<bool> ask(QWidget* context, Question question);
};
