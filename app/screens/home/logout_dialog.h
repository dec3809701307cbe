#pragma once

class QWidget;
class SessionCredentials;

namespace plugins {
class FirebaseAuth;
}  // namespace plugins

// Asks whether to sign out and wipe this terminal's session; only the emphasised
// answer logs out, and closing the dialog any other way does nothing.
class LogoutDialog {
 public:
  static void ask(QWidget* parent, plugins::FirebaseAuth& auth, SessionCredentials& credentials);
};
