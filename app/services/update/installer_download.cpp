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

}  // namespace

QCoro::Task<Status<QString>> InstallerDownload::download(QUrl url, QString filePath, Progress progress,
                                                         bool allowLoopbackHttp) {
  if (const auto refusal = UpdateUrlRule::refusal(url, allowLoopbackHttp)) {
    co_return *refusal;
  }
  QFile file(filePath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    co_return notWritten(file);
  }
  UpdateRequest request(allowLoopbackHttp);
  bool writeFailed = false;
  const auto watch = [&file, &writeFailed, progress](QNetworkReply* reply) {
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&file, &writeFailed, reply] {
      // A redirect's body stays with its own reply.
      if (UpdateRequest::isFile(*reply) && !writeFailed && file.write(reply->readAll()) < 0) {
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

  if (writeFailed) {
    co_return notWritten(file);
  }
  if (const QString failure = request.failure(*finished); !failure.isEmpty()) {
    co_return failure;
  }
  if (file.write(finished->readAll()) < 0 || !file.flush()) {
    co_return notWritten(file);
  }
  co_return {};
}
