#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrlQuery>

#include <optional>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace plugins {

// One HTTP answer of a Firebase REST service. `status` is 0 when no answer came.
struct JsonReply {
  int status = 0;
  nlohmann::ordered_json body;
  QString transportError;

  bool answered() const { return status != 0; }
  bool succeeded() const { return status >= 200 && status < 300; }
  // The "error.message" text of a Google API error answer, else empty.
  QString errorMessage() const;
  // The "error.status" text of a Google API error answer ("NOT_FOUND" ...), else empty.
  QString errorStatus() const;
};

// Sends one request with an optional JSON body and reads the JSON answer. Never
// throws: a failure is part of the reply.
class JsonExchange {
 public:
  static constexpr int kTimeoutMs = 20000;

  static QCoro::Task<JsonReply> send(QNetworkAccessManager& network, QByteArray verb, QNetworkRequest request,
                                     std::optional<nlohmann::ordered_json> body);
  // A POST with an application/x-www-form-urlencoded body.
  static QCoro::Task<JsonReply> postForm(QNetworkAccessManager& network, QNetworkRequest request, QUrlQuery form);

 private:
  static QCoro::Task<JsonReply> exchange(QNetworkAccessManager& network, QByteArray verb, QNetworkRequest request,
                                         QByteArray payload);
};

}  // namespace plugins
