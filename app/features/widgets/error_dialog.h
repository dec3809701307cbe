#pragma once

#include "ui/message_dialog.h"

// The blocking message dialog of the sign-in flow: an error icon, a bold title, the
// message centred with its line breaks, and one "Got it" button that closes it.
class ErrorDialog final : public MessageDialog {
  Q_OBJECT

 public:
  ErrorDialog(const QString& title, const QString& message, QWidget* parent = nullptr);

  // Shows the dialog modally over the page's window and returns once it is closed.
  static void present(QWidget* page, const QString& title, const QString& message);
};
