#pragma once

#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// A GET of the manifest or the installer. It carries no session headers or token (the
// maker's site is not the shop's backend) and follows a redirect only to an address
// that UpdateUrlRule allows.
class UpdateRequest {
 public:
  // The caller owns the reply. The url must already pass UpdateUrlRule.
  static QNetworkReply* get(QNetworkAccessManager& manager, const QUrl& url, bool allowLoopbackHttp);
  // Why a finished reply brought no file: a refused redirect, the HTTP status or the
  // network's error; empty when it succeeded with a 2xx status.
  static QString failureOf(const QNetworkReply& reply);
};
