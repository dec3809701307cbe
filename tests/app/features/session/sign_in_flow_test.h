/*
 * Declares the slots Qt Test runs for the sign-in flow, and the little state they share. init()
 * makes a new flow on the reset fixture and cleanup() destroys it, so signIn() works just between
 * the two. A slot ending in _data fills the rows for the slot of the same name without that
 * ending.
 */
#pragma once

#include <QObject>
#include <memory>

#include "features/auth/session/sign_in_flow.h"

class ShopFixture;

// One sign-in form for staff and owners: who is refused and with which words, what a
// session holds after each way in, and what reaches the backend and Firebase.
class SignInFlowTest : public QObject {
  Q_OBJECT

 public:
  explicit SignInFlowTest(ShopFixture& fixture);

 private slots:
  void init();
  void cleanup();

  void shouldRefuseAWrongStaffPasswordWithoutAskingFirebase();
  void shouldPutALoginRefusalInWordsUsersKnow_data();
  void shouldPutALoginRefusalInWordsUsersKnow();
  void shouldTellStaffToWaitAfterTooManyWrongPasswords();
  void shouldSignStaffIntoTheirOwnersShop_data();
  void shouldSignStaffIntoTheirOwnersShop();
  void shouldStoreStaffPermissionsAsAnObject_data();
  void shouldStoreStaffPermissionsAsAnObject();
  void shouldBindStaffToTheFirstShopIdThatIsNotNullText();
  void shouldRefuseStaffLinkedToNoShop();
  void shouldSendAnUnverifiedOwnerANewVerificationEmail();
  void shouldRegisterAnOwnerTheBackendHasNoRecordOf_data();
  void shouldRegisterAnOwnerTheBackendHasNoRecordOf();
  void shouldUpdateTheRecordOfAKnownOwner();
  void shouldRegisterNothingWhenTheBackendCannotSay_data();
  void shouldRegisterNothingWhenTheBackendCannotSay();
  void shouldSignAnOwnerInWhenTheLoginCannotBeReached();
  void shouldHandTheProvidersErrorBackForAWrongOwnerPassword();
  void shouldSayItIsRunningWhileFirebaseReportsTheOwner();
  void shouldReplaceAnEarlierStaffSessionWhole();

 private:
  // Tests unpack this by position as [email, uid]; both fields are strings, so swapping them would
  // still compile.
  struct Owner {
    QString email;
    QString uid;
  };

  Owner signUpOwner(bool verified);
  SignInOutcome signIn(const QString& email, const QString& password);

  // Held by reference, so the fixture must outlive this object.
  ShopFixture& fixture_;
  std::unique_ptr<SignInFlow> flow_;
  int ownerCount_ = 0;
};
