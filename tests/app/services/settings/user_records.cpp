/*
 * Writes and reads user records over HTTP with a client of its own; headers() puts the token given
 * at construction on both requests.
 */
#include "user_records.h"

#include <utility>

#include <QUrl>
#include <QtTest>

UserRecords::UserRecords(BackendProcess& backend, QString token) : backend_(backend), token_(std::move(token)) {}

void UserRecords::create(const Json& record) {
  const HttpReply reply = client_.send("POST", backend_.url(QStringLiteral("/api/users")),
                                       QByteArray::fromStdString(record.dump()), headers());
  // QVERIFY2 returns from create() alone, so after a refusal the calling test runs on, already
  // marked as failed.
  QVERIFY2(reply.status == 201, reply.body.constData());
}

UserRecords::Json UserRecords::find(const QString& id) {
  const QString path = QStringLiteral("/api/users/") + QString::fromLatin1(QUrl::toPercentEncoding(id));
  const HttpReply reply = client_.send("GET", backend_.url(path), {}, headers());
  return reply.status == 200 ? reply.json() : Json();
}

HttpTestClient::Headers UserRecords::headers() const {
  return {{"Authorization", "Bearer " + token_.toUtf8()}, {"Content-Type", "application/json"}};
}
