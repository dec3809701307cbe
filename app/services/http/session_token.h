#pragma once

#include <QString>

// The bearer token of the signed-in session. It lives in memory only and never reaches
// the settings file, so a token cannot outlive the process or be read from disk.
class SessionToken {
 public:
  // Empty when nobody is signed in.
  static QString current();
  static void set(const QString& token);
  static void clear();

 private:
  static QString& stored();
};
