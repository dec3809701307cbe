/*
 * Declares a Qt Test class whose private slots the framework finds and calls by name. initTestCase
 * runs once before the first test and init before each test and each data row, while a slot ending
 * in _data fills the table for the test named before it.
 */
#pragma once

#include <memory>

#include <QObject>
#include <QTemporaryDir>

// Where the database file lives, how each connection is set up, what an opening that
// fails leaves behind, and the per-shop counters.
class DatabaseHelperTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();

  void shouldCreateANewFileOthersCanRead_data();
  void shouldCreateANewFileOthersCanRead();
  void shouldKeepTheFilesToTheirUser_data();
  void shouldKeepTheFilesToTheirUser();
  void shouldConfigureTheConnection_data();
  void shouldConfigureTheConnection();
  void shouldCopyALargeWriteBackIntoTheFile();
  void shouldZeroTheCachedAnswersAWipeFrees();
  void shouldKeepADatabaseInMemoryWithTheSchema();
  void shouldReuseTheOpenedConnection();
  void shouldOpenAgainOnlyAfterInitForgetsAFailure();
  void shouldRollBackAFailedMigrationWhole();
  void shouldKeepTheSharedFileInTheApplicationSupportFolder();
  void shouldGiveTheNextTerminalSeq_data();
  void shouldGiveTheNextTerminalSeq();
  void shouldGiveNoNumberPastTheLastACounterReaches_data();
  void shouldGiveNoNumberPastTheLastACounterReaches();
  void shouldRaiseCountersButNeverLowerThem_data();
  void shouldRaiseCountersButNeverLowerThem();

 private:
  QString file() const;

  // Held by pointer so that it can be replaced; deleting a QTemporaryDir removes the folder and
  // its files by default.
  std::unique_ptr<QTemporaryDir> dir_;
};
