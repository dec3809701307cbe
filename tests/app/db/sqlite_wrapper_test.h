/*
 * Declares the Qt Test cases for the SQLite wrapper, each working on a database file in its own
 * temporary directory.
 */
#pragma once

#include <memory>

#include <QObject>
#include <QTemporaryDir>

// The RAII wrapper over the SQLite C API: binding, reading, errors and transactions.
class SqliteWrapperTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test function and every data row, so no case sees the rows of another.
  void init();

  void shouldStoreAndReadBackBoundValues_data();
  void shouldStoreAndReadBackBoundValues();
  void shouldRefuseAParameterNameTheStatementLacks();
  void shouldRunAStatementAgainWithNewValuesAfterReset();
  void shouldAnswerSqlitesMessageForAFailure();
  void shouldKeepOnlyWhatACommittedTransactionWrote_data();
  void shouldKeepOnlyWhatACommittedTransactionWrote();
  void shouldTakeTheWriteLockWhenATransactionBegins();

 private:
  QString file() const;

  // Replacing the pointer deletes the previous directory and its files.
  std::unique_ptr<QTemporaryDir> dir_;
};
