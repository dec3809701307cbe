#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "ui/icons.h"

class QWidget;

// The question before something is deleted: the text, "cancel" and a red "delete".
class ConfirmDeleteDialog {
 public:
  // True for "delete"; cancelling or closing the dialog in any other way is false.
  static QCoro::Task<bool> ask(QWidget* context, QString title, QString text, ui::Icon icon = ui::Icon::Trash);
};
