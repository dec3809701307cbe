#include "services/update/update_request.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "services/update/update_url_rule.h"

UpdateRequest::UpdateRequest(const QUrl& url, bool allowLoopbackHttp) : manager_(new QNetworkAccessManager) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  reply_ = manager_->get(request);
  QNetworkReply* const reply = reply_;
  redirectCheck_ =
      QObject::connect(reply, &QNetworkReply::redirected, reply, [this, reply, allowLoopbackHttp](const QUrl& target) {
        if (const auto refusal = UpdateUrlRule::refusal(target, allowLoopbackHttp)) {
          refusedRedirect_ = *refusal;
          reply->abort();
          return;
        }
        emit reply->redirectAllowed();
      });
}

UpdateRequest::~UpdateRequest() {
  QObject::disconnect(redirectCheck_);
  // The reply is the client's child and goes with it.
  manager_->deleteLater();
}

QString UpdateRequest::failure() const {
  if (!refusedRedirect_.isEmpty()) {
    return QStringLiteral("The update server redirected to an address that is not allowed. %1").arg(refusedRedirect_);
  }
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
    return QStringLiteral("The update server answered with HTTP status %1.").arg(status.toInt());
  }
  if (reply_->error() != QNetworkReply::NoError) {
    return QStringLiteral("The update server could not be reached (%1).").arg(reply_->errorString());
  }
  return {};
}
