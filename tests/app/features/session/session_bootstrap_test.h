#pragma once

#include <QObject>
#include <QTcpServer>
#include <memory>

#include "features/auth/session/session_bootstrap.h"

class ShopFixture;

// The start with a stored session or Firebase's owner: what opens offline, what the
// backend's records change, when the session ends, and that the keys are whole after
// every way in.
class SessionBootstrapTest : public QObject {
  Q_OBJECT

 public:
  explicit SessionBootstrapTest(ShopFixture& fixture);

 private slots:
  void init();
  void cleanup();

  void shouldOpenNothingWithoutAUserOrAStoredSession();
  void shouldOpenAStoredStaffSessionOffline_data();
  void shouldOpenAStoredStaffSessionOffline();
  void shouldSignInAgainWhenNoSignInIsKept();
  void shouldRefreshAStoredStaffSessionWithItsKeptToken();
  void shouldEndAStaffSessionTheBackendLinksToNoShop();
  void shouldBindStaffToTheFirstShopIdThatIsNotNullText();
  void shouldReadTheSamePermissionsFromTextAndObject_data();
  void shouldReadTheSamePermissionsFromTextAndObject();
  void shouldOpenAnOwnerWhoseUsersDocumentCannotBeRead_data();
  void shouldOpenAnOwnerWhoseUsersDocumentCannotBeRead();
  void shouldMoveTheOwnerToTheRecordsBranch();
  void shouldGiveAnOwnerStartedOfflineATokenWhenTheNetworkReturns();

 private:
  // A staff sign-in as on an earlier run: its keys and kept token, no bearer in memory.
  void signInStaffEarlier();
  std::optional<SessionProfile> run(std::optional<plugins::FirebaseUser> user);
  plugins::FirebaseUser signInOwner(const QString& email);
  // Closes the connections the silent Firestore holds, so the read the bootstrap gave up
  // on ends before its service goes.
  void endUnansweredReads();

  ShopFixture& fixture_;
  std::unique_ptr<SessionBootstrap> bootstrap_;
  // Accepts connections and never answers: a Firestore that cannot be read.
  QTcpServer silentServer_;
};
