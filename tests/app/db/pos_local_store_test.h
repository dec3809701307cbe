/*
 * Declares the Qt Test cases for the local store, where a slot whose name ends in _data supplies
 * the rows for the slot of the same name without that ending.
 */
#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QTemporaryDir>

// The till's store over the local database.
class PosLocalStoreTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function, and again before each row of a data-driven one.
  void init();

  void shouldListOnlyTheShopsQueuedRowsInTerminalOrder();
  void shouldGiveEveryColumnItsValueWithItsType();
  void shouldAnswerTheFailureWhenTheDatabaseCannotOpen();
  void shouldKeepOneRowForARepeatedIdOrKeyAndUseUpItsNumber();
  void shouldRefuseASecondRunningShift_data();
  void shouldRefuseASecondRunningShift();
  void shouldCloseOnlyARunningShift();
  void shouldMoveRowsBetweenSyncStates_data();
  void shouldMoveRowsBetweenSyncStates();
  void shouldFindOnlyTheSaleTheServerKnowsByAnId_data();
  void shouldFindOnlyTheSaleTheServerKnowsByAnId();
  void shouldLeaveDeadRowsOutOfTheShift();
  void shouldTakeOnlyShiftColumnsAndBindEveryValue();
  void shouldSupersedeTheOtherRunningShiftWhenAdopting();
  void shouldNeverAdoptAShiftClosedHere();
  void shouldTakeTheServersZNumberUnlessAnotherShiftHoldsIt();
  void shouldCacheTheBootstrapOrUndoItWhole();

 private:
  QString file() const;
  QString cli(const QString& sql) const;

  // Deleting the QTemporaryDir removes its directory with everything in it, database files
  // included.
  std::unique_ptr<QTemporaryDir> dir_;
};
