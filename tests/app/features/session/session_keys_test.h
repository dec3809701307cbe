#pragma once

#include <QObject>

class ShopFixture;

// The session key table: one change writes every spelling, the permissions follow what
// the identity says, an unlinked session loses its ids, and the one routine loads the
// shop's currency before it answers.
class SessionKeysTest : public QObject {
  Q_OBJECT

 public:
  explicit SessionKeysTest(ShopFixture& fixture);

 private slots:
  void init();

  void shouldWriteEveryTwinOfTheIdentity();
  void shouldTreatStoredPermissionsAsTheIdentitySays_data();
  void shouldTreatStoredPermissionsAsTheIdentitySays();
  void shouldFallBackFromAnEmptyUidToTheShopId();
  void shouldKeepTheShopIdentityWhenRemovingTheIdentity();
  void shouldLoadTheShopsCurrencyBeforeAnsweringTheProfile();
  void shouldWriteNoShopNameItHasNotRead_data();
  void shouldWriteNoShopNameItHasNotRead();

 private:
  ShopFixture& fixture_;
};
