#pragma once

#include <memory>

#include <QObject>
#include <QTemporaryDir>

// The till's store over the local database.
class PosLocalStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void init();

  void shouldListOnlyTheShopsQueuedRowsInTerminalOrder();
  void shouldGiveEveryColumnItsValueWithItsType();
  void shouldAnswerTheFailureWhenTheDatabaseCannotOpen();

 private:
  QString file() const;

  std::unique_ptr<QTemporaryDir> dir_;
};
