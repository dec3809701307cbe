#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include "features/auth/auth_services.h"
#include "firebase_auth/firebase_auth.h"

class QStackedLayout;
class SignInScreen;
struct SessionProfile;

// The first page: the session gate. A session stored by an earlier run is opened at
// once, even offline; otherwise it follows Firebase's sign-in state: the sign-in page
// without a verified owner, the owner's session once there is one. While a session is
// being opened it shows a progress page, then the home screen.
class AuthWrapper final : public QWidget {
  Q_OBJECT

 public:
  explicit AuthWrapper(AuthServices services, QWidget* parent = nullptr);
  ~AuthWrapper() override;

  // The page shown now (progress, sign-in or home).
  QWidget* currentPage() const;

 private:
  void checkInitialSessionState();
  void onSignInState(const std::optional<plugins::FirebaseUser>& user);
  // Shows the page the state calls for; starts a bootstrap for a new verified owner.
  void rebuild();
  void startSession(std::optional<plugins::FirebaseUser> user, QString sessionUserId);
  // What the bootstrap started for `generation` answered, unless a newer one was started.
  void openSession(const std::optional<SessionProfile>& profile, quint64 generation);
  void forgetSession();

  void showProgress(const QString& text);
  void showSignIn();
  void showHome(const SessionProfile& profile);
  void show(QWidget* page);

  AuthServices services_;
  QStackedLayout* pages_;
  QPointer<SignInScreen> signIn_;
  int listenerId_ = 0;

  bool streamSettled_ = false;
  std::optional<plugins::FirebaseUser> streamUser_;
  bool storedSession_ = false;
  // The user the running or finished bootstrap was started for.
  QString sessionUserId_;
  // Changes whenever a bootstrap is started or forgotten; an older one's result is ignored.
  quint64 sessionGeneration_ = 0;
  bool sessionRunning_ = false;
};
