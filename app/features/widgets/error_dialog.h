#pragma once

#include "ui/message_dialog.h"

// The message dialog of the sign-in flow: an error icon, a bold title, the message
// centred with its line breaks, and one "Got it" button that closes it.
class ErrorDialog final : public MessageDialog {
  Q_OBJECT

 public:
  ErrorDialog(const QString& title, const QString& message, QWidget* parent = nullptr);

  // Opens the dialog modal over the page's window and returns at once; the dialog
  // deletes itself when it is closed. A flow that needs the user's answer awaits its
  // finished signal.
  static void present(QWidget* page, const QString& title, const QString& message);
};
