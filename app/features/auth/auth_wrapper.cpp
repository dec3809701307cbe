/*
 * Switches one stacked layout between progress, sign-in and home. Two sources drive it: the stored
 * session keys, read once in the constructor, and the sign-in state reported by the listener. Both
 * lead to startSession, which runs a bootstrap whose answer comes back through openSession;
 * rebuild picks the page as long as no session is being opened and no stored one is held.
 */
#include "features/auth/auth_wrapper.h"

#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QtDebug>

#include <qcoro/qcorotask.h>

#include "features/auth/auth_routes.h"
#include "features/auth/session/session_bootstrap.h"
#include "features/auth/sign_in_screen.h"
#include "screens/home/home_routes.h"
#include "screens/home/home_screen.h"
#include "services/session/session_keys.h"
#include "services/session/session_profile.h"

namespace {

QWidget* progressPage(const QString& text) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  layout->addStretch();
  auto* busy = new QProgressBar(page);
  // An empty range turns the bar into an endless busy indicator, as the length of a bootstrap is
  // not known.
  busy->setRange(0, 0);
  busy->setTextVisible(false);
  busy->setFixedWidth(220);
  layout->addWidget(busy, 0, Qt::AlignHCenter);
  if (!text.isEmpty()) {
    auto* label = new QLabel(text, page);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 0, Qt::AlignHCenter);
  }
  layout->addStretch();
  return page;
}

}  // namespace

AuthWrapper::AuthWrapper(AuthServices services, QWidget* parent)
    : QWidget(parent), services_(services), pages_(new QStackedLayout(this)) {
  // Comes before the listener and the first rebuild, so that storedSession_ is already set when
  // they run and they leave the session page alone.
  checkInitialSessionState();
  const QPointer<AuthWrapper> self(this);
  listenerId_ =
      services_.session.auth.addAuthStateListener([self](const std::optional<plugins::FirebaseUser>& user) {
        if (self) {
          self->onSignInState(user);
        }
      });
  rebuild();
}

AuthWrapper::~AuthWrapper() { services_.session.auth.removeAuthStateListener(listenerId_); }

QWidget* AuthWrapper::currentPage() const { return pages_->currentWidget(); }

void AuthWrapper::checkInitialSessionState() {
  const QString accountType = SessionKeys::accountType().value_or(QString());
  const QString storedId = SessionKeys::storedId().value_or(QString());
  if (storedId.isEmpty()) {
    return;
  }
  qInfo().noquote() << "🚀 Session Recovery: Local Session Detected (" + accountType + " / " + storedId + ").";
  storedSession_ = true;
  startSession(services_.session.auth.currentUser(), storedId);
}

void AuthWrapper::onSignInState(const std::optional<plugins::FirebaseUser>& user) {
  // From here on a missing user means signed out; before, it only means that nothing has been
  // reported yet.
  streamSettled_ = true;
  streamUser_ = user;
  rebuild();
}

void AuthWrapper::rebuild() {
  if (storedSession_ || sessionRunning_) {
    // The session page stays: its progress, then what the bootstrap answers.
    return;
  }
  if (!streamSettled_) {
    showProgress(QString());
    return;
  }
  if (!streamUser_) {
    // Clears the remembered uid as well, so that the same owner signing in again gets a new
    // bootstrap.
    forgetSession();
    showSignIn();
    return;
  }
  // An owner signing in on this page is the sign-in flow's to finish: it opens the
  // session itself, and a second bootstrap would write the same keys again.
  if (!streamUser_->emailVerified || SignInFlow::isRunning()) {
    showSignIn();
    return;
  }
  // The same owner may be reported repeatedly; a uid that was already started is not started
  // again.
  if (sessionUserId_ != streamUser_->uid) {
    startSession(streamUser_, streamUser_->uid);
  }
}

void AuthWrapper::startSession(std::optional<plugins::FirebaseUser> user, QString sessionUserId) {
  sessionUserId_ = std::move(sessionUserId);
  sessionRunning_ = true;
  showProgress(QStringLiteral("Setting up your shop workspace safely..."));
  // Numbers this attempt, and openSession takes only the latest. If attempt 1 is running and
  // forgetSession raises the counter to 2, the answer for 1 is dropped.
  const quint64 generation = ++sessionGeneration_;
  // The answer reaches the page only while it lives.
  QCoro::connect(SessionBootstrap::runOwned(services_.makeBootstrap(), std::move(user)), this,
                 [this, generation](const std::optional<SessionProfile>& profile) {
                   openSession(profile, generation);
                 });
}

void AuthWrapper::openSession(const std::optional<SessionProfile>& profile, quint64 generation) {
  if (generation != sessionGeneration_) {
    return;
  }
  sessionRunning_ = false;
  if (profile) {
    showHome(*profile);
    return;
  }
  // Must be cleared before rebuild, which would otherwise return at once and leave the progress
  // page up.
  storedSession_ = false;
  forgetSession();
  rebuild();
}

void AuthWrapper::forgetSession() {
  sessionUserId_.clear();
  sessionRunning_ = false;
  ++sessionGeneration_;
}

void AuthWrapper::showProgress(const QString& text) { show(progressPage(text)); }

void AuthWrapper::showSignIn() {
  // A sign-in page that is still showing is reused, so a repeated sign-in state does not wipe what
  // was typed into it.
  if (!signIn_) {
    signIn_ = auth_pages::signIn(services_);
  }
  show(signIn_);
}

void AuthWrapper::showHome(const SessionProfile& profile) {
  const QString shopName = profile.shopName.isEmpty() ? QStringLiteral("Zoduza Shop") : profile.shopName;
  const QString role = profile.role.isEmpty() ? QStringLiteral("staff") : profile.role;
  show(home_pages::home(services_.home(), shopName, role));
}

void AuthWrapper::show(QWidget* page) {
  if (pages_->indexOf(page) < 0) {
    pages_->addWidget(page);
  }
  pages_->setCurrentWidget(page);
  // Only the page shown is kept.
  for (int i = pages_->count() - 1; i >= 0; --i) {
    // Counting down keeps the remaining indexes valid while pages are removed. deleteLater lets an
    // old page finish its own signal handler if that is what led here.
    if (QWidget* old = pages_->widget(i); old != page) {
      pages_->removeWidget(old);
      old->deleteLater();
    }
  }
}
