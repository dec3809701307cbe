/*
 * Sends a request and gathers status, JSON body and transport failure into one JsonReply. send()
 * and postForm() only prepare header and payload; exchange() does the network work for both.
 */
#include "json_exchange.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <qcoro/qcoronetworkreply.h>

#include "plugins/json_depth.h"

namespace plugins {

namespace {

// For {"error": {"status": "NOT_FOUND"}} the name "status" gives "NOT_FOUND". The member must be
// known to exist before body["error"] is read, because operator[] on a const object cannot add it.
QString errorMember(const nlohmann::ordered_json& body, const char* name) {
  if (!body.is_object() || !body.contains("error") || !body["error"].is_object()) {
    return {};
  }
  const auto& error = body["error"];
  const auto member = error.find(name);
  return member != error.end() && member->is_string() ? QString::fromStdString(member->get<std::string>())
                                                      : QString();
}

}  // namespace

QString JsonReply::errorMessage() const { return errorMember(body, "message"); }

QString JsonReply::errorStatus() const { return errorMember(body, "status"); }

QCoro::Task<JsonReply> JsonExchange::send(QNetworkAccessManager& network, QByteArray verb, QNetworkRequest request,
                                          std::optional<nlohmann::ordered_json> body) {
  QByteArray payload;
  // Without a body the request carries no content type and an empty payload.
  if (body) {
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    payload = QByteArray::fromStdString(body->dump());
  }
  co_return co_await exchange(network, verb, request, payload);
}

QCoro::Task<JsonReply> JsonExchange::postForm(QNetworkAccessManager& network, QNetworkRequest request,
                                              QUrlQuery form) {
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
  // Percent-encoding already in the values is kept, so a "%2B" reaches the server as such.
  co_return co_await exchange(network, "POST", request, form.toString(QUrl::FullyEncoded).toUtf8());
}

QCoro::Task<JsonReply> JsonExchange::exchange(QNetworkAccessManager& network, QByteArray verb,
                                              QNetworkRequest request, QByteArray payload) {
  // A transfer that stalls for 20 seconds is aborted, so the wait below ends.
  request.setTransferTimeout(kTimeoutMs);
  // The reply belongs to the network manager and goes with it if that is destroyed during the
  // wait; the QPointer then turns null instead of dangling.
  QPointer<QNetworkReply> reply = network.sendCustomRequest(request, verb, payload);
  co_await reply.get();
  JsonReply answer;
  if (reply == nullptr) {
    answer.transportError = QStringLiteral("The request was cancelled");
    co_return answer;
  }
  reply->deleteLater();
  // Without an HTTP answer the attribute is missing and reads as 0, which answered() takes as no
  // reply. An HTTP error such as 400 does have a status, so its body is read for the error text.
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (!answer.answered()) {
    answer.transportError = reply->errorString();
    co_return answer;
  }
  // A hostile or broken answer nested too deep is no answer to read.
  answer.body = parseOutsideJson(reply->readAll().toStdString());
  if (answer.body.is_discarded()) {
    // Null is no object, so errorMessage() and errorStatus() give empty text while the status is
    // kept.
    answer.body = nullptr;
  }
  co_return answer;
}

}  // namespace plugins
