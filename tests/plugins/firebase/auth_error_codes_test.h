/*
 * Declares a data-driven test; QtTest pairs the slots by the _data suffix.
 */
#pragma once

#include <QObject>

class AuthErrorCodesTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldMapServerMessagesToClientCodes_data();
  void shouldMapServerMessagesToClientCodes();
};
