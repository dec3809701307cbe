#pragma once

#include <QObject>

// A stored order loaded into the form for editing, an earlier customer's data copied,
// and the balance and totals kept in step with what is typed and chosen.
class OrderLoadingTest : public QObject {
  Q_OBJECT

 private slots:
  void init();

  void shouldLoadTheAmountsDueAfterDiscount_data();
  void shouldLoadTheAmountsDueAfterDiscount();
  void shouldReadTheTwinKeysOfOlderRecords();
  void shouldFallBackOnValuesThatDoNotRead();
  void shouldLoadSeveralPairsIntoTheListAndOneIntoTheInputs();
  void shouldFindStoredItemsByIdThenByLabel();
  void shouldSwitchOutsourcingOnForOneAndTrue_data();
  void shouldSwitchOutsourcingOnForOneAndTrue();
  void shouldReadEyeDataHoweverOftenItWasEncoded_data();
  void shouldReadEyeDataHoweverOftenItWasEncoded();
  void shouldComputeTheBalance_data();
  void shouldComputeTheBalance();
  void shouldFollowTheInventoryOnlyForASinglePair();
};
