/*
 * Moves import workbooks over HTTP in both directions, with a network client made for each call.
 * downloadTemplate checks the status, the length and the first bytes of the answer before the file
 * is put in place. upload streams a local file as a multipart form to the address importUrl
 * builds, and sorts the answer into a JSON object or a notice for the user. Both get their headers
 * from request() and hold client and reply in the coroutine while they wait, so the lifetimes of
 * client, reply, form and file depend on the order of the lines.
 */
#include "services/inventory/bulk_import_service.h"

#include <memory>

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrlQuery>

#include <qcoro/qcoronetworkreply.h>

#include "services/http/api_url.h"
#include "services/http/session_token.h"

namespace {

// Without a session token the Authorization header is left off rather than sent empty.
QNetworkRequest request(const QUrl& url) {
  QNetworkRequest request(url);
  const QString token = SessionToken::current();
  if (!token.isEmpty()) {
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
  }
  return request;
}

QHttpPart formField(const QByteArray& name, const QByteArray& value) {
  QHttpPart part;
  part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
  part.setBody(value);
  return part;
}

// The parse is told not to throw: a body that is not JSON, such as an HTML error page, gives a
// discarded value, which is no object, and so no message.
std::optional<QString> messageOf(const QByteArray& body) {
  const nlohmann::ordered_json answer = nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
  if (answer.is_object() && answer.contains("message") && answer["message"].is_string()) {
    return QString::fromStdString(answer["message"].get<std::string>());
  }
  return std::nullopt;
}

}  // namespace

const QString& BulkImportService::tips() {
  static const QString text = QStringLiteral(
      "\n\nTips:\n• Verify that mandatory columns are not left blank.\n• Ensure numbers do not contain text or "
      "currency symbols.");
  return text;
}

QString BulkImportService::templateFileName(const QString& category) {
  return category + QStringLiteral("_official_template.xlsx");
}

QUrl BulkImportService::importUrl(const QUrl& base, const QString& category, const QString& userId,
                                  const QList<int>& rows) {
  // The path starts with a slash, so resolving it keeps the base's scheme, host and port but drops
  // any path the base has.
  QUrl url = base.resolved(QUrl(QStringLiteral("/api/inventory/bulk-import")));
  QUrlQuery query;
  ApiUrl::setQueryValue(query, QStringLiteral("category"), category);
  ApiUrl::setQueryValue(query, QStringLiteral("user_id"), userId);
  // Rows 3 and 5 go out as the single value "3,5"; with an empty list the parameter is left off
  // altogether.
  if (!rows.isEmpty()) {
    QStringList numbers;
    for (const int row : rows) {
      numbers << QString::number(row);
    }
    ApiUrl::setQueryValue(query, QStringLiteral("rows"), numbers.join(QLatin1Char(',')));
  }
  url.setQuery(query);
  return url;
}

QCoro::Task<BulkImportService::Download> BulkImportService::downloadTemplate(QUrl base, QString category,
                                                                            QString folder,
                                                                            std::chrono::milliseconds limit) {
  const QString target = folder + QLatin1Char('/') + templateFileName(category);
  const QUrl url = base.resolved(QUrl(ApiUrl::item(QStringLiteral("/api/inventory/templates"), category)));
  // Must be declared before `reply`, so that the reply is destroyed first. The client is the
  // reply's parent and would otherwise delete it, and the unique_ptr would then delete it a second
  // time.
  QNetworkAccessManager client;
  QNetworkRequest asking = request(url);
  asking.setTransferTimeout(int(limit.count()));
  std::unique_ptr<QNetworkReply> reply(client.get(asking));
  // The transfer timeout ends a request on which no data moves for `limit`, while this wait bounds
  // the whole download. With the default of 60 seconds it gives up after 61, which leaves Qt's own
  // timeout a second to report its error first.
  co_await qCoro(reply.get()).waitForFinished(limit + std::chrono::seconds(1));
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // When the wait runs out, the reply can still show no error and a 200 from headers that already
  // came, so whether it finished is tested as well.
  if (!reply->isFinished() || reply->error() != QNetworkReply::NoError || status != 200) {
    co_return Download{.saved = false, .path = {}, .error = reply->isFinished() ? QStringLiteral("HTTP %1: %2").arg(status).arg(reply->errorString())
                                                    : QStringLiteral("no whole answer in time")};
  }
  const QByteArray workbook = reply->readAll();
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  // Checked only when the answer names its length: 5000 bytes announced and 4000 read is refused.
  if (length.isValid() && length.toLongLong() != workbook.size()) {
    co_return Download{.saved = false, .path = {}, .error = QStringLiteral("the answer was cut short")};
  }
  // An .xlsx workbook is a ZIP archive, which opens with these four bytes; an HTML page sent with
  // status 200 is turned away here.
  if (!workbook.startsWith(QByteArray("PK\x03\x04", 4))) {
    co_return Download{.saved = false, .path = {}, .error = QStringLiteral("the answer is not a workbook")};
  }
  // QSaveFile writes to a temporary file that commit() renames over the target. If a step before
  // that fails, the temporary file is dropped and the file already at `target` stays as it was.
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(workbook) != workbook.size() || !file.commit()) {
    co_return Download{.saved = false, .path = {}, .error = file.errorString()};
  }
  co_return Download{.saved = true, .path = target, .error = {}};
}

QCoro::Task<BulkImportService::Upload> BulkImportService::upload(QUrl base, QString category, QString filePath,
                                                                QString userId, QList<int> rows) {
  // The user gets this general notice, while the actual cause goes to the log only.
  const QString general = QStringLiteral("An unexpected file processing error occurred.");
  if (userId.isEmpty()) {
    qDebug().noquote() << QStringLiteral("❌ General Error: User session expired. Please re-login.");
    co_return Upload{.answer = std::nullopt, .notice = general};
  }
  auto file = std::make_unique<QFile>(filePath);
  if (!file->open(QIODevice::ReadOnly)) {
    qDebug().noquote() << QStringLiteral("❌ General Error: ") + file->errorString();
    co_return Upload{.answer = std::nullopt, .notice = general};
  }
  auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  form->append(formField("category", category.toUtf8()));
  form->append(formField("user_id", userId.toUtf8()));
  QHttpPart content;
  content.setHeader(QNetworkRequest::ContentDispositionHeader,
                    QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(QFileInfo(filePath).fileName()));
  content.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
  content.setBodyDevice(file.get());
  form->append(content);
  // The form owns the file from here on, and the reply owns the form once the post is made. The
  // body is read from the open file during the transfer, so the file must last as long as the
  // reply and is freed with it.
  file.release()->setParent(form);

  QNetworkAccessManager client;
  std::unique_ptr<QNetworkReply> reply(client.post(request(importUrl(base, category, userId, rows)), form));
  form->setParent(reply.get());
  co_await qCoro(reply.get()).waitForFinished(std::chrono::hours(1));
  const QByteArray body = reply->readAll();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // A connection that failed, or an hour that passed before any header came, leaves the status
  // unset and ends here too. The backend's own "message" is shown when the body has one, and the
  // tips follow either way.
  if (!status.isValid() || status.toInt() < 200 || status.toInt() > 299) {
    qDebug().noquote() << QStringLiteral("🛑 Intercepted HTTP failure of the import: ") + reply->errorString();
    co_return Upload{.answer = std::nullopt, .notice = messageOf(body).value_or(QStringLiteral("Validation Check Failed.")) + tips()};
  }
  const Json answer = Json::parse(body.toStdString(), nullptr, false);
  // Another success status, such as 204, gets past the check above but still counts as a failure,
  // as does a body that is no JSON object.
  if ((status.toInt() != 200 && status.toInt() != 201) || !answer.is_object()) {
    qDebug().noquote() << QStringLiteral("❌ General Error: Server rejected payload format.");
    co_return Upload{.answer = std::nullopt, .notice = general};
  }
  co_return Upload{.answer = answer, .notice = {}};
}
