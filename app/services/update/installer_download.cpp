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
  const UpdateRequest request(url, allowLoopbackHttp);
  QNetworkReply* const started = request.reply();
  bool writeFailed = false;
  const auto writeArrived = [&file, started, &writeFailed] {
    if (!writeFailed && file.write(started->readAll()) < 0) {
      writeFailed = true;
      started->abort();
    }
  };
  QObject::connect(started, &QNetworkReply::readyRead, started, writeArrived);
  const auto report = [progress](qint64 received, qint64 total) {
    if (total > 0 && progress) {
      progress(static_cast<double>(received) / static_cast<double>(total));
    }
  };
  QObject::connect(started, &QNetworkReply::downloadProgress, started, report);
  co_await started;

  if (writeFailed) {
    co_return notWritten(file);
  }
  if (const QString failure = request.failure(); !failure.isEmpty()) {
    co_return failure;
  }
  writeArrived();
  if (writeFailed || !file.flush()) {
    co_return notWritten(file);
  }
  co_return {};
}
