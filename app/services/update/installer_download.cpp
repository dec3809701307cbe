/*
 * Streams an update from a URL into a local file and holds it to a byte cap. The URL is checked
 * before the file is opened, so a refused URL leaves an existing file untouched. Handlers attached
 * through `watch` write chunks as they arrive; on trouble they set a flag and abort, and the code
 * after the await turns the flag into a message.
 */
#include "services/update/installer_download.h"

#include <QFile>
#include <QNetworkReply>

#include <qcoro/qcoronetworkreply.h>

#include "services/update/update_request.h"
#include "services/update/update_url_rule.h"

namespace {

QString notWritten(const QFile& file) {
  return QStringLiteral("The update could not be saved (%1).").arg(file.errorString());
}

QString tooLarge(qint64 maximumBytes) {
  return QStringLiteral("The update is larger than an installer may be (%1 bytes).").arg(maximumBytes);
}

// Whether the answer says it is, or has become, larger than the cap.
bool exceeds(const QNetworkReply& reply, qint64 received, qint64 maximumBytes) {
  const QVariant stated = reply.header(QNetworkRequest::ContentLengthHeader);
  // A stated length counts before its bytes arrive: with a cap of 100, a stated 101 exceeds it at
  // 0 received, while exactly 100 passes. Without a stated length only the received count decides.
  return received > maximumBytes || (stated.isValid() && stated.toLongLong() > maximumBytes);
}

}  // namespace

QCoro::Task<Status<QString>> InstallerDownload::download(QUrl url, QString filePath, Progress progress,
                                                         bool allowLoopbackHttp, qint64 maximumBytes) {
  if (const auto refusal = UpdateUrlRule::refusal(url, allowLoopbackHttp)) {
    co_return *refusal;
  }
  QFile file(filePath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    co_return notWritten(file);
  }
  UpdateRequest request(allowLoopbackHttp);
  // The handlers hold `file` and both flags by reference; these live in the coroutine frame, so
  // they stay valid while the download is awaited.
  bool writeFailed = false;
  bool oversized = false;
  const auto watch = [&file, &writeFailed, &oversized, progress, maximumBytes](QNetworkReply* reply) {
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&oversized, reply, maximumBytes] {
      if (UpdateRequest::isFile(*reply) && exceeds(*reply, 0, maximumBytes)) {
        oversized = true;
        reply->abort();
      }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&file, &writeFailed, &oversized, reply, maximumBytes] {
      // A redirect's body stays with its own reply.
      if (!UpdateRequest::isFile(*reply) || writeFailed || oversized) {
        return;
      }
      // Counted before writing: with 90 bytes in the file, 20 waiting and a cap of 100, the sum of
      // 110 breaks off and the 20 are never written.
      if (exceeds(*reply, file.pos() + reply->bytesAvailable(), maximumBytes)) {
        oversized = true;
        reply->abort();
      } else if (file.write(reply->readAll()) < 0) {
        writeFailed = true;
        reply->abort();
      }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [progress, reply](qint64 received, qint64 total) {
      if (total > 0 && progress && UpdateRequest::isFile(*reply)) {
        progress(static_cast<double>(received) / static_cast<double>(total));
      }
    });
  };
  QNetworkReply* const finished = co_await request.get(url, watch);

  // An abort ends the reply with an error of its own, so the flags are read first to keep the real
  // cause in the message.
  if (oversized) {
    co_return tooLarge(maximumBytes);
  }
  if (writeFailed) {
    co_return notWritten(file);
  }
  if (const QString failure = request.failure(*finished); !failure.isEmpty()) {
    co_return failure;
  }
  // Bytes still buffered in the reply have not passed the handler's check, so they are measured
  // against the cap before the last write.
  if (exceeds(*finished, file.pos() + finished->bytesAvailable(), maximumBytes)) {
    co_return tooLarge(maximumBytes);
  }
  // Flushing here brings out a write error, such as a full disk, that would go unreported if the
  // buffer were first emptied when `file` is destroyed.
  if (file.write(finished->readAll()) < 0 || !file.flush()) {
    co_return notWritten(file);
  }
  co_return {};
}
