#pragma once

#include <QApplication>
#include <QStringList>

#include "ui/floating_message.h"

// The texts of every floating message on screen now.
inline QStringList shownTexts() {
  QStringList texts;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* message = qobject_cast<FloatingMessage*>(widget)) {
      texts << message->text();
    }
  }
  return texts;
}
