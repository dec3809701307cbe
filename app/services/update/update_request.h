#pragma once

#include <functional>

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;
class QNetworkReply;

// A GET of the manifest or the installer through a client of its own. It carries no
// session headers or token (the maker's site is not the shop's backend) and follows a
// redirect only to an address that UpdateUrlRule allows.
//
// Redirects are followed here, one reply per answer, rather than by the client: a client
// that follows them itself may hand over a redirect's own body ahead of the file.
//
// The client and its replies are deleted later, never at once: a reply resumes the
// coroutine that awaits it from inside its own signals, and the end of that coroutine
// must not delete the reply under them.
class UpdateRequest {
 public:
  // Called with each reply as it starts, the redirects' included; see isFile().
  using Watch = std::function<void(QNetworkReply*)>;

  static constexpr int kMaximumRedirects = 10;

  explicit UpdateRequest(bool allowLoopbackHttp);
  ~UpdateRequest();
  UpdateRequest(const UpdateRequest&) = delete;
  UpdateRequest& operator=(const UpdateRequest&) = delete;

  // The url must already pass UpdateUrlRule. Answers the last reply, finished.
  QCoro::Task<QNetworkReply*> get(QUrl url, Watch watch = {});
  // Whether the reply's body is the answer itself, not a redirect's.
  static bool isFile(const QNetworkReply& reply);
  // Why the finished reply brought no file: a refused redirect, the HTTP status or the
  // network's error; empty when it succeeded with a 2xx status.
  QString failure(const QNetworkReply& reply) const;

 private:
  QNetworkAccessManager* manager_;
  bool allowLoopbackHttp_;
  // Why a redirect was not followed.
  QString redirectFailure_;
};
