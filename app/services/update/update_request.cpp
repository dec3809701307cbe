/*
 * Performs a GET and walks its redirects by hand, starting a new request for each hop. Every new
 * address passes the URL rule before it is requested. When a hop is refused, the reason is kept in
 * the object and the redirect's own reply is returned, so callers ask failure() about the reply
 * they get before using its body.
 */
#include "services/update/update_request.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <qcoro/qcoronetworkreply.h>

#include "services/update/update_url_rule.h"

namespace {

// A Location may be relative, so it is resolved against the address that answered. An empty URL
// stands for "not a redirect".
QUrl redirectTarget(const QNetworkReply& reply) {
  const QVariant target = reply.attribute(QNetworkRequest::RedirectionTargetAttribute);
  return target.isValid() ? reply.url().resolved(target.toUrl()) : QUrl();
}

}  // namespace

UpdateRequest::UpdateRequest(bool allowLoopbackHttp)
    : manager_(new QNetworkAccessManager), allowLoopbackHttp_(allowLoopbackHttp) {}

UpdateRequest::~UpdateRequest() {
  // The replies are the client's children and go with it.
  manager_->deleteLater();
}

QCoro::Task<QNetworkReply*> UpdateRequest::get(QUrl url, Watch watch) {
  // The count is 0 at the first answer, so with a maximum of 10 ten redirects are followed and an
  // eleventh is refused, after at most 11 requests.
  for (int redirects = 0;; ++redirects) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* const reply = manager_->get(request);
    if (watch) {
      // Called before the await, so the watcher can connect to the reply's signals before any data
      // is delivered.
      watch(reply);
    }
    co_await reply;

    url = redirectTarget(*reply);
    // Both a final answer and a network error end the walk here; failure() tells them apart.
    if (url.isEmpty() || reply->error() != QNetworkReply::NoError) {
      co_return reply;
    }
    if (redirects == kMaximumRedirects) {
      redirectFailure_ = QStringLiteral("The update server redirected more than %1 times.").arg(kMaximumRedirects);
      co_return reply;
    }
    if (const auto refusal = UpdateUrlRule::refusal(url, allowLoopbackHttp_)) {
      redirectFailure_ = QStringLiteral("The update server redirected to an address that is not allowed. %1").arg(*refusal);
      co_return reply;
    }
  }
}

bool UpdateRequest::isFile(const QNetworkReply& reply) {
  return !reply.attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
}

QString UpdateRequest::failure(const QNetworkReply& reply) const {
  // Checked first because a refused redirect is a finished reply without a network error, which
  // would otherwise be reported merely as its 3xx status.
  if (!redirectFailure_.isEmpty()) {
    return redirectFailure_;
  }
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Qt also sets an error for 4xx and 5xx answers, so the status is looked at before the error to
  // give the clearer text. A transfer that breaks off after a 200 falls through to the error
  // below.
  if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
    return QStringLiteral("The update server answered with HTTP status %1.").arg(status.toInt());
  }
  if (reply.error() != QNetworkReply::NoError) {
    return QStringLiteral("The update server could not be reached (%1).").arg(reply.errorString());
  }
  return {};
}
