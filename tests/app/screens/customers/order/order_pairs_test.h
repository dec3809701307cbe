#pragma once

#include <QObject>

// The pairs of glasses of an order: added, updated, loaded back, removed, described,
// and the order's total following their prices.
class OrderPairsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();

  void shouldRefuseAPairWithoutAFrame();
  void shouldPriceTheFirstPairAtTheTypedTotalOnly();
  void shouldTotalThePairsAndRecomputeTheBalance();
  void shouldKeepThePairBeingEditedWhenAnotherIsRemoved_data();
  void shouldKeepThePairBeingEditedWhenAnotherIsRemoved();
  void shouldLoadAFrameNoLongerInStockAsTyped();
  void shouldKeepTheQuantityOfAnUpdatedPair();
  void shouldReadATypedPairPriceInTheUsersLanguage();
  void shouldDescribeALens_data();
  void shouldDescribeALens();
};
