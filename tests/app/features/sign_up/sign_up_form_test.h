/*
 * Declares a QtTest class whose init() runs before each test row, with one data-driven test.
 */
#pragma once

#include <QObject>

class SignUpFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void shouldApplyEachRuleToTheTextAsTyped_data();
  void shouldApplyEachRuleToTheTextAsTyped();
  void shouldKeepTheMessagesUntilTheNextValidation();
  void shouldSendAndStoreTrimmedValues();
};
