#pragma once

#include <QObject>

class ShopFixture;

// The bearer token of each kind of session: kept for a staff member's next start,
// kept fresh for an owner, and gone after forget().
class SessionCredentialsTest : public QObject {
  Q_OBJECT

 public:
  explicit SessionCredentialsTest(ShopFixture& fixture);

 private slots:
  void init();

  void shouldGiveAStaffTokenBackAfterARestart();
  void shouldLeaveNoTokenAnywhereAfterForgetting();
  void shouldKeepTheOwnersTokenFresh();
  void shouldClearTheBearerWhenNoOwnerIsSignedIn();

 private:
  ShopFixture& fixture_;
};
