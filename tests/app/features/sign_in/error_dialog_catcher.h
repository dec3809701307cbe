#pragma once

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "features/widgets/error_dialog.h"

// Watches for the ErrorDialog a step opens, now or later, keeps its title and message
// and closes it.
class ErrorDialogCatcher {
 public:
  ErrorDialogCatcher() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<ErrorDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        return;
      }
      timer_.stop();
      title = dialog->windowTitle();
      message = dialog->findChild<QLabel*>(QStringLiteral("errorMessage"))->text();
      dialog->closeButton()->click();
    });
    timer_.start();
  }

  bool caught() const { return !title.isEmpty(); }

  QString title;
  QString message;

 private:
  QTimer timer_;
};
