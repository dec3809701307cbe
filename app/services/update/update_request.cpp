#include "services/update/update_request.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "services/update/update_url_rule.h"

namespace {

// Set on a reply whose redirect was refused, with the reason.
constexpr const char* kRefusedRedirect = "zz_refused_redirect";

}  // namespace

QNetworkReply* UpdateRequest::get(QNetworkAccessManager& manager, const QUrl& url, bool allowLoopbackHttp) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  QNetworkReply* reply = manager.get(request);
  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, allowLoopbackHttp](const QUrl& target) {
    if (const auto refusal = UpdateUrlRule::refusal(target, allowLoopbackHttp)) {
      reply->setProperty(kRefusedRedirect, *refusal);
      reply->abort();
      return;
    }
    emit reply->redirectAllowed();
  });
  return reply;
}

QString UpdateRequest::failureOf(const QNetworkReply& reply) {
  if (const QVariant refused = reply.property(kRefusedRedirect); refused.isValid()) {
    return QStringLiteral("The update server redirected to an address that is not allowed. %1").arg(refused.toString());
  }
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
    return QStringLiteral("The update server answered with HTTP status %1.").arg(status.toInt());
  }
  if (reply.error() != QNetworkReply::NoError) {
    return QStringLiteral("The update server could not be reached (%1).").arg(reply.errorString());
  }
  return {};
}
