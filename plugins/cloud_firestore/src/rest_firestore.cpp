/*
 * Reads a document with one GET and sends each set or update as one POST to the commit endpoint.
 * Both go through request() first, which builds the URL and adds the user's token, and its errors
 * are handed back unchanged. Replies that fail after that are turned into a FirebaseError by
 * errorOf().
 */
#include "rest_firestore.h"

#include <QUrlQuery>

#include "default_firebase_app.h"
#include "firebase_auth/firebase_auth.h"
#include "firestore_value_codec.h"
#include "json_exchange.h"
#include "rest_firebase_auth.h"

namespace plugins {

namespace {

using Json = nlohmann::ordered_json;

QString segment(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// "NOT_FOUND" -> "not-found", the client SDK's spelling of the canonical codes.
FirebaseError errorOf(const JsonReply& reply) {
  // With no answer there is no status to translate, so the transport's own error text is kept.
  if (!reply.answered()) {
    return {QStringLiteral("unavailable"), reply.transportError};
  }
  QString status = reply.errorStatus().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
  if (status.isEmpty()) {
    status = QStringLiteral("unknown");
  }
  return {status, reply.errorMessage()};
}

}  // namespace

// Built on the first call and shared by all later ones.
std::shared_ptr<RestFirestore> RestFirestore::shared() {
  static const auto firestore =
      std::make_shared<RestFirestore>(DefaultFirebaseApp::shared(), RestFirebaseAuth::shared());
  return firestore;
}

RestFirestore::RestFirestore(std::shared_ptr<const FirebaseApp> app, std::shared_ptr<FirebaseAuth> auth)
    : app_(std::move(app)),
      auth_(std::move(auth)),
      endpoint_("FIRESTORE_EMULATOR_HOST", QStringLiteral("firestore.googleapis.com")) {}

// The ids stay unescaped because this name travels in the JSON body, whereas getDocument()
// percent-encodes them for its URL.
QString RestFirestore::documentName(const QString& collection, const QString& id) const {
  return QStringLiteral("projects/") + app_->options().projectId + QStringLiteral("/databases/(default)/documents/") +
         collection + QStringLiteral("/") + id;
}

// The path is appended as it stands, so callers encode their own segments; this is also what lets
// ":commit" follow "documents" directly.
QCoro::Task<FirebaseResult<QNetworkRequest>> RestFirestore::request(QString path) {
  if (!app_->isInitialized()) {
    co_return FirebaseError{QStringLiteral("no-app"), QStringLiteral("The Firebase app is not initialised")};
  }
  QUrl url = endpoint_.url(QStringLiteral("/v1/projects/") + segment(app_->options().projectId) +
                           QStringLiteral("/databases/(default)/documents") + path);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("key"), segment(app_->options().apiKey));
  url.setQuery(query);
  QNetworkRequest request(url);
  // With nobody signed in the request carries the API key alone. When a signed-in user's token
  // cannot be had, the call fails instead of going out unsigned.
  if (auth_->currentUser()) {
    const FirebaseResult<QString> token = co_await auth_->idToken();
    if (!token.ok()) {
      co_return token.error();
    }
    request.setRawHeader("Authorization", "Bearer " + token.value().toUtf8());
  }
  co_return request;
}

QCoro::Task<FirebaseResult<std::optional<Json>>> RestFirestore::getDocument(QString collection, QString id) {
  const auto prepared = co_await request(QStringLiteral("/") + segment(collection) + QStringLiteral("/") + segment(id));
  if (!prepared.ok()) {
    co_return prepared.error();
  }
  const JsonReply reply = co_await JsonExchange::send(network_, "GET", prepared.value(), std::nullopt);
  // A missing document is a successful result holding an empty optional. This has to come before
  // the general check, which would report it as an error.
  if (reply.status == 404) {
    co_return std::optional<Json>();
  }
  if (!reply.succeeded() || !reply.body.is_object()) {
    co_return errorOf(reply);
  }
  // A reply without "fields" decodes as an empty object, so it stays distinct from a missing
  // document.
  co_return std::optional<Json>(FirestoreValueCodec::decodeFields(reply.body.value("fields", Json::object())));
}

QCoro::Task<FirebaseStatus> RestFirestore::setDocument(QString collection, QString id, Json data, bool merge) {
  co_return co_await commit(FirestoreWrite(documentName(collection, id), std::move(data),
                                           merge ? FirestoreWrite::Mode::Merge : FirestoreWrite::Mode::Replace));
}

QCoro::Task<FirebaseStatus> RestFirestore::updateDocument(QString collection, QString id, Json data) {
  co_return co_await commit(
      FirestoreWrite(documentName(collection, id), std::move(data), FirestoreWrite::Mode::Update));
}

QCoro::Task<FirebaseStatus> RestFirestore::commit(FirestoreWrite write) {
  const auto prepared = co_await request(QStringLiteral(":commit"));
  if (!prepared.ok()) {
    co_return prepared.error();
  }
  // Gives {"writes": [write]}, a list of one.
  Json body = {{"writes", Json::array({write.toJson()})}};
  const JsonReply reply = co_await JsonExchange::send(network_, "POST", prepared.value(), std::move(body));
  if (!reply.succeeded()) {
    co_return errorOf(reply);
  }
  co_return {};
}

}  // namespace plugins
