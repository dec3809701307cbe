/*
 * Keeps one signed-in session: tokens and user in memory, the refresh token also in the vault. A
 * sign-in or sign-up answer goes through startSession(), which fills both, stores the refresh
 * token and reads the account. Calls that need an ID token get it from idToken(), which renews it
 * through refreshTokens() when it is near expiry. Errors that end the session lead to signOut(),
 * which clears memory and vault. A listener added before the state is known starts
 * restoreSession(), which tries the kept token and then notifies.
 */
#include "rest_firebase_auth.h"

#include <QDebug>
#include <QTimeZone>

#include "auth_error_codes.h"
#include "default_firebase_app.h"

namespace plugins {

namespace {

using Json = nlohmann::ordered_json;

// A member that is missing or not a string reads as empty, so an incomplete answer does not throw.
QString text(const Json& object, const char* name) {
  const auto member = object.find(name);
  return member != object.end() && member->is_string() ? QString::fromStdString(member->get<std::string>())
                                                       : QString();
}

// "expiresIn" is sent as text ("3600"); a number is read as well.
qint64 seconds(const Json& object, const char* name) {
  const auto member = object.find(name);
  if (member == object.end()) {
    return 0;
  }
  if (member->is_number_integer()) {
    return member->get<qint64>();
  }
  return member->is_string() ? QString::fromStdString(member->get<std::string>()).toLongLong() : 0;
}

FirebaseError noCurrentUser() {
  return {QStringLiteral("no-current-user"), QStringLiteral("Nobody is signed in")};
}

// Errors after which the kept session can never work again.
bool endsSession(const FirebaseError& error) {
  return error.code == u"user-token-expired" || error.code == u"invalid-user-token" ||
         error.code == u"user-disabled" || error.code == u"user-not-found";
}

}  // namespace

std::shared_ptr<RestFirebaseAuth> RestFirebaseAuth::shared() {
  static const auto auth = std::make_shared<RestFirebaseAuth>(DefaultFirebaseApp::shared());
  return auth;
}

RestFirebaseAuth::RestFirebaseAuth(std::shared_ptr<const FirebaseApp> app, std::chrono::seconds refreshMargin)
    : app_(std::move(app)), refreshMargin_(refreshMargin) {}

QString RestFirebaseAuth::refreshTokenKey() const {
  return QStringLiteral("firebase-refresh-token/") + app_->options().projectId;
}

std::optional<FirebaseError> RestFirebaseAuth::missingApp() const {
  if (app_->isInitialized()) {
    return std::nullopt;
  }
  return FirebaseError{QStringLiteral("no-app"), QStringLiteral("The Firebase app is not initialised")};
}

QCoro::Task<FirebaseResult<FirebaseUser>> RestFirebaseAuth::signInWithEmailAndPassword(QString email,
                                                                                       QString password) {
  if (auto error = missingApp()) {
    co_return *error;
  }
  auto answer = co_await toolkit_.signInWithPassword(app_->options().apiKey, email, password);
  co_return co_await startSession(std::move(answer));
}

QCoro::Task<FirebaseResult<FirebaseUser>> RestFirebaseAuth::createUserWithEmailAndPassword(QString email,
                                                                                           QString password) {
  if (auto error = missingApp()) {
    co_return *error;
  }
  auto answer = co_await toolkit_.signUp(app_->options().apiKey, email, password);
  co_return co_await startSession(std::move(answer));
}

// The tokens must be in place before lookupUser(), which asks idToken() for them.
QCoro::Task<FirebaseResult<FirebaseUser>> RestFirebaseAuth::startSession(FirebaseResult<Json> answer) {
  if (!answer.ok()) {
    co_return answer.error();
  }
  const Json& session = answer.value();
  // An "expiresIn" of "3600" received at 12:00 gives an expiry of 13:00.
  tokens_ = Tokens{text(session, "idToken"), text(session, "refreshToken"),
                   QDateTime::currentDateTimeUtc().addSecs(seconds(session, "expiresIn"))};
  // Provisional, with the e-mail unverified, until lookupUser() replaces it. If the lookup fails
  // on the network this user stays and the sign-in still succeeds.
  user_ = FirebaseUser{text(session, "localId"), text(session, "email"), text(session, "displayName"), false};
  co_await vault_.store(refreshTokenKey(), tokens_->refreshToken);
  // The sign-in answer does not say whether the e-mail is verified; the account does.
  const FirebaseStatus looked = co_await lookupUser();
  if (!looked.ok()) {
    qWarning().noquote() << "Could not read the signed-in account:" << looked.error().code;
  }
  notifyListeners();
  // The lookup signs out when the server rejects the session or no longer has the account, and
  // then there is no user to return.
  if (!user_) {
    co_return looked.ok() ? noCurrentUser() : looked.error();
  }
  // A copy: the task would otherwise take the member over.
  co_return FirebaseUser(*user_);
}

std::optional<FirebaseUser> RestFirebaseAuth::currentUser() const { return user_; }

// Can be true while currentUser() is empty: a restore that fails on the network keeps the tokens
// but has no account data.
bool RestFirebaseAuth::holdsSignIn() const { return tokens_.has_value(); }

QCoro::Task<FirebaseStatus> RestFirebaseAuth::reload() {
  if (!user_) {
    co_return noCurrentUser();
  }
  co_return co_await lookupUser();
}

// Replaces user_ with the server's account data but does not notify on success; startSession() and
// restoreSession() do that afterwards.
QCoro::Task<FirebaseStatus> RestFirebaseAuth::lookupUser() {
  const FirebaseResult<QString> token = co_await idToken();
  if (!token.ok()) {
    co_return token.error();
  }
  const auto answer = co_await toolkit_.lookup(app_->options().apiKey, token.value());
  if (!answer.ok()) {
    if (endsSession(answer.error())) {
      co_await signOut();
    }
    co_return answer.error();
  }
  const Json users = answer.value().value("users", Json::array());
  // An answer without an account means the account is gone, so the session ends as well.
  if (!users.is_array() || users.empty() || !users.front().is_object()) {
    co_await signOut();
    co_return AuthErrorCodes::fromServerMessage(QStringLiteral("USER_NOT_FOUND"));
  }
  const Json& account = users.front();
  const auto verified = account.find("emailVerified");
  user_ = FirebaseUser{text(account, "localId"), text(account, "email"), text(account, "displayName"),
                       verified != account.end() && verified->is_boolean() && verified->get<bool>()};
  co_return {};
}

QCoro::Task<FirebaseStatus> RestFirebaseAuth::sendEmailVerification() {
  // Also covers a missing app and nobody being signed in.
  const FirebaseResult<QString> token = co_await idToken();
  if (!token.ok()) {
    co_return token.error();
  }
  Json request = {{"requestType", "VERIFY_EMAIL"}, {"idToken", token.value().toStdString()}};
  co_return co_await toolkit_.sendOobCode(app_->options().apiKey, std::move(request));
}

QCoro::Task<FirebaseStatus> RestFirebaseAuth::sendPasswordResetEmail(QString email) {
  // No ID token is needed to reset a password, so only the app is checked.
  if (auto error = missingApp()) {
    co_return *error;
  }
  Json request = {{"requestType", "PASSWORD_RESET"}, {"email", email.toStdString()}};
  co_return co_await toolkit_.sendOobCode(app_->options().apiKey, std::move(request));
}

QCoro::Task<> RestFirebaseAuth::signOut() {
  // Read before the reset, so that signing out twice notifies the listeners once.
  const bool wasSignedIn = tokens_.has_value() || user_.has_value();
  // Cleared before the vault is awaited, so currentUser() is empty at once while the entry is
  // still being erased.
  tokens_.reset();
  user_.reset();
  if (app_->isInitialized()) {
    co_await vault_.erase(refreshTokenKey());
  }
  if (wasSignedIn) {
    notifyListeners();
  }
}

QCoro::Task<FirebaseResult<QString>> RestFirebaseAuth::idToken() {
  if (auto error = missingApp()) {
    co_return *error;
  }
  if (!tokens_) {
    co_return noCurrentUser();
  }
  // With the default margin of 300 seconds, a token that expires at 13:00 is renewed from 12:55
  // on.
  if (tokens_->expiresAt <= QDateTime::currentDateTimeUtc().addSecs(refreshMargin_.count())) {
    const FirebaseStatus refreshed = co_await refreshTokens();
    if (!refreshed.ok()) {
      co_return refreshed.error();
    }
  }
  co_return QString(tokens_->idToken);
}

// Needs tokens_ to be set, which idToken() checks before it calls.
QCoro::Task<FirebaseStatus> RestFirebaseAuth::refreshTokens() {
  const auto answer = co_await toolkit_.refresh(app_->options().apiKey, tokens_->refreshToken);
  if (!answer.ok()) {
    if (endsSession(answer.error())) {
      co_await signOut();
    }
    co_return answer.error();
  }
  if (!tokens_) {  // signed out while the refresh was under way
    co_return noCurrentUser();
  }
  const QString refreshToken = text(answer.value(), "refresh_token");
  tokens_->idToken = text(answer.value(), "id_token");
  tokens_->expiresAt = QDateTime::currentDateTimeUtc().addSecs(seconds(answer.value(), "expires_in"));
  // The vault is written only when the server sent a different refresh token; an empty one leaves
  // the current one in use.
  if (!refreshToken.isEmpty() && refreshToken != tokens_->refreshToken) {
    tokens_->refreshToken = refreshToken;
    co_await vault_.store(refreshTokenKey(), refreshToken);
  }
  co_return {};
}

QCoro::Task<> RestFirebaseAuth::restoreSession() {
  if (app_->isInitialized() && !tokens_) {
    const std::optional<QString> refreshToken = co_await vault_.load(refreshTokenKey());
    // A sign-in that finished meanwhile wins over the kept session.
    if (refreshToken && !tokens_) {
      // An expiry at the epoch has always passed, so lookupUser() makes idToken() fetch a first ID
      // token with the kept refresh token.
      tokens_ = Tokens{QString(), *refreshToken, QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc())};
      const FirebaseStatus restored = co_await lookupUser();
      if (!restored.ok()) {
        qInfo().noquote() << "The kept sign-in could not be restored:" << restored.error().code;
      }
    }
  }
  stateSettled_ = true;
  // Sent even when nothing was restored, because listeners added before this point still wait for
  // their first call.
  notifyListeners();
}

int RestFirebaseAuth::addAuthStateListener(AuthStateListener listener) {
  const int id = nextListenerId_++;
  // Added before the restore starts, since a restore that finishes without suspending notifies
  // within this call.
  listeners_.emplace(id, listener);
  if (stateSettled_) {
    // A settled state is reported at once, before the caller has the id.
    listener(user_);
  } else if (!restoreStarted_) {
    restoreStarted_ = true;
    // Not awaited: a QCoro task starts running at once and goes on when its handle is dropped.
    restoreSession();
  }
  return id;
}

void RestFirebaseAuth::removeAuthStateListener(int listenerId) { listeners_.erase(listenerId); }

// Calls the listeners in the order they were added, since ids only grow and the map is sorted by
// them. One removed during a round is still called in that round.
void RestFirebaseAuth::notifyListeners() {
  stateSettled_ = true;
  // A listener may add or remove listeners while it is called.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) {
    listener(user_);
  }
}

}  // namespace plugins
