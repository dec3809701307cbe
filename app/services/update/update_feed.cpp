/*
 * Fetches the update manifest and answers in three ways: an error text, success without a
 * manifest, or success with one. The URL rule is applied before any request, and the body is
 * parsed only once the request has not failed and the status is 200.
 */
#include "services/update/update_feed.h"

#include <QNetworkReply>

#include <qcoro/qcoronetworkreply.h>

#include "plugins/json_depth.h"
#include "services/update/update_request.h"
#include "services/update/update_url_rule.h"

QCoro::Task<Result<std::optional<UpdateManifest>, QString>> UpdateFeed::fetchManifest(UpdateOptions options) {
  using Answer = Result<std::optional<UpdateManifest>, QString>;
  if (const auto refusal = UpdateUrlRule::refusal(options.manifestUrl, options.allowLoopbackHttp)) {
    co_return Answer(*refusal);
  }
  UpdateRequest request(options.allowLoopbackHttp);
  QNetworkReply* const reply = co_await request.get(options.manifestUrl);

  if (const QString failure = request.failure(*reply); !failure.isEmpty()) {
    co_return Answer(failure);
  }
  // Any other status that was not counted as a failure, even another 2xx, gives an empty optional,
  // so callers must check for a value as well as for an error.
  if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
    co_return Answer(std::optional<UpdateManifest>());
  }
  const QByteArray bytes = reply->readAll();
  // Nesting too deep for the program to copy is no manifest, like any other answer from outside.
  const auto body = plugins::parseOutsideJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  // The parsed body goes straight to the reader, whose error text is passed on unchanged.
  Result<UpdateManifest, QString> manifest = UpdateManifest::read(body);
  if (!manifest) {
    co_return Answer(manifest.error());
  }
  co_return Answer(std::optional<UpdateManifest>(manifest.value()));
}
