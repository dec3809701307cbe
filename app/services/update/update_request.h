#pragma once

#include <QMetaObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// A GET of the manifest or the installer through a client of its own. It carries no
// session headers or token (the maker's site is not the shop's backend) and follows a
// redirect only to an address that UpdateUrlRule allows.
//
// The client and its reply are deleted later, never at once: a reply resumes the
// coroutine that awaits it from inside its own signals, and the end of that coroutine
// must not delete the reply under them.
class UpdateRequest {
 public:
  // Starts at once; the url must already pass UpdateUrlRule.
  UpdateRequest(const QUrl& url, bool allowLoopbackHttp);
  ~UpdateRequest();
  UpdateRequest(const UpdateRequest&) = delete;
  UpdateRequest& operator=(const UpdateRequest&) = delete;

  QNetworkReply* reply() const { return reply_; }
  // Why the finished reply brought no file: a refused redirect, the HTTP status or the
  // network's error; empty when it succeeded with a 2xx status.
  QString failure() const;

 private:
  QNetworkAccessManager* manager_;
  QNetworkReply* reply_;
  QString refusedRedirect_;
  QMetaObject::Connection redirectCheck_;
};
