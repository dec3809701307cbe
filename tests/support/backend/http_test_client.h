#pragma once

#include "http_reply.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QUrl>

#include <string_view>
#include <utility>

// Text the backend's code holds as UTF-8 (its demo ids), for a request.
inline QString utf8Text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// A plain HTTP client for tests: send() waits for the answer in a local event loop;
// start() and finish() let a test keep several requests in flight at once.
class HttpTestClient {
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    [[nodiscard]] QNetworkReply* start(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
        const Headers& headers = {});
    // Waits up to 60 s; a request still running then is aborted and answers an error.
    [[nodiscard]] static HttpReply finish(QNetworkReply* reply);
    [[nodiscard]] HttpReply send(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
        const Headers& headers = {});

private:
    QNetworkAccessManager manager_;
};
